// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

namespace platform {

// Starts a program with its own argument list, detached and without a shell, so an
// argument with blanks or shell characters reaches the program as one unchanged
// argument. A failed start comes back with its reason; showing it is the caller's job.
class QtProgramStarter final : public ProgramStarter {
public:
    StartResult start(const QString& program, const QStringList& arguments) override;
};

}  // namespace platform

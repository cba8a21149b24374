// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"
#include "services/real/GioAssociations.h"

namespace platform {

// Starts a program with its own argument list, detached and without a shell, so an
// argument with blanks or shell characters reaches the program as one unchanged
// argument. A failed start comes back with its reason; showing it is the caller's job.
//
// Documents are opened through the desktop's application for them when `desktop` is
// given and that application runs the program (see GioAssociations::launch).
class QtProgramStarter final : public ProgramStarter {
public:
    explicit QtProgramStarter(const GioAssociations* desktop = nullptr) : m_desktop(desktop) {}
    StartResult start(const QString& program, const QStringList& arguments) override;
    StartResult open(const QString& program, const QString& document) override;

private:
    const GioAssociations* m_desktop;
};

}  // namespace platform

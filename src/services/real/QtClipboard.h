// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"

namespace platform {

// The desktop clipboard (the one Ctrl+V pastes from). Needs a QGuiApplication.
class QtClipboard final : public Clipboard {
public:
    void clear() override;
    void setText(const QString& text) override;
};

}  // namespace platform

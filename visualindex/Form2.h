// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/MenuForm.h"

namespace visualindex {

// The visual index: seven screenshots at a time, driven by a small grid.
class Form2 : public shell::MenuForm {
    Q_OBJECT
public:
    Form2(shell::Context& context, shell::MDIForm1& frame);

protected:
    void Form_Load() override;
    void Form_Activate() override;
};

}  // namespace visualindex

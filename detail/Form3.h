#pragma once

#include "shell/MenuForm.h"

namespace detail {

// The detail menu: one item with all its fields, its screenshot and its actions.
class Form3 : public shell::MenuForm {
    Q_OBJECT
public:
    Form3(shell::Context& context, shell::MDIForm1& frame);

protected:
    void Form_Load() override;
    void Form_Activate() override;
};

}  // namespace detail

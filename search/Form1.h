#pragma once

#include "shell/MenuForm.h"

namespace search {

// The search menu: the catalog in a grid, narrowed by name, description and category.
class Form1 : public shell::MenuForm {
    Q_OBJECT
public:
    Form1(shell::Context& context, shell::MDIForm1& frame);

protected:
    void Form_Load() override;
    void Form_Activate() override;
};

}  // namespace search

#pragma once

#include "shell/MenuForm.h"

namespace shell {

// The main menu: the first form the user sees, and the one every menu leads back to.
class Form0 : public MenuForm {
    Q_OBJECT
public:
    Form0(Context& context, MDIForm1& frame);

protected:
    void Form_Load() override;
    void Form_Activate() override;
};

}  // namespace shell

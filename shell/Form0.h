#pragma once

#include "shell/MenuForm.h"

namespace shell {

// The main menu: the first form the user sees, and the one every menu leads back to.
class Form0 : public MenuForm {
    Q_OBJECT
public:
    Form0(Context& context, MDIForm1& frame);

    bool Form_Unload() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // The screen check; false when the screen is too small to go on.
    bool screenCheck();
    // A start-up that cannot go on: the main menu unloads itself, which ends the program.
    void failStartUp();
};

}  // namespace shell

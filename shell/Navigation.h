// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"
#include "state/Context.h"
#include "state/Menu.h"

#include <functional>

namespace shell {

class Frame;
class MenuForm;

// The ways between the four menus and out of the program: the click handlers of every
// navigation and exit hot spot of the four forms, with what each hands to the form that
// comes next, and the visual index's double-click delay into the detail menu. The frame
// makes one when it builds the forms; it registers the handlers on the forms' controls
// and loads no form.
class Navigation {
public:
    Navigation(Frame& frame, Context& context);

private:
    enum DriveCheck { NoDriveCheck, DriveCheckOfLeft };
    using AfterLoad = std::function<void(MenuForm&)>;
    // Load the target, the hand-over steps that need it loaded, show it, hide the form
    // left and, where asked, let that form run its DriveButtonCheck. Hand-over steps
    // that must come before the load are done by the caller first.
    void switchTo(Menu from, Menu to, DriveCheck driveCheck = NoDriveCheck, const AfterLoad& afterLoad = {});

    void wireMainMenu();
    void wireSearchMenu();
    void wireVisualIndex();
    void wireDetailMenu();

    // Opens the detail menu for the current item of the search menu or the visual index.
    void detailHandOver(Menu from);
    // Frame 1 of the visual index becomes the current item when there is none.
    void firstPictureRule(MenuForm& visualIndex);
    // The detail menu is left by one of its hot spots: normal screenshot view, and from
    // now on it unloads without asking.
    void leaveDetailMenu();
    void closeEnlargedScreenshot();
    // The exit hot spots: the steps of the form, then the exit question.
    void exitFrom(Menu form);

    MenuForm& form(Menu m);

    Frame& m_frame;
    Context& m_ctx;
};

}  // namespace shell

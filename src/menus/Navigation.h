// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/FormTables.h"
#include "services/Services.h"
#include "model/state/Context.h"
#include "model/state/Menu.h"

#include <functional>

namespace shell {

class Frame;
class MenuForm;

// The controls the navigation names, per form, and those of both list forms (the hand-over
// to the detail menu) and of all four (the exit); program/LayoutChecks.cpp checks them
// against the forms' tables.
inline constexpr platform::ControlNames mainMenuNavigation{
    "Suchen_Menu SuchenMenuAufrufen VisuellerIndexAufrufen VisuellerIndexButtomAufrufen EndeAufrufen "
    "BrowserBeendenAufrufen"};
inline constexpr platform::ControlNames searchMenuNavigation{
    "HauptmenuAufrufen ZuruckAufrufen VisuellerIndexButtomAufrufen DetailAufrufen EndeAufrufen"};
inline constexpr platform::ControlNames visualIndexNavigation{
    "HauptmenuAufrufen ZuruckAufrufen SuchenMenuAufrufen DetailAufrufen EndeAufrufen Bild1Text Readme "
    "Installieren AktuellesProgramm"};
inline constexpr platform::ControlNames detailMenuNavigation{
    "HauptmenuAufrufen SuchenMenuAufrufen VisuellerIndexButtomAufrufen ZuruckAufrufen EndeAufrufen Ende "
    "Grossbild"};
inline constexpr platform::ControlNames detailHandOverControls{"DetailAufrufen Leitzahl Label7 Detail1"};
inline constexpr platform::ControlNames exitControls{"Ende"};

// The ways between the four menus and out of the program: the click handlers of every
// navigation and exit hot spot of the four forms, with what each hands to the form that
// comes next, and the list forms' double-click delay into the detail menu. The frame
// makes one and hands it each form it builds; it registers the handlers on that form's
// controls and loads no form.
class Navigation {
public:
    Navigation(Frame& frame, Context& context);

    // Registers the handlers on the form of `menu`, which the frame has just built.
    void wire(Menu menu);

    // The double click on a list form's grid or on a picture of the visual index: the
    // form's WAit_For_Refresh runs once a second later and opens the detail menu of the
    // item current by then.
    static void startDetailDelay(MenuForm& listForm);

    // The handlers, by the hot spot's name. Where several menus have the hot spot, `on`
    // is the menu it was clicked on.
    void Suchen_Menu_Click();                          // main menu
    void SuchenMenuAufrufen_Click(Menu on);            // main menu, visual index, detail menu
    void VisuellerIndexAufrufen_Click();               // main menu
    void VisuellerIndexButtomAufrufen_Click(Menu on);  // main, search and detail menu
    void HauptmenuAufrufen_Click(Menu on);             // search menu, visual index, detail menu
    void ZuruckAufrufen_Click(Menu on);                // search menu, visual index, detail menu
    void DetailAufrufen_Click(Menu on);                // search menu, visual index
    void EndeAufrufen_Click(Menu on);                  // every menu
    void BrowserBeendenAufrufen_Click();               // main menu
    void Ende_Click();                                 // detail menu (the image)
    // The tick of a list form's detail delay.
    void WAit_For_Refresh_Timer(Menu on);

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

    // Frame 1 of the visual index becomes the current item when there is none.
    void firstPictureRule(MenuForm& visualIndex);
    // The detail menu is left by one of its hot spots: normal screenshot view, and from
    // now on it unloads without asking.
    void leaveDetailMenu();
    // The detail menu's own Grossbild_Click: the screenshot back in normal size.
    void closeEnlargedScreenshot();

    MenuForm& form(Menu m);

    Frame& m_frame;
    Context& m_ctx;
};

}  // namespace shell

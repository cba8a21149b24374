// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Navigation.h"

#include "catalog/Categories.h"
#include "shell/ExitQuestion.h"
#include "shell/Frame.h"
#include "shell/MenuForm.h"

namespace shell {

namespace {

// The double click on the visual index opens the detail menu after this delay.
const QString DetailDelayTimer = QStringLiteral("WAit_For_Refresh");

}  // namespace

// Wiring goes through form(), so each menu's controls receive their handlers before that menu is
// loaded. The handlers capture this, and some also capture references to a form's controls or
// timer, so the Navigation object, the frame and the forms must all outlive the last click or
// tick.
Navigation::Navigation(Frame& frame, Context& context) : m_frame(frame), m_ctx(context) {
    wireMainMenu();
    wireSearchMenu();
    wireVisualIndex();
    wireDetailMenu();
}

// Uses formUnloaded so that wiring, hiding or reading a form never loads it; only m_frame.form,
// used for the menu about to be shown, does that.
MenuForm& Navigation::form(Menu m) { return m_frame.formUnloaded(m); }

// The target is shown before the form left is hidden, so a menu stays on screen throughout the
// change. afterLoad runs while the target is loaded but not yet shown by this call, so its
// captions and tooltips are in place first. The optional drive check comes last, when the form
// left is already hidden.
void Navigation::switchTo(Menu from, Menu to, DriveCheck driveCheck, const AfterLoad& afterLoad) {
    MenuForm& target = m_frame.form(to);
    if (afterLoad) afterLoad(target);
    target.show();
    MenuForm& left = form(from);
    left.hide();
    if (driveCheck == DriveCheckOfLeft) left.DriveButtonCheck();
}

// ---- the main menu ----------------------------------------------------------------

void Navigation::wireMainMenu() {
    platform::FormEngine& c = form(Menu::Main).controls();
    c.onClick(u"Suchen_Menu", [this] { switchTo(Menu::Main, Menu::Search, DriveCheckOfLeft); });
    // Forwards to the other hot spot's handler, so both follow one path and a change to that
    // handler covers both.
    c.onClick(u"SuchenMenuAufrufen", [&c] { c.clickOn(u"Suchen_Menu"); });
    c.onClick(u"VisuellerIndexAufrufen", [this] { switchTo(Menu::Main, Menu::VisualIndex, DriveCheckOfLeft); });
    // Unlike VisuellerIndexAufrufen above, this way in also picks a current item if there is none.
    // The rule is passed as afterLoad because it reads a control of the visual index.
    c.onClick(u"VisuellerIndexButtomAufrufen", [this] {
        switchTo(Menu::Main, Menu::VisualIndex, DriveCheckOfLeft, [this](MenuForm& f) { firstPictureRule(f); });
    });
    c.onClick(u"EndeAufrufen", [this] { exitFrom(Menu::Main); });
    c.onClick(u"BrowserBeendenAufrufen", [&c] { c.clickOn(u"EndeAufrufen"); });
}

// ---- the search menu --------------------------------------------------------------

void Navigation::wireSearchMenu() {
    platform::FormEngine& c = form(Menu::Search).controls();
    c.onClick(u"HauptmenuAufrufen", [this] { switchTo(Menu::Search, Menu::Main); });
    c.onClick(u"ZuruckAufrufen", [this] { switchTo(Menu::Search, Menu::Main); });
    c.onClick(u"VisuellerIndexButtomAufrufen", [this] {
        switchTo(Menu::Search, Menu::VisualIndex, DriveCheckOfLeft, [this](MenuForm& f) { firstPictureRule(f); });
    });
    c.onClick(u"DetailAufrufen", [this] { detailHandOver(Menu::Search); });
    c.onClick(u"EndeAufrufen", [this] { exitFrom(Menu::Search); });
    // The search menu's own double click arms its delay timer; the search menu wires it.
}

// ---- the visual index -------------------------------------------------------------

void Navigation::wireVisualIndex() {
    MenuForm& visualIndex = form(Menu::VisualIndex);
    platform::FormEngine& c = visualIndex.controls();
    c.onClick(u"HauptmenuAufrufen", [this] { switchTo(Menu::VisualIndex, Menu::Main); });
    c.onClick(u"ZuruckAufrufen", [this] { switchTo(Menu::VisualIndex, Menu::Main); });
    c.onClick(u"SuchenMenuAufrufen", [this] { switchTo(Menu::VisualIndex, Menu::Search, DriveCheckOfLeft); });
    c.onClick(u"DetailAufrufen", [this] { detailHandOver(Menu::VisualIndex); });
    c.onClick(u"EndeAufrufen", [this] { exitFrom(Menu::VisualIndex); });

    // WAit_For_Refresh_Timer: once, then the detail menu for the item current by then.
    platform::Timer& delay = visualIndex.timer(DetailDelayTimer);
    // The interval is set to 0 before the click, so the timer is already disarmed when the
    // hand-over loads and shows forms. Going through DetailAufrufen gives the double click the
    // same path as the hot spot.
    delay.onTick([&delay, &c] {
        delay.setInterval(0);
        c.clickOn(u"DetailAufrufen");
    });
}

// ---- the detail menu --------------------------------------------------------------

void Navigation::wireDetailMenu() {
    platform::FormEngine& c = form(Menu::Detail).controls();
    // leaveDetailMenu comes before switchTo in each way to another menu, so the screenshot view is
    // reset and DetailVerlassen is set before the form is hidden.
    c.onClick(u"HauptmenuAufrufen", [this] {
        leaveDetailMenu();
        switchTo(Menu::Detail, Menu::Main);
    });
    c.onClick(u"SuchenMenuAufrufen", [this] {
        leaveDetailMenu();
        switchTo(Menu::Detail, Menu::Search);
    });
    c.onClick(u"VisuellerIndexButtomAufrufen", [this] {
        leaveDetailMenu();
        switchTo(Menu::Detail, Menu::VisualIndex, NoDriveCheck, [this](MenuForm& f) { firstPictureRule(f); });
    });
    c.onClick(u"ZuruckAufrufen", [this] {
        leaveDetailMenu();
        // Back to the search menu when it opened the detail menu, else to the visual index.
        if (m_ctx.state.ZurueckZiel == QLatin1String("Suchen")) {
            m_ctx.state.ZurueckZiel.clear();
            switchTo(Menu::Detail, Menu::Search);
        } else {
            switchTo(Menu::Detail, Menu::VisualIndex);
        }
    });
    c.onClick(u"EndeAufrufen", [this] { exitFrom(Menu::Detail); });
    // Asks directly, without the steps of exitFrom. The result can be ignored, since the call
    // returns only when the user stays.
    c.onClick(u"Ende", [this] { askToLeave(m_ctx.platform); });
}

// ---- hand-overs -------------------------------------------------------------------

void Navigation::detailHandOver(Menu from) {
    // The item travels through the shared state: its number comes from the source's Leitzahl
    // caption and its category from Label7. These must be read and stored before the detail menu
    // is fetched.
    MenuForm& source = form(from);
    AppState& s = m_ctx.state;
    s.AktuelleLeitzahl = source.controls().control(u"Leitzahl").caption;
    s.DetailKategorie = catalog::categoryName(source.controls().control(u"Label7").caption);
    // ZuruckAufrufen on the detail menu compares against exactly this string, so both places must
    // change together.
    if (from == Menu::Search) s.ZurueckZiel = QStringLiteral("Suchen");
    s.DetailLeitzahl = s.AktuelleLeitzahl;

    // Loading the detail menu already reads DetailLeitzahl; its actions must fit the new
    // item before it is shown.
    MenuForm& detail = m_frame.form(Menu::Detail);
    source.controls().hide(u"Detail1");
    detail.view()->update();
    // Needed on each hand-over, because a detail menu that is still loaded from an earlier visit
    // is not loaded again and would keep the actions of the previous item.
    detail.Restart();
    if (from == Menu::VisualIndex) detail.view()->update();

    detail.show();
    source.hide();
    source.DriveButtonCheck();
}

// Does nothing once an item is current, so an earlier choice survives the change of menu and the
// labels stay as they are.
void Navigation::firstPictureRule(MenuForm& visualIndex) {
    AppState& s = m_ctx.state;
    if (!s.AktuelleLeitzahl.isEmpty()) return;
    platform::FormEngine& c = visualIndex.controls();
    const platform::Control& frame1 = c.control(u"Bild1Text");
    // The tag of the first frame supplies the item number and its tooltip the program name. With
    // the tooltip "Atlas", Readme gets "Infobestand van Atlas" and Installieren "Installatie van
    // Atlas".
    s.AktuelleLeitzahl = frame1.tag;
    const QString programName = frame1.tooltip;
    c.setTooltip(u"Readme", QStringLiteral("Infobestand van ") + programName);
    c.setTooltip(u"Installieren", QStringLiteral("Installatie van ") + programName);
    c.setCaption(u"AktuellesProgramm", programName);
    c.setTag(u"AktuellesProgramm", programName);
}

void Navigation::closeEnlargedScreenshot() {
    platform::FormEngine& c = form(Menu::Detail).controls();
    c.hide(u"Grossbild");
    c.show(u"BildschirmfotoAuswahl");
}

void Navigation::leaveDetailMenu() {
    closeEnlargedScreenshot();
    m_ctx.state.DetailVerlassen = 1;
}

// ---- leaving the program ----------------------------------------------------------

void Navigation::exitFrom(Menu menu) {
    // These steps run before the question, so they stay in effect when the user answers No and
    // remains in the menu.
    if (menu == Menu::Detail) closeEnlargedScreenshot();
    form(menu).controls().hide(u"Ende");
    askToLeave(m_ctx.platform);  // Yes ends the program here; No changes nothing
}

}  // namespace shell

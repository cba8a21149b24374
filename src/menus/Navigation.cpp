// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/Navigation.h"

#include "model/catalog/Categories.h"
#include "menus/ExitQuestion.h"
#include "menus/Frame.h"
#include "menus/MenuForm.h"

namespace shell {

using platform::ctl;

namespace {

// The double click on a list form opens the detail menu after this delay.
const QString DetailDelayTimer = QStringLiteral("WAit_For_Refresh");
// A timer interval in milliseconds. Enter on a list form goes to the DetailAufrufen click directly
// and does not wait for it.
constexpr int DetailDelayMs = 1000;

}  // namespace

// Keeps references only; no handler is set before wire() runs for a menu. The handlers set there
// capture this object, so it must stay at its address for as long as the forms can raise clicks or
// timer ticks.
Navigation::Navigation(Frame& frame, Context& context) : m_frame(frame), m_ctx(context) {}

// Sets one menu's handlers per call. Handlers shared by several menus get the menu they were
// clicked on as an argument, which decides the form to leave and the rules that apply.
void Navigation::wire(Menu menu) {
    switch (menu) {
    case Menu::Main: return wireMainMenu();
    case Menu::Search: return wireSearchMenu();
    case Menu::VisualIndex: return wireVisualIndex();
    case Menu::Detail: return wireDetailMenu();
    }
}

// Gets the form without asking for its load, which is enough for wiring it or for handling the
// form being left. Where the load has to come first, the code calls m_frame.form instead.
MenuForm& Navigation::form(Menu m) { return m_frame.formUnloaded(m); }

// The order matters: the target is loaded, then afterLoad may change state and controls, and only
// then does show() run the activation, which therefore sees those changes. The form being left is
// hidden last, once the target is in front.
void Navigation::switchTo(Menu from, Menu to, DriveCheck driveCheck, const AfterLoad& afterLoad) {
    MenuForm& target = m_frame.form(to);
    if (afterLoad) afterLoad(target);
    target.show();
    MenuForm& left = form(from);
    left.hide();
    // Brings only the indicators of the hidden form up to date; the refresh that a CD timer tick
    // adds on a change is not run here.
    if (driveCheck == DriveCheckOfLeft) left.DriveButtonCheck();
}

// ---- the wiring -------------------------------------------------------------------

void Navigation::wireMainMenu() {
    platform::FormEngine& c = form(Menu::Main).controls();
    c.onClick(ctl<mainMenuNavigation>("Suchen_Menu"), [this] { Suchen_Menu_Click(); });
    c.onClick(ctl<mainMenuNavigation>("SuchenMenuAufrufen"), [this] { SuchenMenuAufrufen_Click(Menu::Main); });
    c.onClick(ctl<mainMenuNavigation>("VisuellerIndexAufrufen"), [this] { VisuellerIndexAufrufen_Click(); });
    c.onClick(ctl<mainMenuNavigation>("VisuellerIndexButtomAufrufen"),
              [this] { VisuellerIndexButtomAufrufen_Click(Menu::Main); });
    c.onClick(ctl<mainMenuNavigation>("EndeAufrufen"), [this] { EndeAufrufen_Click(Menu::Main); });
    c.onClick(ctl<mainMenuNavigation>("BrowserBeendenAufrufen"), [this] { BrowserBeendenAufrufen_Click(); });
}

void Navigation::wireSearchMenu() {
    platform::FormEngine& c = form(Menu::Search).controls();
    c.onClick(ctl<searchMenuNavigation>("HauptmenuAufrufen"), [this] { HauptmenuAufrufen_Click(Menu::Search); });
    c.onClick(ctl<searchMenuNavigation>("ZuruckAufrufen"), [this] { ZuruckAufrufen_Click(Menu::Search); });
    c.onClick(ctl<searchMenuNavigation>("VisuellerIndexButtomAufrufen"),
              [this] { VisuellerIndexButtomAufrufen_Click(Menu::Search); });
    c.onClick(ctl<searchMenuNavigation>("DetailAufrufen"), [this] { DetailAufrufen_Click(Menu::Search); });
    c.onClick(ctl<searchMenuNavigation>("EndeAufrufen"), [this] { EndeAufrufen_Click(Menu::Search); });
    // Sets the handler only. The timer is found by its name, so startDetailDelay later gives an
    // interval to this same timer.
    form(Menu::Search).timer(DetailDelayTimer).onTick([this] { WAit_For_Refresh_Timer(Menu::Search); });
}

void Navigation::wireVisualIndex() {
    platform::FormEngine& c = form(Menu::VisualIndex).controls();
    c.onClick(ctl<visualIndexNavigation>("HauptmenuAufrufen"), [this] { HauptmenuAufrufen_Click(Menu::VisualIndex); });
    c.onClick(ctl<visualIndexNavigation>("ZuruckAufrufen"), [this] { ZuruckAufrufen_Click(Menu::VisualIndex); });
    c.onClick(ctl<visualIndexNavigation>("SuchenMenuAufrufen"),
              [this] { SuchenMenuAufrufen_Click(Menu::VisualIndex); });
    c.onClick(ctl<visualIndexNavigation>("DetailAufrufen"), [this] { DetailAufrufen_Click(Menu::VisualIndex); });
    c.onClick(ctl<visualIndexNavigation>("EndeAufrufen"), [this] { EndeAufrufen_Click(Menu::VisualIndex); });
    form(Menu::VisualIndex).timer(DetailDelayTimer).onTick([this] { WAit_For_Refresh_Timer(Menu::VisualIndex); });
}

void Navigation::wireDetailMenu() {
    platform::FormEngine& c = form(Menu::Detail).controls();
    c.onClick(ctl<detailMenuNavigation>("HauptmenuAufrufen"), [this] { HauptmenuAufrufen_Click(Menu::Detail); });
    c.onClick(ctl<detailMenuNavigation>("SuchenMenuAufrufen"), [this] { SuchenMenuAufrufen_Click(Menu::Detail); });
    c.onClick(ctl<detailMenuNavigation>("VisuellerIndexButtomAufrufen"),
              [this] { VisuellerIndexButtomAufrufen_Click(Menu::Detail); });
    c.onClick(ctl<detailMenuNavigation>("ZuruckAufrufen"), [this] { ZuruckAufrufen_Click(Menu::Detail); });
    c.onClick(ctl<detailMenuNavigation>("EndeAufrufen"), [this] { EndeAufrufen_Click(Menu::Detail); });
    c.onClick(ctl<detailMenuNavigation>("Ende"), [this] { Ende_Click(); });
}

// ---- the switches -----------------------------------------------------------------

void Navigation::Suchen_Menu_Click() { switchTo(Menu::Main, Menu::Search, DriveCheckOfLeft); }

void Navigation::SuchenMenuAufrufen_Click(Menu on) {
    if (on == Menu::Main) {
        Suchen_Menu_Click();  // the main menu's second way into the search menu
    } else if (on == Menu::Detail) {
        // Comes before the switch, so that DetailVerlassen is already 1 while the next menu loads
        // and activates.
        leaveDetailMenu();
        switchTo(on, Menu::Search);
    } else {
        switchTo(on, Menu::Search, DriveCheckOfLeft);  // from the visual index
    }
}

// Only the main menu's first visual index button leaves the current item as it is.
void Navigation::VisuellerIndexAufrufen_Click() { switchTo(Menu::Main, Menu::VisualIndex, DriveCheckOfLeft); }

void Navigation::VisuellerIndexButtomAufrufen_Click(Menu on) {
    // Handed to switchTo as its afterLoad step: the rule reads a picture's tag and tooltip from
    // the loaded form, and must settle the current item before the activation.
    const auto rule = [this](MenuForm& visualIndex) { firstPictureRule(visualIndex); };
    if (on == Menu::Detail) {
        leaveDetailMenu();
        switchTo(on, Menu::VisualIndex, NoDriveCheck, rule);
    } else {
        switchTo(on, Menu::VisualIndex, DriveCheckOfLeft, rule);
    }
}

void Navigation::HauptmenuAufrufen_Click(Menu on) {
    if (on == Menu::Detail) leaveDetailMenu();
    switchTo(on, Menu::Main);
}

void Navigation::ZuruckAufrufen_Click(Menu on) {
    if (on != Menu::Detail) {
        switchTo(on, Menu::Main);
        return;
    }
    leaveDetailMenu();
    // Back to the search menu when it opened the detail menu, else to the visual index.
    if (m_ctx.state.ZurueckZiel == QLatin1String("Suchen")) {
        // The target is used up by one return. The visual index writes no target when it opens the
        // detail menu, so a remaining "Suchen" would lead its way back to the search menu.
        m_ctx.state.ZurueckZiel.clear();
        switchTo(on, Menu::Search);
    } else {
        switchTo(on, Menu::VisualIndex);
    }
}

// ---- into the detail menu ---------------------------------------------------------

void Navigation::DetailAufrufen_Click(Menu on) {
    // Does the work of switchTo step by step, because the hand-over of the item and the refresh of
    // the detail menu have to fit between load and show.
    MenuForm& source = form(on);
    AppState& s = m_ctx.state;
    s.AktuelleLeitzahl = source.controls().control(ctl<detailHandOverControls>("Leitzahl")).caption;
    s.DetailKategorie = catalog::categoryName(source.controls().control(ctl<detailHandOverControls>("Label7")).caption);
    if (on == Menu::Search) s.ZurueckZiel = QStringLiteral("Suchen");
    // The detail menu's item actions work on DetailLeitzahl, the lists' on AktuelleLeitzahl; both
    // start out as the number shown in the list's Leitzahl.
    s.DetailLeitzahl = s.AktuelleLeitzahl;

    // Loading the detail menu already reads DetailLeitzahl; its actions must fit the new
    // item before it is shown.
    MenuForm& detail = m_frame.form(Menu::Detail);
    source.controls().hide(ctl<detailHandOverControls>("Detail1"));
    detail.view()->redraw();
    // Form_Load runs only once per form, so from the second item on it is this call that fits the
    // actions to the new number.
    detail.Restart();
    if (on == Menu::VisualIndex) detail.view()->redraw();

    detail.show();
    source.hide();
    source.DriveButtonCheck();
}

// A non-zero interval starts the ticks; WAit_For_Refresh_Timer sets it back to 0.
void Navigation::startDetailDelay(MenuForm& listForm) { listForm.timer(DetailDelayTimer).setInterval(DetailDelayMs); }

// Once, then the click of the form's DetailAufrufen: the detail menu for the item current
// by then.
void Navigation::WAit_For_Refresh_Timer(Menu on) {
    MenuForm& listForm = form(on);
    // Ticks repeat while the interval is not 0, so it is cleared before the click to open the
    // detail menu just once.
    listForm.timer(DetailDelayTimer).setInterval(0);
    listForm.controls().clickOn(ctl<detailHandOverControls>("DetailAufrufen"));
}

// Applies only while no item is current: the first picture's tag becomes the item number and its
// tooltip the program name. With tag "12" and tooltip "Demo", AktuelleLeitzahl becomes "12" and
// the Readme tooltip "Infobestand van Demo". An item already chosen keeps its number and texts.
void Navigation::firstPictureRule(MenuForm& visualIndex) {
    AppState& s = m_ctx.state;
    if (!s.AktuelleLeitzahl.isEmpty()) return;
    platform::FormEngine& c = visualIndex.controls();
    const platform::Control& frame1 = c.control(ctl<visualIndexNavigation>("Bild1Text"));
    s.AktuelleLeitzahl = frame1.tag;
    const QString programName = frame1.tooltip;
    c.setTooltip(ctl<visualIndexNavigation>("Readme"), QStringLiteral("Infobestand van ") + programName);
    c.setTooltip(ctl<visualIndexNavigation>("Installieren"), QStringLiteral("Installatie van ") + programName);
    c.setCaption(ctl<visualIndexNavigation>("AktuellesProgramm"), programName);
    c.setTag(ctl<visualIndexNavigation>("AktuellesProgramm"), programName);
}

// ---- out of the detail menu -------------------------------------------------------

void Navigation::closeEnlargedScreenshot() {
    // Raises the control's own click rather than changing the picture here, and does so without
    // asking whether it is open.
    form(Menu::Detail).controls().clickOn(ctl<detailMenuNavigation>("Grossbild"));
}

// Called before each switch from the detail menu to another menu. The exit question closes the
// screenshot but does not set DetailVerlassen, since after a No the user is still in the detail
// menu.
void Navigation::leaveDetailMenu() {
    closeEnlargedScreenshot();
    m_ctx.state.DetailVerlassen = 1;
}

// ---- leaving the program ----------------------------------------------------------

void Navigation::EndeAufrufen_Click(Menu on) {
    if (on == Menu::Detail) closeEnlargedScreenshot();
    // Ende is hidden before the question, so it stays hidden when the answer is No.
    form(on).controls().hide(ctl<exitControls>("Ende"));
    askToLeave(m_ctx.platform);  // Yes ends the program here; No changes nothing
}

void Navigation::BrowserBeendenAufrufen_Click() { EndeAufrufen_Click(Menu::Main); }

// Asks directly, without closing the screenshot or hiding Ende first as EndeAufrufen_Click does.
void Navigation::Ende_Click() { askToLeave(m_ctx.platform); }

}  // namespace shell

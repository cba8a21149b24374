// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/MenuForm.h"

#include "menus/DriveIndicators.h"
#include "services/Log.h"
#include "toolkit/Twips.h"
#include "menus/CdCheckTiming.h"
#include "menus/ExitQuestion.h"
#include "menus/MenuFormControls.h"
#include "toolkit/skin/MenuFaces.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace shell {

using platform::ctl;

namespace {

// The menu a form's table is for: the table names the menu's form.
Menu menuOfTable(const platform::FormLayout& layout) {
    if (const std::optional<Menu> menu = menuOfForm(layout.form)) return *menu;
    throw std::invalid_argument("the table of the form " + std::string(layout.form) + " is for no menu");
}

}  // namespace

MenuForm::MenuForm(const platform::FormLayout& layout, Context& context, Frame& frame)
    : m_ctx(context), m_frame(frame), m_engine(layout), m_menu(menuOfTable(layout)),
      m_name(platform::fromTable(formName(m_menu))), m_caption(platform::fromTable(layout.caption)) {
    m_engine.setDevicePixelRatio(context.platform.screen.screen().devicePixelRatio);
    m_view = m_frame.makeView(m_engine, m_keyboard, m_name);
    placeView();
    if (m_engine.has(ctl<listFormControls>("DetailAufrufen")))
        for (const platform::ControlName input :
             {ctl<detailInputs>("Text2"), ctl<detailInputs>("Text3"), ctl<detailInputs>("DBGrid")})
            if (m_engine.has(input))
                m_keyboard.setEnterAction(m_engine.control(input).name, [this] { openDetailByEnter(); });
}

void MenuForm::openDetailByEnter() {
    // As the double click does, without its one-second wait; nothing without a current item.
    if (!m_engine.control(ctl<listFormControls>("DetailAufrufen")).visible) return;
    if (m_engine.has(ctl<listFormControls>("Leitzahl")) &&
        m_engine.control(ctl<listFormControls>("Leitzahl")).caption.isEmpty())
        return;
    m_engine.clickOn(ctl<listFormControls>("DetailAufrufen"));
}

MenuForm::~MenuForm() { m_view.reset(); }

void MenuForm::load() {
    if (m_loaded || m_loading) return;
    m_loading = true;  // a form touched during its own load counts as loaded
    Form_Load();
    m_loading = false;
    m_loaded = true;
    startCdCheck();
}

void MenuForm::startCdCheck() {
    platform::Timer& cdTimer = timer(QStringLiteral("CD_Check_starten"));
    cdTimer.onTick([this] { CD_Check_starten_Timer(); });
    cdTimer.setInterval(cdCheckTiming(m_menu).firstMs);
}

void MenuForm::CD_Check_starten_Timer() {
    const CdCheckTiming timing = cdCheckTiming(m_menu);
    const cd::IndicatorState before = cd::indicatorState(m_engine);
    DriveButtonCheck();
    afterDriveButtonCheck();
    timer(QStringLiteral("CD_Check_starten")).setInterval(timing.everyMs);
    if (cd::indicatorState(m_engine) == before) return;
    switch (timing.onChange) {
    case CdCheckTiming::OnChange::Restart: Restart(); break;
    case CdCheckTiming::OnChange::RebuildPicturePage:
        m_ctx.state.CdGewechselt = QStringLiteral("1");
        timer(QStringLiteral("SetFirstEintragTimer")).setInterval(PicturePageAfterCdChangeMs);
        break;
    }
}

void MenuForm::DriveButtonCheck() { cd::copyIndicators(m_frame.formUnloaded(Menu::Main).controls(), m_engine); }

bool MenuForm::Form_Unload() {
    return askToLeave(m_ctx.platform);  // Yes does not come back; No cancels the unload
}

void MenuForm::show() {
    load();
    if (m_faceLetGo) {
        // Both unpacked side by side; the lit pieces cut as they were (an activation that
        // cuts them again takes this copy).
        skin::MenuFaces faces = skin::menuFaces(m_engine.layout(), m_faceSet, m_engine.devicePixelRatio());
        m_view->setBackground(faces.background);
        m_highlighted = std::move(faces.highlighted);
        m_engine.cutHighlights(m_highlighted);
        m_faceLetGo = false;
    }
    makeAgainInFront();
    m_view->showInFront();
    if (!m_frame.makeActive(this)) return;
    Form_Activate();
    takeBackCurrentItem();
    takeKeyboardFocus();
}

// The keys go to the form in front: its activation may have put the focus into one of its
// boxes; otherwise the form itself takes it.
void MenuForm::takeKeyboardFocus() { m_view->takeKeyboardFocus(); }

// The search menu and the visual index share AktuelleLeitzahl. Whichever comes to the
// front makes the item it shows current again, so that its item actions never work on
// the item picked in the other list.
void MenuForm::takeBackCurrentItem() {
    if (!m_engine.has(ctl<listFormControls>("Leitzahl"))) return;  // not a list form
    const QString own = m_engine.control(ctl<listFormControls>("Leitzahl")).caption;
    if (own.isEmpty()) return;
    m_ctx.state.AktuelleLeitzahl = own;
    Restart();
}

void MenuForm::hide() {
    m_view->hideForm();
    // A face the form is not shown with is 1.5 MB at 720 x 540, its lit pieces up to half a
    // megabyte more; they are read and cut again (in a millisecond or two) when the form
    // comes back.
    if (m_hasFace && !m_faceLetGo) {
        m_view->setBackground(QImage());
        m_engine.dropCutPictures();
        m_highlighted = QImage();
        m_faceLetGo = true;
    }
    letGoAtTheBack();
    m_frame.formHidden(this);
}

bool MenuForm::isVisible() const { return m_view->isShownInFrame(); }

void MenuForm::setPositionTwips(QPoint topLeft) {
    m_positionTwips = topLeft;
    placeView();
}

void MenuForm::setWindowState(WindowState state) {
    m_state = state;
    Form_Resize();
}

void MenuForm::placeView() {
    const QPoint logical(platform::logicalPixels(m_positionTwips.x()), platform::logicalPixels(m_positionTwips.y()));
    m_view->place(QRect(logical, Frame::clientSizeLogical()));
}

void MenuForm::activationStep(bool setCaptionNow) {
    m_ctx.state.AktuellesFormular = m_name;
    if (m_menu == Menu::Main) m_ctx.state.CdGewechselt = QStringLiteral("0");
    const platform::ScreenInfo screen = m_ctx.platform.screen.screen();
    m_ctx.state.Bildschirmhoehe =
        QString::number(skin::screenHeightTwips(screen.heightDevicePixels, screen.devicePixelRatio));
    if (skin::needsSmallScreenPosition(m_ctx.state.Bildschirmhoehe.toInt()))
        m_frame.moveAllForms(skin::SmallScreenPositionTwips);
    if (setCaptionNow) setFrameCaption();
}

bool MenuForm::chooseSkin() {
    // The form reads its own outer height before any size lock has touched it.
    const int formHeight = skin::formOuterHeightTwips(m_engine.devicePixelRatio());
    m_faceSet = skin::faceSetForFormHeight(formHeight);
    if (!skin::builtInFaces(skin::FaceSet::Normal, m_engine.devicePixelRatio())) {  // nothing to paint at 100 %
        std::array<const platform::FormLayout*, AllMenus.size()> menus{};
        for (Menu menu : AllMenus) menus[menuIndex(menu)] = &m_frame.formUnloaded(menu).controls().layout();
        skin::paintAheadAt(menus, m_engine.devicePixelRatio());  // the other menus' faces, while this one's are painted
    }
    skin::MenuFaces faces = skin::menuFaces(m_engine.layout(), m_faceSet, m_engine.devicePixelRatio());
    if (faces.isNull()) {
        platform::logLine(m_name + QStringLiteral(" has no face"));
        return false;
    }
    m_highlighted = std::move(faces.highlighted);
    m_view->setBackground(faces.background);
    m_hasFace = true;
    m_faceLetGo = false;
    m_view->redraw();
    return true;
}

platform::Timer& MenuForm::timer(const QString& name) {
    auto& slot = m_timers[name];
    if (!slot) slot = m_ctx.platform.timers.create(m_name + QLatin1Char('.') + name);
    return *slot;
}

bool MenuForm::cutHighlightImages() {
    // The pieces are all the form needs of the highlighted copy (1.5 MB at 720 x 540).
    const QImage highlighted = m_highlighted.isNull() ? highlightedFace() : std::exchange(m_highlighted, QImage());
    return m_engine.cutHighlights(highlighted);
}

QImage MenuForm::highlightedFace() const {
    if (!m_highlighted.isNull()) return m_highlighted;
    return skin::highlightedFace(m_engine.layout(), m_faceSet, m_engine.devicePixelRatio());
}

void MenuForm::setFrameCaption() { m_frame.setCaption(m_caption); }

void MenuForm::Form_Resize() {
    if (auto size = menuFormResize(m_state)) {
        m_outerTwips = *size;
        placeView();
        m_view->redraw();
    }
}

}  // namespace shell

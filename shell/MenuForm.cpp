/*
 * Keeps a menu form's view, a child of the frame's client area, in step with the form's load
 * state, twips position and window state. Showing a form loads it first, raises its view and asks
 * the frame whether the front form changed; only then does the activation run, which records the
 * form's name and the screen height in the shared state.
 */
#include "shell/MenuForm.h"

#include "shell/MDIForm1.h"
#include "shell/ScreenHeight.h"

namespace shell {

namespace {
// Qt lays widgets out in logical pixels, which are twips / 15 at every scaling: at 125 %
// a device pixel is 12 twips and a logical pixel 1.25 device pixels.
constexpr int TwipsPerLogicalPixel = 15;
}  // namespace

MenuForm::MenuForm(QString name, QString caption, Context& context, MDIForm1& frame)
    : m_ctx(context), m_frame(frame), m_name(std::move(name)), m_caption(std::move(caption)) {
    setView(new QWidget);
}

// The client area, as the view's parent, may have deleted it already; the QPointer is then null
// and this does nothing.
MenuForm::~MenuForm() { delete m_view; }

void MenuForm::setView(QWidget* view) {
    delete m_view;
    m_view = view;
    m_view->setParent(m_frame.clientArea());
    m_view->hide();
    placeView();
}

void MenuForm::load() {
    if (m_loaded || m_loading) return;
    m_loading = true;  // a form touched during its own load counts as loaded
    Form_Load();
    m_loading = false;
    m_loaded = true;
}

void MenuForm::show() {
    load();
    m_view->show();
    m_view->raise();
    if (m_frame.makeActive(this)) Form_Activate();
}

void MenuForm::hide() {
    m_view->hide();
    m_frame.formHidden(this);
}

// Asks relative to the client area, so a shown form counts as visible even while the frame itself
// is hidden.
bool MenuForm::isVisible() const { return m_view->isVisibleTo(m_frame.clientArea()); }

void MenuForm::setPositionTwips(QPoint topLeft) {
    m_positionTwips = topLeft;
    placeView();
}

void MenuForm::setWindowState(WindowState state) {
    m_state = state;
    Form_Resize();
}

void MenuForm::placeView() {
    // Rounds to the nearest pixel: 100 twips / 15 = 6.67 gives 7.
    const QPoint logical(qRound(m_positionTwips.x() / double(TwipsPerLogicalPixel)),
                         qRound(m_positionTwips.y() / double(TwipsPerLogicalPixel)));
    m_view->setGeometry(QRect(logical, MDIForm1::clientSizeLogical()));
}

void MenuForm::activationStep(bool setCaptionNow) {
    m_ctx.state.AktuellesFormular = m_name;
    if (m_name == QLatin1String("Form0")) m_ctx.state.CdGewechselt = QStringLiteral("0");
    m_ctx.state.Bildschirmhoehe = QString::number(screenHeightTwips(m_ctx.platform.screen.screen()));
    if (m_ctx.state.Bildschirmhoehe.toInt() <= SmallScreenLimitTwips) m_frame.moveAllForms(SmallScreenPositionTwips);
    if (setCaptionNow) setFrameCaption();
}

void MenuForm::setFrameCaption() { m_frame.setCaption(m_caption); }

void MenuForm::Form_Resize() {
    // No size for this state means the old outer size stays.
    if (auto size = menuFormResize(m_state)) {
        m_outerTwips = *size;
        placeView();
        m_view->update();
    }
}

}  // namespace shell

// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/MDIForm1.h"

#include "menus/detail/Form3.h"
#include "menus/search/Form1.h"
#include "menus/main/Form0.h"
#include "menus/Navigation.h"
#include "widgets/ControllerInput.h"
#include "widgets/FormView.h"
#include "services/real/DeviceWindowSize.h"
#include "menus/main/MainMenuLayout.h"
#include "toolkit/skin/MenuFaces.h"
#include "menus/visualindex/Form2.h"
#include "model/cd/ImageKind.h"
#include "services/Log.h"
#include "services/real/FreeHeap.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QTimer>
#include <QWindow>

namespace shell {

MDIForm1::MDIForm1(Context& context) : m_ctx(context) {
    setObjectName(QStringLiteral("MDIForm1"));
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("clientArea"));
    const double ratio = context.platform.screen.screen().devicePixelRatio;
    m_faceDevice = faceSizeDevice(ratio);
    m_frameClient = frameClientLogical(ratio);
    m_client->setGeometry(QRect(QPoint(0, 0), clientSizeLogical()));
    setFixedSize(m_frameClient);

    setAcceptDrops(true);
    m_navigation = std::make_unique<Navigation>(*this, context);
    m_controllerInput = std::make_unique<platform::ControllerInput>(context.platform.controllers, [this] {
        return m_active ? dynamic_cast<platform::FormView*>(m_active->view()) : nullptr;
    });
    // The main menu needs none of the other forms to be painted; building their controls
    // (text boxes, lists, grids) would only delay its first paint.
    formUnloaded(Menu::Main);
}

MDIForm1::~MDIForm1() = default;

namespace {

QStringList droppedFiles(const QMimeData* data) {
    QStringList files;
    if (!data) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.append(url.toLocalFile());
    return files;
}

}  // namespace

void MDIForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MDIForm1::dropEvent(QDropEvent* event) {
    // The next CD check (within five seconds) sees the disc, as after putting one in.
    for (const QString& file : droppedFiles(event->mimeData())) {
        if (cd::imageKindOf(file) == cd::ImageKind::None)
            platform::logLine(QStringLiteral("'%1' is no CD image (ISO, CUE sheet or NRG)").arg(file));
        else if (!m_ctx.platform.drives.insertImage(file))
            platform::logLine(QStringLiteral("both drives hold a disc; '%1' was not put in").arg(file));
    }
    event->acceptProposedAction();
}

MenuForm& MDIForm1::formUnloaded(Menu menu) {
    if (!m_forms[menuIndex(menu)]) {
        // A form needed before the frame's first paint brings the others with it, so that
        // the forms are always built all together and in their order.
        if (menu == Menu::Main)
            buildForm(Menu::Main);
        else
            buildAllForms();
    }
    return *m_forms[menuIndex(menu)];
}

void MDIForm1::buildForm(Menu menu) {
    std::unique_ptr<MenuForm>& slot = m_forms[menuIndex(menu)];
    switch (menu) {
    case Menu::Main: slot = std::make_unique<Form0>(m_ctx, *this); break;
    case Menu::Search: slot = std::make_unique<search::Form1>(m_ctx, *this); break;
    case Menu::VisualIndex: slot = std::make_unique<visualindex::Form2>(m_ctx, *this); break;
    case Menu::Detail: slot = std::make_unique<detail::Form3>(m_ctx, *this); break;
    }
    slot->setPositionTwips(m_formsTopLeftTwips);
    m_navigation->wire(menu);
}

void MDIForm1::buildAllForms() {
    for (Menu menu : AllMenus)
        if (!m_forms[menuIndex(menu)]) buildForm(menu);
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* event) {
    // The first expose paints the main menu; the other forms are built on the next turn
    // of the event loop, before any click can reach them.
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            buildAllForms();
            for (const auto& work : std::exchange(m_afterFirstPaint, {})) work();
        });
    }
    return QWidget::eventFilter(watched, event);
}

QSize MDIForm1::faceSizeDevice(double devicePixelRatio) {
    const skin::FaceSet set = skin::faceSetForFormHeight(skin::formOuterHeightTwips(devicePixelRatio));
    return skin::faceDeviceSize(mainMenuLayout, set, devicePixelRatio);
}

QSize MDIForm1::frameClientLogical(double devicePixelRatio) {
    // The logical size Qt itself gives a window of the face's device pixels (it rounds
    // device / ratio): the window then keeps the face's size instead of Qt and the widget
    // pulling it a pixel apart (at 133 % a row and column beyond the face, shown black).
    return faceSizeDevice(devicePixelRatio) * (1.0 / devicePixelRatio);
}

void MDIForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_waitingForFirstExpose && windowHandle()) {
        m_waitingForFirstExpose = true;
        windowHandle()->installEventFilter(this);
    }
    // At 125 % no whole number of logical pixels is 902 x 677 device pixels: the window
    // itself is given the face's size where the platform can (X11).
    // Qt maps the window (and gives the window manager its own size hints) after the show
    // event: the next turn of the event loop comes after that.
    QTimer::singleShot(0, this, [this] {
        if (QWindow* window = windowHandle()) platform::holdDeviceSize(*window, m_faceDevice);
    });
}

void MDIForm1::setVisible(bool visible) {
    if (!visible || isVisible() || m_shownOnce) {
        QWidget::setVisible(visible);
        return;
    }
    m_shownOnce = true;
    m_client->hide();
    QWidget::setVisible(true);
    m_client->show();
}

void MDIForm1::afterFirstPaint(std::function<void()> work) { m_afterFirstPaint.push_back(std::move(work)); }

void MDIForm1::MDIForm_Load() {
    m_outerTwips = FrameSizeLock::LoadSize;
    form(Menu::Main).show();
}

MenuForm& MDIForm1::form(Menu menu) {
    MenuForm& f = formUnloaded(menu);
    f.load();
    return f;
}

std::unique_ptr<platform::FormViewSeam> MDIForm1::makeView(platform::FormEngine& engine,
                                                           platform::FormKeyboard& keyboard, const QString& name) {
    auto view = std::make_unique<platform::FormView>(engine, m_client);
    view->setObjectName(name);
    view->setKeyboard(&keyboard);
    view->hide();
    return view;
}

bool MDIForm1::isLoaded(Menu menu) const {
    const std::unique_ptr<MenuForm>& f = m_forms[menuIndex(menu)];
    return f && f->isLoaded();
}

void MDIForm1::setCaption(const QString& caption) { setWindowTitle(caption); }

void MDIForm1::moveAllForms(QPoint topLeftTwips) {
    m_formsTopLeftTwips = topLeftTwips;
    for (auto& f : m_forms)
        if (f) f->setPositionTwips(topLeftTwips);
}

bool MDIForm1::makeActive(MenuForm* form) {
    if (m_active == form) return false;
    m_active = form;
    return true;
}

void MDIForm1::formHidden(MenuForm* form) {
    if (m_active == form) m_active = nullptr;
    if (!m_returnFreeHeap) {
        m_returnFreeHeap = new QTimer(this);
        m_returnFreeHeap->setSingleShot(true);
        m_returnFreeHeap->setInterval(1000);
        connect(m_returnFreeHeap, &QTimer::timeout, this, [] { platform::returnFreeHeap(); });
    }
    m_returnFreeHeap->start();
}

WindowState MDIForm1::state() const {
    if (isMinimized()) return WindowState::Minimized;
    if (isMaximized()) return WindowState::Maximized;
    return WindowState::Normal;
}

void MDIForm1::MDIForm_Resize() {
    const auto reaction = FrameSizeLock::onResize(state());
    if (reaction.setSize) {
        m_outerTwips = *reaction.setSize;
        if (size() != m_frameClient) resize(m_frameClient);
    }
    // Leaving the maximised state from inside the state change confuses some window
    // managers; the next turn of the event loop is soon enough.
    if (reaction.restoreNormal)
        QTimer::singleShot(0, this, [this] { setWindowState(windowState() & ~Qt::WindowMaximized); });
}

void MDIForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) MDIForm_Resize();
}

void MDIForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    MDIForm_Resize();
}

void MDIForm1::closeEvent(QCloseEvent* event) {
    // Every loaded menu form is asked first; any of them may cancel.
    for (auto& f : m_forms) {
        if (f && f->isLoaded() && !f->Form_Unload()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

}  // namespace shell

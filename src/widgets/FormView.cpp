// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FormView.h"

#include "toolkit/Twips.h"
#include "widgets/CrossMarks.h"
#include "widgets/DataGrid.h"
#include "widgets/FormViewAccessible.h"
#include "widgets/ListBox.h"
#include "widgets/TextBox.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace platform {

namespace {

// Points at 96 dpi, in logical pixels (the painter scales them to the device).
QFont fontOf(const QString& family, double points, bool bold) {
    QFont f(family);
    // At 96 dpi 7.8 points come to 10.4 and so to 10 pixels, 72 points to 96. The lower bound of 1
    // is there because Qt refuses a pixel size of zero or less.
    f.setPixelSize(qMax(1, qRound(points * 96.0 / 72.0)));
    f.setBold(bold);
    return f;
}

// The cross mark of a cross without a caption: the one the tables give the others.
const QString CrossMark = QString::fromUtf8(crossGlyph.data(), qsizetype(crossGlyph.size()));
const QString Sans = QStringLiteral("Liberation Sans");

}  // namespace

// Only an empty caption of a cross style is replaced. Other styles hand an empty caption back as
// it is, and paintControl then draws no text.
QString LabelLook::textFor(const QString& caption) const { return cross && caption.isEmpty() ? CrossMark : caption; }

// The styles that give three values leave cross at its default of false. paintControl reads that
// flag to choose between drawing text and placing a cross image.
LabelLook labelLook(TextStyle style) {
    switch (style) {
    case TextStyle::Plain: return {fontOf(Sans, 7.8, true), Qt::black, Qt::AlignLeft | Qt::AlignTop};
    case TextStyle::Description: return {fontOf(Sans, 8.4, true), Qt::black, Qt::AlignLeft | Qt::AlignTop};
    case TextStyle::Url: return {fontOf(Sans, 9.6, true), Qt::white, Qt::AlignLeft | Qt::AlignTop};
    case TextStyle::Title: return {fontOf(Sans, 18, true), Qt::black, Qt::AlignHCenter | Qt::AlignTop};
    case TextStyle::ProgramName: return {fontOf(Sans, 8.25, false), Qt::yellow, Qt::AlignHCenter | Qt::AlignTop};
    case TextStyle::CrossRegular:
        return {fontOf(QStringLiteral("DejaVu Sans"), 72, false), Qt::red, Qt::AlignLeft | Qt::AlignTop, true};
    case TextStyle::CrossBold:
        return {fontOf(QStringLiteral("DejaVu Sans"), 72, true), Qt::red, Qt::AlignLeft | Qt::AlignTop, true};
    }
    // Reached by a value that no case names; it gets the look of Plain.
    return {fontOf(Sans, 7.8, true), Qt::black, Qt::AlignLeft | Qt::AlignTop};
}

// The engine is kept as a reference and not owned, so it has to outlive the view.
FormView::FormView(FormEngine& engine, QWidget* parent) : QWidget(parent), m_engine(engine) {
    installFormAccessibility();
    // Without tracking Qt sends mouse moves only while a button is held, and the hover rules need
    // them all the time.
    setMouseTracking(true);
    // Qt no longer clears the view before a paint, so paintEvent has to cover every pixel of the
    // region itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
    connect(&engine, &FormEngine::controlChanged, this, &FormView::controlChanged);
    // A move needs two repaints: the old rectangle here, the new one through controlChanged. The
    // rectangle is widened to whole logical pixels and then by one more on each side, so that a
    // fractional edge leaves no trace.
    connect(&engine, &FormEngine::controlMoved, this, [this](const QString& name, const TwipsRect& old) {
        update(logicalRectOfDevice(deviceRect(old, m_engine.devicePixelRatio()), m_engine.devicePixelRatio())
                   .toAlignedRect()
                   .adjusted(-1, -1, 1, 1));
        controlChanged(name);
    });
}

FormView::~FormView() {
    // The hosted widgets die after this object's members: they must not call back.
    for (auto it = m_widgetNames.keyBegin(); it != m_widgetNames.keyEnd(); ++it) {
        (*it)->removeEventFilter(this);
        // This also drops the destroyed handler from host(), since this is its context object.
        // QObject would do so only in its own destructor, which runs after ~QWidget has deleted
        // the children and after the two hashes are gone.
        disconnect(*it, nullptr, this, nullptr);
    }
}

QSize FormView::sizeHint() const { return logicalSize(m_engine.layout().clientWidth, m_engine.layout().clientHeight); }

void FormView::setBackground(const QImage& face) {
    m_background = face;
    update();
}

// Goes by way of the device rectangle, so at a fractional ratio the result can have fractions of a
// logical pixel. Callers that need whole pixels align it outwards.
QRectF FormView::logicalRect(const Control& c) const {
    return logicalRectOfDevice(m_engine.deviceRect(c), m_engine.devicePixelRatio());
}

// At a ratio of 1.5 a logical x of 10.5 gives 15.75 and so pixel 15. Rounding down matters left of
// and above the form: -0.4 becomes -1, where a plain cast would give 0, a pixel inside the form.
QPoint FormView::devicePoint(const QPointF& logical) const {
    const double r = m_engine.devicePixelRatio();
    return QPoint(static_cast<int>(std::floor(logical.x() * r)), static_cast<int>(std::floor(logical.y() * r)));
}

// The view becomes the parent and so the owner of the widget. The two hashes are filled before
// syncWidget runs, because it finds the widget through them.
void FormView::host(QAnyStringView controlName, QWidget* widget) {
    const Control& c = m_engine.control(controlName);
    widget->setParent(this);
    m_widgets.insert(c.name, widget);
    m_widgetNames.insert(widget, c.name);
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    // In a scroll area the mouse events go to the viewport and not to the frame around it, so the
    // viewport is watched too and stands for the same control.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        area->viewport()->setMouseTracking(true);
        area->viewport()->installEventFilter(this);
        m_widgetNames.insert(area->viewport(), c.name);
    }
    // The name is captured by value, as the local reference c no longer exists when the widget
    // dies.
    connect(widget, &QObject::destroyed, this, [this, name = c.name] {
        // The widget and its viewport go together.
        m_widgetNames.removeIf([&](const auto& entry) { return entry.value() == name; });
        m_widgets.remove(name);
    });
    syncWidget(c);
}

// Null for a control without a hosted widget.
QWidget* FormView::hosted(QAnyStringView controlName) const { return m_widgets.value(controlName.toString()); }

// Brings the hosted widget in line with its control: place, tooltip, accessible name and
// visibility. It runs once from host() and again at each change the engine reports.
void FormView::syncWidget(const Control& c) {
    QWidget* w = m_widgets.value(c.name);
    if (!w) return;
    // The qualified name picks the free function that takes twips; the member logicalRect would
    // otherwise hide it.
    w->setGeometry(platform::logicalRect(c.rect));
    w->setToolTip(c.tooltip);
    w->setAccessibleName(c.tooltip.trimmed());
    const bool visible = c.visible && c.kind != ControlKind::Hidden;
    // isHidden tells only whether this widget itself was hidden. isVisible would also be false
    // while the whole form is hidden, and would make an unchanged widget look changed. Below this
    // line the visibility really switches.
    if (visible == !w->isHidden()) return;
    // The focus has to be read before setVisible, because Qt passes it on when the widget hides.
    // It may lie in a child of the widget, hence the ancestor test.
    QWidget* focused = w->window()->focusWidget();
    const bool hadFocus = !visible && w->isVisible() && focused && (focused == w || w->isAncestorOf(focused));
    w->setVisible(visible);
    if (hadFocus) {
        // Noted after the hide, so it holds the widget Qt chose as the next one. If the grid is
        // hidden and the focus goes to a text box, showing the grid takes it back only while that
        // text box still has it.
        m_hiddenWithFocus = {c.name, w->window()->focusWidget()};
    } else if (visible && m_hiddenWithFocus.control == c.name) {
        // Only if nothing has moved the focus on since the hide.
        if (w->window()->focusWidget() == m_hiddenWithFocus.handedTo) w->setFocus(Qt::OtherFocusReason);
        // The note serves one show, whether or not the focus was given back.
        m_hiddenWithFocus = {};
    }
}

// A hosted widget is moved, shown or hidden, and Qt repaints it; a painted control only has its
// area marked for repaint. The announcement comes last, when the widget already has its new state.
void FormView::controlChanged(const QString& name) {
    const Control& c = m_engine.control(name);
    if (m_widgets.contains(name)) {
        syncWidget(c);
    } else if (isPainted(c.kind)) {
        update(logicalRect(c).toAlignedRect().adjusted(-1, -1, 1, 1));
    }
    announceChange(name);
}

void FormView::announceChange(const QString& name) {
    // A view not on the screen has nothing to tell; asking whether assistive technology
    // listens would start Qt's bridge to it before the window is mapped (MDIForm1::setVisible).
    if (!isVisible() || !QAccessible::isActive()) return;
    const QStringList children = accessibleChildren(*this);
    // Compared with the list last told, so several changes that leave the same children cause no
    // event.
    if (children != m_announcedChildren) {
        m_announcedChildren = children;
        QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
    // The position in this list is also the child index of the accessible interface, which builds
    // its children from the same function. An empty name is not found, so such a call ends here.
    const int index = int(children.indexOf(name));
    if (index < 0 || m_widgets.contains(name)) return;  // a hosted widget tells its own changes
    QAccessibleInterface* child = QAccessible::queryAccessibleInterface(this)->child(index);
    if (!child) return;
    // The first time a control is met this creates an empty record, so its current name and text
    // are told as new.
    Announced& told = m_announced[name];
    if (const QString now = child->text(QAccessible::Name); now != told.name) {
        told.name = now;
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        renamed.setChild(index);
        QAccessible::updateAccessibility(&renamed);
    }
    if (QAccessibleTextInterface* text = child->textInterface()) {
        const QString now = text->text(0, text->characterCount());
        if (now == told.text) return;
        // The exchange hands the event the old text and stores the new one in the same step.
        // Position 0 with both full texts reports the whole text as replaced.
        QAccessibleTextUpdateEvent updated(this, 0, std::exchange(told.text, now), now);
        updated.setChild(index);
        QAccessible::updateAccessibility(&updated);
    }
}

void FormView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setClipRegion(event->region());
    const double r = m_engine.devicePixelRatio();
    // Dividing by the ratio puts the image 1:1 on device pixels: 1200 of them at a ratio of 1.5
    // cover 800 logical pixels.
    const QRectF face(0, 0, m_background.width() / r, m_background.height() / r);
    // Black where no opaque face lies, only there: a page's build repaints the picture
    // frames, and the view is larger than its face by the frame's strips.
    QRegion black(rect());
    // Rounded down so that a logical pixel the face covers only in part is filled first. A face
    // 1000 device pixels wide at a ratio of 1.5 spans 666.67 logical pixels, and 666 are left out
    // of the black. A face with an alpha channel gets black under all of it.
    if (!m_background.isNull() && !m_background.hasAlphaChannel())
        black -= QRect(0, 0, int(std::floor(face.width())), int(std::floor(face.height())));
    for (const QRect& part : black) p.fillRect(part, Qt::black);
    if (!m_background.isNull()) p.drawImage(face, m_background, QRectF(m_background.rect()));
    const auto& controls = m_engine.controls();
    // The first control in the engine's order is the topmost, so the loop runs backwards and
    // paints it last. Controls with a hosted widget are left out, since Qt paints child widgets
    // over the view itself.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if (it->visible && isPainted(it->kind) && !m_widgets.contains(it->name)) paintControl(p, *it);
}

// The picture comes first and the caption goes over it, so a control may have both.
void FormView::paintControl(QPainter& p, const Control& c) {
    const QRectF target = logicalRect(c);
    if (!c.picture.isNull()) {
        const double r = m_engine.devicePixelRatio();
        if (c.stretch) {
            // Smoothing only matters when the picture is scaled. The hint is set either way,
            // because the painter is shared by all controls and keeps the value of the one before.
            p.setRenderHint(QPainter::SmoothPixmapTransform, c.picture.size() != m_engine.deviceRect(c).size());
            p.drawImage(target, c.picture, QRectF(c.picture.rect()));
        } else {
            // Unstretched: the picture's own device pixels from the top left, cut to the
            // rectangle.
            const QSizeF own(c.picture.width() / r, c.picture.height() / r);
            // At a ratio of 2 a picture of 300 x 100 device pixels is 150 x 50 logical. In a
            // target of 100 x 80 it shows 100 x 50, taken from the first 200 x 100 of its pixels.
            const QSizeF shown(qMin(own.width(), target.width()), qMin(own.height(), target.height()));
            p.drawImage(QRectF(target.topLeft(), shown), c.picture,
                        QRectF(0, 0, shown.width() * r, shown.height() * r));
        }
    }
    if (c.kind == ControlKind::Highlight || c.kind == ControlKind::Picture) return;
    const LabelLook look = labelLook(c.style);
    const QString text = look.textFor(c.caption);
    // The second test looks at the caption itself, because textFor has already put the cross mark
    // in place of an empty one. A hot spot without a caption therefore draws no mark, even in a
    // cross style.
    if (text.isEmpty() || (c.kind == ControlKind::HotSpot && c.caption.isEmpty())) return;
    if (look.cross) {
        const double r = m_engine.devicePixelRatio();
        // The mark comes as an image made for the control's device size and the ratio, so only its
        // top left corner is given.
        p.drawImage(target.topLeft(), crossMark(look.font, look.colour, text, m_engine.deviceRect(c).size(), r));
        return;
    }
    p.save();
    // This replaces the event region that paintEvent set as the clip. The save and restore around
    // it give the next control that region back, along with the old pen and font.
    p.setClipRect(target);
    p.setPen(look.colour);
    p.setFont(look.font);
    int flags = int(look.alignment);
    if (c.wordWrap) flags |= Qt::TextWordWrap;
    p.drawText(target, flags, text);
    p.restore();
}

// The engine hears of every move event, the keyboard only of real ones. The hit test comes after
// the engine's mouseMove, as a handler run there may have changed which control lies under the
// pointer.
void FormView::mouseMoveEvent(QMouseEvent* event) {
    const bool moved = mouseMovedTo(event->globalPosition());
    const QPoint at = devicePoint(event->position());
    m_engine.mouseMove(at);
    if (moved && m_keyboard) {
        const Control* under = m_engine.hitTest(at);
        m_keyboard->mouseIsOver(under ? under->name : QString());
    }
}

// Global coordinates let moves over the view and over its hosted widgets be compared with each
// other. A repeated position must not count, or a resting mouse would take over from the keyboard.
bool FormView::mouseMovedTo(const QPointF& global) {
    if (global == m_lastMouse) return false;
    m_lastMouse = global;
    if (m_keyboard) m_keyboard->mouseTookOver();
    return true;
}

// The keyboard is not owned: if it is deleted the pointer turns null, and the view acts as if it
// had none. Signals of the former one are cut first, so that it cannot announce a focus here.
void FormView::setKeyboard(FormKeyboard* keyboard) {
    if (m_keyboard) disconnect(m_keyboard, nullptr, this, nullptr);
    m_keyboard = keyboard;
    if (keyboard) connect(keyboard, &FormKeyboard::currentChanged, this, &FormView::announceFocus);
    setFocusPolicy(keyboard ? Qt::TabFocus : Qt::NoFocus);  // a click on the face leaves the focus where it is
}

namespace {
// Shift is let through, as it only turns the direction. With Ctrl or Alt the key is left to
// others.
bool isTab(const QKeyEvent* k) {
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    return k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
}
// Shift+Tab usually arrives as Key_Backtab, but Key_Tab with Shift held counts as well.
bool backwards(const QKeyEvent* k) { return k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier); }
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }
}  // namespace

// Called from event() for keys sent to the view and from eventFilter() for those sent to a hosted
// widget. With a keyboard set, a Tab counts as taken even if the current control stays the same.
bool FormView::tabKey(QKeyEvent* event) {
    if (!m_keyboard || !isTab(event)) return false;
    if (backwards(event))
        m_keyboard->previous();
    else
        m_keyboard->next();
    followKeyboard();
    return true;
}

void FormView::moveFocus(FormKeyboard::Direction direction) {
    if (!m_keyboard) return;
    m_keyboard->move(direction);
    followKeyboard();
}

// A hosted widget gets the Qt focus itself, and its FocusIn comes back through eventFilter to the
// keyboard. For a painted control the view takes it. If the view has it already nothing is left to
// do, because currentChanged is connected to announceFocus.
void FormView::followKeyboard() {
    const QString current = m_keyboard ? m_keyboard->current() : QString();
    QWidget* w = m_widgets.value(current);
    if (w) {
        w->setFocus(Qt::TabFocusReason);
    } else if (!hasFocus()) {
        setFocus(Qt::TabFocusReason);
        // The keyboard's own signal came while the view lacked the focus, and announceFocus did
        // nothing then, so it is called again here.
        announceFocus(current);  // after Qt's announcement of the view itself
    }
}

// A painted control that takes the focus is announced as the focused child of the view;
// a hosted widget announces itself when it gets the Qt focus.
void FormView::announceFocus(const QString& name) {
    if (name.isEmpty() || m_widgets.contains(name) || !hasFocus()) return;
    const int index = int(accessibleChildren(*this).indexOf(name));
    if (index < 0) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

void FormView::keyPressEvent(QKeyEvent* event) {
    // QWidget ignores such a key, which lets it go on to the parent.
    if (!m_keyboard || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QWidget::keyPressEvent(event);
    if (isEnter(event) || event->key() == Qt::Key_Space) {
        m_keyboard->activate();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        m_keyboard->back();
        return;
    }
    // The arrows on a painted control (in a box, a list or the grid they stay theirs).
    static const QHash<int, FormKeyboard::Direction> arrows = {{Qt::Key_Up, FormKeyboard::Direction::Up},
                                                               {Qt::Key_Down, FormKeyboard::Direction::Down},
                                                               {Qt::Key_Left, FormKeyboard::Direction::Left},
                                                               {Qt::Key_Right, FormKeyboard::Direction::Right}};
    if (const auto it = arrows.constFind(event->key());
        it != arrows.constEnd() && !(event->modifiers() & Qt::ShiftModifier)) {
        // Goes through moveFocus and not straight to the keyboard, because the nearest stop may be
        // a hosted widget that needs the Qt focus. An arrow with Shift is not taken and goes to
        // QWidget.
        moveFocus(*it);
        return;
    }
    QWidget::keyPressEvent(event);
}

// The name is kept and not the pointer, so the release can compare it whatever happens to the
// controls in between. A press beside all controls leaves it empty.
void FormView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const Control* c = m_engine.hitTest(devicePoint(event->position()));
    m_pressed = c ? c->name : QString();
}

void FormView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Taken out before the click runs, so one press gives at most one click, whatever the handler
    // does.
    const QString pressed = std::exchange(m_pressed, QString());
    const Control* c = m_engine.hitTest(devicePoint(event->position()));
    // A click is press and release on the same control.
    if (c && c->name == pressed) m_engine.clickOn(pressed);
}

void FormView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Qt sends the double click in place of the second press, and a release follows it. With no
    // pressed name that release starts no click, so the pair gives one clickOn and one
    // doubleClick.
    m_pressed.clear();
    m_engine.doubleClick(devicePoint(event->position()));
}

bool FormView::event(QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) announceChange({});
    // Tab is taken before Qt moves the focus along its own chain.
    if (event->type() == QEvent::KeyPress && tabKey(static_cast<QKeyEvent*>(event))) return true;
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Painted controls are no widgets and have no tooltip of their own in Qt, so the text is
        // looked up by position.
        const QString tip = m_engine.tooltipAt(devicePoint(help->pos()));
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    return QWidget::event(event);
}

// Watches the hosted widgets and their viewports. Returning true keeps the event from the widget;
// only Tab, Escape and an Enter with an action are kept back, and moves and focus changes are
// passed on.
bool FormView::eventFilter(QObject* watched, QEvent* event) {
    const QString name = m_widgetNames.value(watched);
    switch (event->type()) {
    case QEvent::MouseMove: {
        const bool moved = mouseMovedTo(static_cast<QMouseEvent*>(event)->globalPosition());
        if (!name.isEmpty() && m_engine.has(name)) m_engine.mouseMoveOver(name);
        if (moved && m_keyboard) m_keyboard->mouseIsOver(name);
        break;
    }
    case QEvent::FocusIn:
        // Keeps the keyboard's current control on the widget that got the focus by other means,
        // such as a click.
        if (m_keyboard && !name.isEmpty()) m_keyboard->followFocus(name);
        break;
    case QEvent::KeyPress: {
        if (!m_keyboard || name.isEmpty()) break;
        auto* key = static_cast<QKeyEvent*>(event);
        if (isTab(key)) {
            // Sets the starting point first, so the step goes from the widget in which Tab was
            // pressed.
            m_keyboard->followFocus(name);
            return tabKey(key);
        }
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) break;
        if (key->key() == Qt::Key_Escape) {
            m_keyboard->back();
            return true;
        }
        // Without an action for this control, Enter stays with the widget.
        if (isEnter(key) && m_keyboard->hasEnterAction(name)) {
            m_keyboard->enterIn(name);
            return true;
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void FormView::showInFront() {
    show();
    raise();
}

void FormView::hideForm() {
    hide();
    for (DataGrid* grid : findChildren<DataGrid*>()) grid->withholdRows();
}

// With a parent, this asks whether the view would show if the parent did, so it stays true while
// the frame itself is hidden.
bool FormView::isShownInFrame() const { return parentWidget() ? isVisibleTo(parentWidget()) : !isHidden(); }

void FormView::place(const QRect& logical) { setGeometry(logical); }

void FormView::redraw() { update(); }

void FormView::takeKeyboardFocus() {
    QWidget* focused = QApplication::focusWidget();
    // Also takes the focus when no widget of the application has it.
    if (focused != this && !isAncestorOf(focused)) setFocus(Qt::OtherFocusReason);
}

// The box is made without a parent, and host() hands it to the view. The caller gets a reference
// to use, not to delete.
TextInput& FormView::hostTextBox(ControlName control, const InputColours& colours) {
    auto* box = new TextBox;
    box->setColours(colours.background, colours.text);
    box->setFrame(false);
    host(ControlRef(control).text(), box);
    return *box;
}

ListInput& FormView::hostList(ControlName control, const QStringList& items, const InputColours& colours) {
    auto* list = new ListBox;
    list->setItems(items);
    list->setColours(colours.background, colours.text);
    list->setFrameShape(QFrame::NoFrame);
    host(ControlRef(control).text(), list);
    return *list;
}

GridInput& FormView::hostGrid(ControlName control, RecordSet& records) {
    auto* grid = new DataGrid(records);
    host(ControlRef(control).text(), grid);
    return *grid;
}

TextInput* FormView::textInput(ControlName control) const {
    // Null when nothing is hosted there and also when the hosted widget is not a TextBox.
    return qobject_cast<TextBox*>(hosted(ControlRef(control).text()));
}

QImage FormView::formImage() {
    const double r = m_engine.devicePixelRatio();
    const QSize logical = size();
    // Rounded up so that no part of the last row or column is lost: 801 logical pixels at 1.25 are
    // 1001.25 and give 1002. The black fill covers what the view does not reach at that edge.
    QImage image(QSize(qCeil(logical.width() * r), qCeil(logical.height() * r)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(r);
    image.fill(Qt::black);
    render(&image);
    // The ratio is needed only while rendering, which works in logical pixels. Afterwards the
    // image counts as plain device pixels, so its size is the same for callers in every unit.
    image.setDevicePixelRatio(1.0);
    return image;
}

}  // namespace platform

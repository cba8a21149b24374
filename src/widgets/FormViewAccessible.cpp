// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FormViewAccessible.h"

#include "widgets/ChildAccessible.h"
#include "toolkit/Twips.h"
#include "toolkit/PaintedCaptions.h"
#include "widgets/PaintedTextAccessible.h"

#include <QAccessibleActionInterface>
#include <QHash>
#include <QPointer>
#include <QWindow>

namespace platform {

namespace {

// One painted control of a form view.
class PaintedControlAccessible : public ChildAccessible<FormView>, public QAccessibleActionInterface {
public:
    PaintedControlAccessible(FormView* view, const QString& name) : ChildAccessible(view), m_name(name) {}

    // A client may hold the interface longer than the control exists, so each query that reads the
    // control asks this first.
    bool isValid() const override { return m_view && m_view->engine().has(m_name); }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        const Control& c = control();
        switch (t) {
        case QAccessible::Name: return accessibleName(m_view->engine(), c);
        case QAccessible::Description: return c.tooltip.trimmed();
        default: return {};
        }
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const FormEngine& e = m_view->engine();
        // The control's place is first worked out in the view's logical pixels and aligned
        // outwards. Only the corner is mapped to the screen; the size stays the same.
        const QRect logical = logicalRectOfDevice(e.deviceRect(control()), e.devicePixelRatio()).toAlignedRect();
        return QRect(m_view->mapToGlobal(logical.topLeft()), logical.size());
    }
    // A label that acts (the detail menu's home page) is a link; the rest are buttons.
    QAccessible::Role role() const override {
        return isValid() && control().kind == ControlKind::Label ? QAccessible::Link : QAccessible::Button;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const Control& c = control();
        // A control counts as invisible too while its whole form is hidden.
        s.invisible = !c.visible || !m_view->isVisible();
        s.disabled = m_view->engine().crossOver(m_name) != nullptr;  // unavailable: its cross shows
        s.focusable = c.visible;
        const FormKeyboard* keys = m_view->keyboard();
        // The keyboard keeps its current control even when the Qt focus is elsewhere, so both have
        // to agree before this one is reported as focused.
        s.focused = keys && keys->current() == m_name && m_view->hasFocus();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast is needed before the pointer becomes void*: the action interface is a second
        // base class and lies at another address than the object itself.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // An unavailable hot spot stays among the children although it is hidden, so a client can
        // ask to press it. The visibility test turns that down.
        if (action != pressAction() || !isValid() || !control().visible) return;
        m_view->engine().clickOn(m_name);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        // These are the keys for which FormView::keyPressEvent activates the current control.
        return action == pressAction() ? QStringList{QStringLiteral("Return"), QStringLiteral("Space")} : QStringList{};
    }

private:
    const Control& control() const { return m_view->engine().control(m_name); }

    QString m_name;
};

// The form view: its painted controls and its hosted widgets as children.
class FormViewAccessible : public QAccessibleWidget {
public:
    explicit FormViewAccessible(FormView* view)
        : QAccessibleWidget(view, QAccessible::Client, view->engine().formName()) {}
    ~FormViewAccessible() override {
        // Interfaces registered in childNamed stay with Qt until they are deleted by id, so they
        // are removed here along with their parent.
        for (QAccessible::Id id : std::as_const(m_painted)) QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return fromTable(view()->engine().layout().caption);
        return QAccessibleWidget::text(t);
    }
    // The focus is on one object: a painted control that has it, else the view.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (s.focused && hasFocusedPaintedChild()) s.focused = false;
        return s;
    }
    // The list is built afresh for each call and not cached. An index therefore holds only until a
    // control changes, which is why FormView sends a reorder event when the list differs.
    int childCount() const override { return int(accessibleChildren(*view()).size()); }
    QAccessibleInterface* child(int index) const override {
        const QStringList names = accessibleChildren(*view());
        if (index < 0 || index >= names.size()) return nullptr;
        return childNamed(names[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QStringList names = accessibleChildren(*view());
        // Comparing pointers works because childNamed gives the same registered interface for a
        // name each time.
        for (int i = 0; i < names.size(); ++i)
            if (childNamed(names[i]) == child) return i;
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        if (hasFocusedPaintedChild()) return childNamed(view()->keyboard()->current());
        return QAccessibleWidget::focusChild();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const FormView* v = view();
        const QPointF logical = v->mapFromGlobal(QPoint(x, y));
        const double r = v->engine().devicePixelRatio();
        // The hit test works in device pixels, so the point is first mapped to the view and then
        // scaled by the ratio.
        const Control* c = v->engine().hitTest(QPoint(int(logical.x() * r), int(logical.y() * r)));
        if (c && accessibleChildren(*v).contains(c->name)) return childNamed(c->name);
        return QAccessibleWidget::childAt(x, y);  // a hosted widget
    }

private:
    FormView* view() const { return static_cast<FormView*>(widget()); }
    bool hasFocusedPaintedChild() const {
        const FormKeyboard* keys = view()->keyboard();
        // A hosted widget is left out because it has the Qt focus itself and QAccessibleWidget
        // finds it.
        return keys && view()->hasFocus() && !view()->hosted(keys->current()) &&
               accessibleChildren(*view()).contains(keys->current());
    }
    // A hosted widget answers with its own interface. One for a painted control is made at the
    // first request and kept under its name, so clients meet the same object again.
    QAccessibleInterface* childNamed(const QString& name) const {
        if (QWidget* w = view()->hosted(name)) return QAccessible::queryAccessibleInterface(w);
        auto it = m_painted.constFind(name);
        if (it == m_painted.constEnd()) {
            const Control& c = view()->engine().control(name);
            // What acts is a button (or a link); what only shows something is text.
            const bool button = c.kind == ControlKind::HotSpot || view()->engine().hasClick(c.name);
            QAccessibleInterface* iface =
                button ? static_cast<QAccessibleInterface*>(new PaintedControlAccessible(view(), name))
                       : new PaintedTextAccessible(view(), name);
            // The id is stored and not the pointer, as Qt looks up and deletes registered
            // interfaces by id.
            it = m_painted.insert(name, QAccessible::registerAccessibleInterface(iface));
        }
        return QAccessible::accessibleInterface(*it);
    }

    // Mutable because the const queries fill it when a child is first asked for.
    mutable QHash<QString, QAccessible::Id> m_painted;
};

QAccessibleInterface* formViewFactory(const QString&, QObject* object) {
    if (auto* view = qobject_cast<FormView*>(object)) return new FormViewAccessible(view);
    // Null tells Qt that this factory does not know the object, and it goes on to the others.
    return nullptr;
}

}  // namespace

void installFormAccessibility() {
    // The initialiser of a local static runs once, so each FormView constructor can call this
    // without adding the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(formViewFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// The order is the reading order: first the keyboard's chain, then the hot spots that are
// unavailable, then the texts. Child indices throughout the view and its interface are positions
// in this list.
QStringList accessibleChildren(const FormView& view) {
    if (!view.isVisible()) return {};  // a form behind the one shown is not there for a reader
    const FormEngine& engine = view.engine();
    QStringList names;
    if (const FormKeyboard* keys = view.keyboard()) names = keys->chain();
    // A hidden hot spot with a cross over it is still listed, so a reader can learn that the
    // choice exists; its state is reported as disabled.
    for (const Control& c : engine.controls())
        if (c.kind == ControlKind::HotSpot && !c.visible && engine.crossOver(c.name)) names.append(c.name);
    std::vector<const Control*> texts;
    for (const Control& c : engine.controls())
        if (isReadAsText(engine, c) && !names.contains(c.name)) texts.push_back(&c);
    // Sorted from top to bottom and then from left to right: of two texts with top 300, the one at
    // left 150 comes before the one at 900. Texts at the same place keep the engine's order.
    std::stable_sort(texts.begin(), texts.end(), [](const Control* a, const Control* b) {
        return std::pair(a->rect.top, a->rect.left) < std::pair(b->rect.top, b->rect.left);
    });
    for (const Control* c : texts) names.append(c->name);
    return names;
}

// The first source that is not empty wins: the tooltip, the caption painted into the picture, the
// control's own caption and at last its name. The painted caption is looked up by the form's name
// and the control's hover image.
QString accessibleName(const FormEngine& engine, const Control& c) {
    if (const QString tip = c.tooltip.trimmed(); !tip.isEmpty()) return tip;
    const QString image = engine.hoverImageOf(c.name);
    // The lookup takes string views, so the UTF-8 bytes are held in locals that last beyond the
    // call.
    const QByteArray form = engine.formName().toUtf8();
    const QByteArray highlight = image.toUtf8();
    const QString painted =
        facepainter::paintedCaption(std::string_view(form.constData(), size_t(form.size())),
                                    std::string_view(highlight.constData(), size_t(highlight.size())));
    if (!painted.isEmpty()) return painted;
    if (!c.caption.isEmpty()) return c.caption;
    return c.name;
}

}  // namespace platform

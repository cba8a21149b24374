// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every accessible part of a view has alike when the part is no widget of its own
// and has no parts itself (a painted control, a cell of a list or grid): no object, the
// view's window, the view as its parent, no children, nothing a screen reader may set.
// The view may go before the part does: then the part has no window and no parent.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform {

template <typename View>
class ChildAccessible : public QAccessibleInterface {
public:
    explicit ChildAccessible(View* view) : m_view(view) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QPointer<View> m_view;
};

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader reads of a painted control that shows something without being a
// button: a label with its caption (an item's name, fee, author, e-mail, home page, the
// current program) as static text, a wrapped label (the description) as read-only text of
// several lines, and a picture that says what it shows in its tooltip (the drive
// indicators, "CD 1 bevindt zich in het station ...") as static text of that tooltip.

#include "widgets/ChildAccessible.h"
#include "widgets/FormView.h"

#include <QAccessibleInterface>
#include <QPointer>

namespace platform {

// Whether a control of the form is read as text: a visible label with a caption, or a
// visible picture or cut image (no button) with a tooltip; not while a control above it
// that takes the mouse covers it whole (the enlarged screenshot over the detail panel).
bool isReadAsText(const FormEngine& engine, const Control& c);

class PaintedTextAccessible : public ChildAccessible<FormView>, public QAccessibleTextInterface {
public:
    PaintedTextAccessible(FormView* view, const QString& name) : ChildAccessible(view), m_name(name) {}

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // The text interface: the shown text, read only, without a cursor or a selection.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override { return int(shownText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override;

private:
    const Control& control() const { return m_view->engine().control(m_name); }
    QString shownText() const;
    bool isWrapped() const;
    QString captionAbove() const;

    QString m_name;
};

}  // namespace platform

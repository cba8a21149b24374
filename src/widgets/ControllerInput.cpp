// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ControllerInput.h"

#include "widgets/DataGrid.h"
#include "widgets/FormView.h"
#include "widgets/ListBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace platform {

namespace {

// A key pressed and let go on the widget, as the keyboard gives it: event filters, the
// widget's own handling and, when it does not take the key, its parents.
void sendKey(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(&target, &release);
}

FormKeyboard::Direction directionOf(PadAction action) {
    // Anything but Up, Down and Left comes out as Right, so actOnForm asks isDirection first.
    switch (action) {
    case PadAction::Up: return FormKeyboard::Direction::Up;
    case PadAction::Down: return FormKeyboard::Direction::Down;
    case PadAction::Left: return FormKeyboard::Direction::Left;
    default: return FormKeyboard::Direction::Right;
    }
}

bool isDirection(PadAction a) {
    return a == PadAction::Up || a == PadAction::Down || a == PadAction::Left || a == PadAction::Right;
}

}  // namespace

ControllerInput::ControllerInput(GameControllers& controllers, std::function<FormView*()> front, QObject* parent)
    : QObject(parent), m_front(std::move(front)) {
    // The service may outlive the frame (it belongs to the platform).
    controllers.onAction([self = QPointer<ControllerInput>(this)](PadAction a) {
        if (self) self->act(a);
    });
}

void ControllerInput::act(PadAction action) {
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) return;
    // The modal box comes before the form: while one is open, the form behind it gets no action.
    if (QWidget* box = QApplication::activeModalWidget()) return answerBox(*box, action);
    FormView* view = m_front ? m_front() : nullptr;
    if (view && view->isVisible()) actOnForm(*view, action);
}

void ControllerInput::answerBox(QWidget& box, PadAction action) {
    QWidget* focused = QApplication::focusWidget();
    // Without a focused widget inside the box, the keys go to the box itself; Accept then finds no
    // button and sends Return.
    if (!focused || !box.isAncestorOf(focused)) focused = &box;
    switch (action) {
    case PadAction::Up:
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so the same pair is sent here.
    case PadAction::Left: sendKey(*focused, Qt::Key_Backtab, Qt::ShiftModifier); break;
    case PadAction::Down:
    case PadAction::Right: sendKey(*focused, Qt::Key_Tab); break;
    case PadAction::Accept:
        if (auto* button = qobject_cast<QAbstractButton*>(focused))
            button->click();  // as Space on it
        else
            sendKey(box, Qt::Key_Return);  // the default button
        break;
    case PadAction::Back: sendKey(box, Qt::Key_Escape); break;
    // The page actions do nothing in a box.
    default: break;
    }
}

void ControllerInput::actOnForm(FormView& view, PadAction action) {
    FormKeyboard* keyboard = view.keyboard();
    if (!keyboard) return;
    // input stays null when no hosted widget has the form's focus; the casts below then fail and
    // the view itself takes Accept and Back.
    QWidget* input = keyboard->current().isEmpty() ? nullptr : view.hosted(keyboard->current());
    if (m_openList != input) m_openList = nullptr;  // the focus went elsewhere
    const bool vertical = action == PadAction::Up || action == PadAction::Down;
    // Means something only when vertical is true; every action but Up gives Key_Down here.
    const int arrow = action == PadAction::Up ? Qt::Key_Up : Qt::Key_Down;
    if (isDirection(action)) {
        if (auto* grid = qobject_cast<DataGrid*>(input); grid && vertical) {
            // Comparing the row before and after the key shows whether the grid used it. With
            // three rows, Down on row 1 gives row 2 and ends here; Down on row 2 changes nothing,
            // so control falls through to moveFocus.
            const int before = grid->currentRow();
            sendKey(*grid, arrow);
            if (grid->currentRow() != before) return;
        } else if (input && input == m_openList && vertical) {
            // An open list keeps up and down even at its first or last entry; left or right falls
            // through, which closes it and moves the focus.
            sendKey(*input, arrow);
            return;
        }
        m_openList = nullptr;
        view.moveFocus(directionOf(action));
        return;
    }
    // After the check above, a set m_openList is this very list. Accept therefore toggles it,
    // while Back is taken only to close it and otherwise goes on as Escape.
    if (qobject_cast<ListBox*>(input) && (action == PadAction::Accept || (action == PadAction::Back && m_openList))) {
        m_openList = m_openList ? nullptr : input;
        return;
    }
    QWidget& focused = input ? *input : static_cast<QWidget&>(view);
    switch (action) {
    case PadAction::Accept: sendKey(focused, Qt::Key_Return); return;
    case PadAction::Back: sendKey(focused, Qt::Key_Escape); return;
    default: break;
    }
    // Only the page actions get this far, and they go to the grid wherever the focus is.
    auto* grid = view.findChild<DataGrid*>();
    if (!grid || !grid->isVisible()) return;
    switch (action) {
    case PadAction::PageUp: sendKey(*grid, Qt::Key_PageUp); break;
    case PadAction::PageDown: sendKey(*grid, Qt::Key_PageDown); break;
    case PadAction::First: sendKey(*grid, Qt::Key_Home, Qt::ControlModifier); break;
    case PadAction::Last: sendKey(*grid, Qt::Key_End, Qt::ControlModifier); break;
    default: break;
    }
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a game controller's action does in the frame: what the keyboard does where the
// keyboard focus is, through the same handlers.
// - A message box in front: the directions move between its buttons (as Tab and
//   Shift+Tab), Accept presses the focused button, Back gives the box's Escape answer.
// - Otherwise the form in front: the directions move the focus to the nearest stop that
//   way (FormView::moveFocus); in the grid, up and down are its arrow keys and move its
//   row, and at its first or last row they go on to the stop beyond. A list (the
//   categories, the order) is passed over until A opens it: then up and down are its
//   arrow keys, and A or B closes it again (a player does not change the category by
//   walking past it). Accept and Back are Enter and Escape to the focused control; the
//   page actions are Page Up and Page Down, the first and last row Ctrl+Home and
//   Ctrl+End, to the form's grid.
// The focus never goes through text: a search box is typed into by a keyboard (a
// handheld's on-screen one), the controller only moves, runs and pages. While the program
// is not the active application, its controller presses belong to the window in front.

#include "services/Services.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace platform {

class FormView;

class ControllerInput : public QObject {
    Q_OBJECT
public:
    // `front` gives the view of the form in front (nullptr while there is none).
    ControllerInput(GameControllers& controllers, std::function<FormView*()> front, QObject* parent = nullptr);

    void act(PadAction action);

private:
    void answerBox(QWidget& box, PadAction action);
    void actOnForm(FormView& view, PadAction action);

    std::function<FormView*()> m_front;
    // The list opened with A: up and down choose in it until A or B closes it.
    QPointer<QWidget> m_openList;
};

}  // namespace platform

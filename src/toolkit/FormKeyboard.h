// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The keyboard on a menu form, without widgets: the focus chain (one stop per visible
// thing that acts: the visible hot spots, clickable pictures and links, and the real
// inputs, in reading order: rows from top to bottom, left to right within a row), the
// control that has the focus, and what Enter, Space and Escape run. A hot spot that gets
// the focus is lit exactly as the mouse lights it (its hover rule runs as if the mouse
// were there), and a hot spot the mouse lights gets the focus: the lit button is the one
// that Enter and Space run and from which Tab goes on, whichever lit it. The form's
// hover images lit before are put out first, so that mouse and keyboard never light two
// buttons at once. platform::FormView feeds it the keys and the mouse.

#include "toolkit/FormEngine.h"

#include <QHash>
#include <QObject>
#include <QRect>
#include <QStringList>

#include <functional>

namespace platform {

class FormKeyboard : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    explicit FormKeyboard(FormEngine& engine, QObject* parent = nullptr);

    // Whether the control takes part in the focus chain: a visible hot spot, a visible
    // picture with a click that lies on no hot spot, a visible label with a click that
    // shows text (a link), or a real input (text box, list, grid).
    bool isFocusable(const Control& c) const;
    // The stop of the chain that stands for a control under the mouse: the control itself,
    // or for a picture on a hot spot (the detail menu's screenshot on its rim) that hot
    // spot; empty for anything else, and for a real input, which takes the focus by a
    // click and not by the mouse passing over it.
    QString stopFor(const QString& name) const;
    QStringList chain() const;

    // The control with the keyboard focus; empty when none has it (at the start, and
    // while the mouse lights nothing).
    QString current() const { return m_current; }
    // Tab and Shift+Tab: the next or previous control of the chain (the first or the last
    // when none has the focus); returns it (empty when the chain is empty).
    QString next();
    QString previous();
    // The arrow keys on a painted control and a game controller's directions: the stop
    // of the chain nearest in that direction (the first or the last of the chain when
    // none has the focus); the focus stays where no stop lies that way. Returns the
    // control with the focus.
    enum class Direction { Up, Down, Left, Right };
    QString move(Direction direction);
    // Gives the control the focus and lights it as the mouse would.
    void focus(const QString& name);
    // The focus went to a real input by other means (a click into it): it becomes the
    // current control without running any hover rule, and what the keyboard lit goes out.
    void followFocus(const QString& name);

    // Enter or Space: the focused control's click. For a real input, its Enter action
    // if the form gave it one. False when nothing ran.
    bool activate();
    // Escape: the form's back action (by default the click of ZuruckAufrufen).
    bool back();
    void setBackAction(Handler handler) { m_back = std::move(handler); }
    // What Enter in a real input runs (the search boxes and the grid open the detail).
    void setEnterAction(QAnyStringView input, Handler handler);
    bool hasEnterAction(QAnyStringView input) const { return m_enter.contains(input.toString()); }
    bool enterIn(QAnyStringView input);

    // A real mouse move over the form, before the hover rules run: what the keyboard lit
    // goes out.
    void mouseTookOver();
    // After the hover rules of that move, the control under the mouse (empty over the bare
    // form): a stop under it gets the focus; elsewhere the focus stays on a hot spot only
    // while its light is still on. A real input that has the focus keeps it (the keys
    // type into it), whatever the mouse lights.
    void mouseIsOver(const QString& name);

Q_SIGNALS:
    // The focused control changed (empty: none).
    void currentChanged(const QString& name);

private:
    bool isCovered(const Control& c) const;
    // The hot spot of the chain that holds the middle of the picture; nullptr when none.
    const Control* hotSpotUnder(const Control& picture) const;
    bool isLit(const QString& name) const;
    QString step(int direction);
    void putOutHoverImages();
    void setCurrent(const QString& name);

    FormEngine& m_engine;
    QString m_current;
    bool m_lit = false;  // the current hot spot was lit by the keyboard
    QStringList m_hoverImages;
    Handler m_back;
    QHash<QString, Handler> m_enter;
};

}  // namespace platform

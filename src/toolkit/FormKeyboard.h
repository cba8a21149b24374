// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The keyboard on a menu form, without widgets: the focus chain (the visible hot spots and
// clickable pictures and the real inputs, in reading order: rows from top to bottom, left
// to right within a row), the control that has the focus, and what Enter, Space and
// Escape run. A hot spot that gets the focus is lit exactly as the mouse lights it (its
// hover rule runs as if the mouse were there); the form's hover images lit before are put
// out first, and a real mouse move puts out what the keyboard lit, so that mouse and
// keyboard never light two buttons at once. platform::FormView feeds it the keys.

#include "toolkit/FormEngine.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>

namespace platform {

class FormKeyboard : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    explicit FormKeyboard(FormEngine& engine, QObject* parent = nullptr);

    // Whether the control takes part in the focus chain: a visible hot spot, a visible
    // picture with a click, or a real input (text box, list, grid).
    bool isFocusable(const Control& c) const;
    QStringList chain() const;

    // The control with the keyboard focus; empty when none has it (at the start, and
    // after the mouse took over).
    QString current() const { return m_current; }
    // Tab and Shift+Tab: the next or previous control of the chain (the first or the last
    // when none has the focus); returns it (empty when the chain is empty).
    QString next();
    QString previous();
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

    // A real mouse move over the form: the mouse takes over from the keyboard.
    void mouseTookOver();

Q_SIGNALS:
    // The focused control changed (empty: none).
    void currentChanged(const QString& name);

private:
    bool isCovered(const Control& c) const;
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

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/FrameSizeLock.h"
#include "state/Menu.h"

#include <QPoint>
#include <QSize>

#include <cmath>

class QString;
class QWidget;

namespace shell {

class MenuForm;

// What the menu forms and the navigation ask of the window that holds them: the other
// forms by their menu, the client area their views live in, the caption and the front form.
// The frame window (frame/MDIForm1) is the one that does it; the forms know only this.
class Frame {
public:
    virtual ~Frame() = default;

    // The menu's form; the form is loaded on this first use.
    virtual MenuForm& form(Menu menu) = 0;
    // The form without loading it.
    virtual MenuForm& formUnloaded(Menu menu) = 0;

    virtual QWidget* clientArea() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    // Places all four menu forms at the same position (twips) in the client area.
    virtual void moveAllForms(QPoint topLeftTwips) = 0;

    // The form in front; true when that changed (the form then runs its activation).
    virtual bool makeActive(MenuForm* form) = 0;
    virtual void formHidden(MenuForm* form) = 0;

    // A menu form's whole client area in logical pixels: 10824 x 8472 twips rounded up.
    static QSize clientSizeLogical() {
        return {static_cast<int>(std::ceil(FormClientTwips.width() / 15.0)),
                static_cast<int>(std::ceil(FormClientTwips.height() / 15.0))};
    }
};

}  // namespace shell

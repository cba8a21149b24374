// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/FormViewSeam.h"
#include "menus/FrameSizeLock.h"
#include "model/state/Menu.h"

#include <QPoint>
#include <QSize>

#include <cmath>
#include <memory>

class QString;

namespace shell {

class MenuForm;

// What the menu forms and the navigation ask of the window that holds them: the other
// forms by their menu, a view for each form in its client area, the caption and the front
// form.
// The frame window (widgets/MDIForm1) is the one that does it; the forms know only this.
class Frame {
public:
    virtual ~Frame() = default;

    // The menu's form; the form is loaded on this first use.
    virtual MenuForm& form(Menu menu) = 0;
    // The form without loading it.
    virtual MenuForm& formUnloaded(Menu menu) = 0;

    // The view of a form, in the client area, hidden, fed to the form's keyboard; the
    // object name is the form's.
    virtual std::unique_ptr<platform::FormViewSeam> makeView(platform::FormEngine& engine,
                                                             platform::FormKeyboard& keyboard, const QString& name) = 0;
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

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program in a shown, active frame with three items, for the keyboard and
// accessibility tests: keys go where the focus is, as the user's do.

#include "menus/MenuForm.h"
#include "tests/menus/search/MenuWorld.h"

#include <QApplication>
#include <QTest>

namespace keyboardtest {

inline catalog::Catalog items() {
    return testing::catalogOf({{"0042", "Schaakmeester", "4", "1", "Schaken tegen de computer"},
                               {"0043", "Kaartspel", "1", "1", "Patience en meer"},
                               {"0044", "Ruimtestrijd", "2", "2", "Vliegen en schieten"}});
}

struct World : testing::MenuWorld {
    World() : MenuWorld(items()) {
        frame.MDIForm_Load();
        frame.show();
        frame.activateWindow();
        if (!QTest::qWaitForWindowActive(&frame)) qFatal("the frame does not become active");
    }
    shell::MenuForm& front() { return *frame.activeForm(); }
    // A key as the user presses it: to the widget that has the focus.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY2(target, "nothing has the focus");
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
};

}  // namespace keyboardtest

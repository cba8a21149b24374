// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A whole program for the shell tests: doubles for the outside world, the program-wide
// state, an empty catalog and the frame with its four menus, started as at run time.

#include "widgets/MDIForm1.h"
#include "menus/MenuForm.h"
#include "tests/support/Menus.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWorld.h"

#include <memory>

namespace testing {

struct ShellWorld : TestWorld {
    using TestWorld::TestWorld;
    std::unique_ptr<shell::MDIForm1> frame;

    // The frame, its start (the main menu loaded and shown).
    shell::MDIForm1& start() {
        frame = std::make_unique<shell::MDIForm1>(context);
        frame->MDIForm_Load();
        return *frame;
    }
    shell::MenuForm& form(shell::Menu menu) { return frame->formUnloaded(menu); }
    platform::FormEngine& controls(shell::Menu menu) { return frame->formUnloaded(menu).controls(); }
    // The menus that show; exactly one while the user moves between them.
    Menus shown() const {
        Menus list;
        for (shell::Menu menu : shell::AllMenus)
            if (frame->formUnloaded(menu).isVisible()) list.append(menu);
        return list;
    }
    ManualTimer& timer(const QString& name) { return fakes.timers[name]; }
};

}  // namespace testing

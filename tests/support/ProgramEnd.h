// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tests of the ways the program ends. The real end leaves the process at once, and
// nothing after it runs; a test double that threw instead would unwind through Qt's event
// handlers (QWidget::close), which Qt does not allow. So the action runs in a child
// process (fork) where FakeProcess::endNow really ends it, and the parent reads what the
// child saw just before its end.

#include "tests/support/FakePlatform.h"

#include <QStringList>

#include <functional>

namespace testing {

struct ProgramEnd {
    bool ended = false;  // endNow was called
    int exitCode = -1;   // the code given to endNow
    QStringList report;  // what `report` gave at the end
    QString otherwise;   // how the child ended when not through endNow
};

// Runs action in a child; `report` runs there at the end (inside endNow) and says what the
// test wants to check afterwards.
ProgramEnd runToTheEnd(FakeProcess& process, const std::function<void()>& action,
                       const std::function<QStringList()>& report = {});

// The boxes a FakeMessageBoxes has shown, one "title|style|message" line each.
QStringList shownBoxes(const FakeMessageBoxes& boxes);

}  // namespace testing

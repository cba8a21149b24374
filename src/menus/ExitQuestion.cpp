// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/ExitQuestion.h"

#include <cstdlib>

namespace shell {

bool askToLeave(platform::Platform& platform) {
    const int answer =
        platform.messageBoxes.show(QStringLiteral("Wenst u de browser te verlaten ?"), platform::box::YesNoStopDefault2,
                                   QStringLiteral("Wenst uw werkelijk het programma te verlaten ?"));
    // Any answer but Yes, whatever it is, falls through to false; callers never see true.
    if (answer == platform::box::Yes) platform.process.endNow(0);
    return false;
}

// The answer is not read, as every button leads to the same end. Exit status 1 tells this refusal
// apart from the 0 of a normal exit.
void refuseAndEnd(platform::Platform& platform) {
    platform.messageBoxes.show(
        QStringLiteral("De resolutie is te laag. De browser heeft een resolutie nodig van minstens 800x600."),
        platform::box::CancelTryContinueStopDefault2, QStringLiteral("Browser verlaten"));
    platform.process.endNow(1);
    std::abort();  // endNow never returns; the compiler cannot see that through the interface
}

}  // namespace shell

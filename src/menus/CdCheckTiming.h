// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The CD timer of each menu (`CD_Check_starten`): its first interval when the form is
// loaded, the interval set at every tick, and what the form does when a tick saw a
// drive indicator change.

#include "model/state/Menu.h"

namespace shell {

struct CdCheckTiming {
    enum class OnChange {
        Restart,            // refresh the item actions (main menu: the drive check again)
        RebuildPicturePage  // the visual index: mark the CD change, rebuild the page soon
    };
    int firstMs;
    int everyMs;
    OnChange onChange;
};

constexpr CdCheckTiming cdCheckTiming(Menu menu) {
    using enum CdCheckTiming::OnChange;
    switch (menu) {
    case Menu::Main: return {50, 5000, Restart};
    case Menu::Search: return {50, 1000, Restart};
    case Menu::VisualIndex: return {50, 1000, RebuildPicturePage};
    case Menu::Detail: return {200, 1000, Restart};
    }
    return {50, 1000, Restart};
}

// After a CD change the visual index rebuilds its page this soon.
constexpr int PicturePageAfterCdChangeMs = 100;

}  // namespace shell

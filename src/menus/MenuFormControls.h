// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The controls shell::MenuForm names on the forms that have them: the detail hot spot and
// the item number of the list forms, and the inputs in which Enter opens the detail (the
// search menu has all three). program/LayoutChecks.cpp checks them against those forms.

#include "toolkit/FormTables.h"

namespace shell {

inline constexpr platform::ControlNames listFormControls{"DetailAufrufen Leitzahl"};
inline constexpr platform::ControlNames detailInputs{"Text2 Text3 DBGrid"};

}  // namespace shell

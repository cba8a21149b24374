// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The widgets behind a menu form's view and its inputs, for the tests that drive them as
// the user does (keys, focus, scroll bars, pictures on screen). The forms know them only
// as platform::FormViewSeam, TextInput, ListInput and GridInput.

#include "widgets/DataGrid.h"
#include "widgets/FormView.h"
#include "widgets/ListBox.h"
#include "widgets/TextBox.h"

namespace testing {

inline platform::FormView& widget(platform::FormViewSeam* view) { return dynamic_cast<platform::FormView&>(*view); }
inline platform::TextBox& widget(platform::TextInput& input) { return dynamic_cast<platform::TextBox&>(input); }
inline platform::ListBox& widget(platform::ListInput& input) { return dynamic_cast<platform::ListBox&>(input); }
inline platform::DataGrid& widget(platform::GridInput& input) { return dynamic_cast<platform::DataGrid&>(input); }

}  // namespace testing

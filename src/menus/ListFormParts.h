// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the two list forms (the search menu and the visual index) build the same way:
// their inputs' colours and their two category lists.

#include "model/catalog/Categories.h"
#include "toolkit/FormViewSeam.h"

#include <QString>

namespace shell {

// The search boxes and category lists: yellow on black.
inline const platform::InputColours ListFormInputColours{QColor(0, 0, 0), QColor(255, 255, 0)};

// A category list with its entries at its control.
inline platform::ListInput& hostCategoryList(platform::FormViewSeam& view, platform::ControlName control,
                                             catalog::CategoryList which) {
    return view.hostList(control, catalog::categoryListItems(which), ListFormInputColours);
}

}  // namespace shell

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the two list forms (the search menu and the visual index) build the same way:
// their two category lists.

#include "catalog/Categories.h"
#include "platform/widgets/ListBox.h"

#include <QString>

namespace shell {

// A category list with its entries, yellow on black, without a frame.
inline platform::ListBox* makeCategoryList(catalog::CategoryList which) {
    auto* list = new platform::ListBox;
    list->setItems(catalog::categoryListItems(which));
    list->setColours(QColor(0, 0, 0), QColor(255, 255, 0));
    list->setFrameShape(QFrame::NoFrame);
    return list;
}

}  // namespace shell

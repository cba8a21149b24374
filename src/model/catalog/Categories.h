// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace catalog {

// The two category lists of the search menu and the visual index. Kategorieauswahl holds
// "all categories" and codes 1 to 5; Kategorieauswahl1 holds codes 6 to 10.
enum class CategoryList { Kategorieauswahl, Kategorieauswahl1 };

// The item texts of a list, position 0 first.
QStringList categoryListItems(CategoryList list);

// The code a list position stands for: p in the first list, p + 6 in the second.
// Position 0 of the first list (code 0) means no category condition.
int categoryCode(CategoryList list, int position);

// The name for the text of a Kategorie field: empty when the text is empty, not a number
// or outside 0 to 10.
QString categoryName(const QString& codeText);

}  // namespace catalog

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/Categories.h"

#include <array>

namespace catalog {

namespace {

// Translates between category numbers and their Dutch names through two fixed lists whose order is
// the numbering: an entry's index is its code in the first list, its index plus 6 in the second.
// Moving an entry therefore gives its code another name.
constexpr std::array<const char*, 6> FirstList = {"* Categorieën *",      "Actiespellen",   "Simulaties",
                                                  "strategische spellen", "Andere spellen", "Educatieve spellen"};
constexpr std::array<const char*, 5> SecondList = {"Kaartspellen", "Bordspellen", "Reactiespellen", "Ruimtespellen",
                                                   "Internetspellen"};
constexpr int SecondListOffset = 6;  // the first list has six items, "all categories" included

}  // namespace

QStringList categoryListItems(CategoryList list) {
    QStringList items;
    if (list == CategoryList::Kategorieauswahl) {
        // The literals are decoded as UTF-8 because of the ë in "Categorieën", which Latin-1 would
        // turn into two characters.
        for (const char* t : FirstList) items << QString::fromUtf8(t);
    } else {
        for (const char* t : SecondList) items << QString::fromUtf8(t);
    }
    return items;
}

int categoryCode(CategoryList list, int position) {
    return list == CategoryList::Kategorieauswahl ? position : position + SecondListOffset;
}

QString categoryName(const QString& codeText) {
    const QString text = codeText.trimmed();
    if (text.isEmpty()) return QString();
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok) return QString();
    if (n >= 0 && n < int(FirstList.size())) return QString::fromUtf8(FirstList[size_t(n)]);
    // Code 7 becomes index 1, "Bordspellen"; 11 becomes 5, past the end, and a negative code stays
    // negative, so both get the empty name.
    const int second = n - SecondListOffset;
    if (second >= 0 && second < int(SecondList.size())) return QString::fromUtf8(SecondList[size_t(second)]);
    return QString();
}

}  // namespace catalog

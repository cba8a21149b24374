// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/Item.h"

namespace catalog {

// Scans FieldNames in order; a match's index becomes the Field, so both must keep the same order.
std::optional<Field> fieldByName(QStringView name) {
    for (int f = 0; f < FieldCount; ++f) {
        if (name.compare(QLatin1StringView(FieldNames[size_t(f)]), Qt::CaseInsensitive) == 0) return Field(f);
    }
    return std::nullopt;
}

}  // namespace catalog

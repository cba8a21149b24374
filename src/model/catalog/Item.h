// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace catalog {

// The fields of the table DatenbankCD1, all read as text.
enum class Field : int { Leitzahl, Produkt, Preis, Autor, RegAdresse, Kategorie, CD, Beschreibung, Homepage };
constexpr int FieldCount = 9;

constexpr std::array<const char*, FieldCount> FieldNames = {
    "Leitzahl", "Produkt", "Preis", "Autor", "RegAdresse", "Kategorie", "CD", "Beschreibung", "Homepage"};

inline QString fieldName(Field f) { return QString::fromLatin1(FieldNames[static_cast<int>(f)]); }

// Field by name, without regard to letter case ("PRODUKT" is Produkt).
std::optional<Field> fieldByName(QStringView name);

// One row of the catalog. A NULL field is kept apart from an empty text.
struct Item {
    std::array<std::optional<QString>, FieldCount> values;

    bool isNull(Field f) const { return !values[static_cast<int>(f)].has_value(); }
    // The text as shown: empty for NULL.
    QString text(Field f) const { return values[static_cast<int>(f)].value_or(QString()); }
    void set(Field f, std::optional<QString> v) { values[static_cast<int>(f)] = std::move(v); }
};

}  // namespace catalog

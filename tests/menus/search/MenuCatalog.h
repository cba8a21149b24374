// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The list forms' test catalog, for the worlds with widgets (MenuWorld.h) and without.

#include "tests/support/CatalogBuilder.h"

namespace testing {

// The menus' test catalog: rows of Leitzahl, Produkt, Kategorie, CD and Beschreibung
// (nullptr: NULL); every item is "gratis", by "Auteur <Leitzahl>", with an e-mail address
// and a home page.
inline CatalogBuilder menuCatalog() {
    using catalog::Field;
    CatalogBuilder b({Field::Leitzahl, Field::Produkt, Field::Kategorie, Field::CD, Field::Beschreibung});
    b.always(Field::Preis, "gratis")
        .always(Field::RegAdresse, "post@example.org")
        .always(Field::Homepage, "www.example.org")
        .always(Field::Autor,
                [](const catalog::Item& it) -> Value { return QStringLiteral("Auteur ") + it.text(Field::Leitzahl); });
    return b;
}

inline catalog::Catalog catalogOf(std::initializer_list<CatalogBuilder::Row> rows) {
    return menuCatalog().rows(rows).catalog();
}

// The search menu tests' seven items (0006 has no name, 0004 no description).
inline catalog::Catalog searchMenuCatalog() {
    return catalogOf({
        {"0001", "Alpha Kaart", "6", "1", "Een kaartspel met harten"},
        {"0002", "Beta Race", "1", "1", "Snel racen"},
        {"0003", "Gamma Schaak", "7", "2", "Bordspel op een kaart"},
        {"0004", "Delta", "10", "2", nullptr},
        {"0005", "Epsilon Kaart", "1", "2", "Actie"},
        {"0006", nullptr, "3", "1", "Zonder naam"},
        {"0007", "Zeta", "6", "1", "Kaarten"},
    });
}

}  // namespace testing

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/Catalog.h"

#include <QString>

namespace bench {

// The 50,000-row fixture catalog (KORVALIS_FIXTURES or the shared fixtures folder).
QString fixtureCatalogPath();

// A catalog of `rows` rows made from the fixture's rows: its first rows; past its end, new
// rows with the fields of the fixture's rows in turn, but their own item numbers ("050001",
// ...) and names that no other row has, made of the syllables of the fixture's names by a
// fixed-seed generator (the same rows on every run and machine).
const catalog::Catalog& benchCatalog(int rows);

}  // namespace bench

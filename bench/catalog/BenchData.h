// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/Catalog.h"

#include <QString>

namespace bench {

// The 50,000-row fixture catalog (KORVALIS_FIXTURES or the shared fixtures folder).
QString fixtureCatalogPath();

// A catalog of `rows` rows made from the fixture's rows: its first rows, or the fixture
// repeated with the item numbers made unique ("00042", "00042-1", ...).
const catalog::Catalog& benchCatalog(int rows);

}  // namespace bench

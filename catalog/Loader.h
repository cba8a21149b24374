// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/Catalog.h"

#include <QString>

namespace catalog {

struct LoadResult {
    bool ok = false;
    Catalog catalog;
    QString error;  // names the file and the reason, when !ok
};

// Reads the table DatenbankCD1 of an Access (Jet 3 / Jet 4) file into memory.
LoadResult loadCatalog(const QString& mdbPath);

}  // namespace catalog

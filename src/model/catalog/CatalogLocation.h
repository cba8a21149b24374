// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace catalog {

// The catalog's file name.
QString catalogFileName();  // "Korvalis.mdb"

// Where the catalog is read from: the explicit path when one is given (even if it does not
// exist, so the error names it); else "Korvalis.mdb" in the working directory; else in the
// root of the first, then the second CD drive. Names are matched without regard to letter
// case, as on a CD. When it is found nowhere, the working-directory path (for the message).
QString findCatalogFile(const QString& explicitPath, const QString& workingDir, const QStringList& cdRoots);

// The message for a catalog found nowhere: every place that was searched, in the order of
// the search, and how to name the file instead.
QString catalogNotFoundMessage(const QString& workingDir, const QStringList& cdRoots);

}  // namespace catalog

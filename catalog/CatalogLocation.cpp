// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/CatalogLocation.h"

#include <QDir>
#include <QFileInfo>

namespace catalog {

namespace {

// The entry of `dir` named `name` ignoring case; the exact name wins.
QString fileIn(const QString& dir, const QString& name)
{
    // QDir takes an empty path as the current directory, so without this test a blank folder would
    // be searched there.
    if (dir.isEmpty())
        return QString();
    const QDir d(dir);
    const QString exact = d.filePath(name);
    if (QFileInfo(exact).isFile())
        return exact;
    // Sorted by name, so that among several spellings differing only in case the same one is
    // picked each time.
    const QStringList entries = d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return d.filePath(entry);
    }
    return QString();
}

}  // namespace

QString catalogFileName()
{
    return QStringLiteral("Korvalis.mdb");
}

QString findCatalogFile(const QString& explicitPath, const QString& workingDir, const QStringList& cdRoots)
{
    if (!explicitPath.isEmpty())
        return explicitPath;
    if (QString found = fileIn(workingDir, catalogFileName()); !found.isEmpty())
        return found;
    // A blank root still uses up one of the two places: with {"", "/a", "/b"}, "/b" is not
    // searched.
    for (qsizetype i = 0; i < cdRoots.size() && i < 2; ++i) {
        if (QString found = fileIn(cdRoots[i], catalogFileName()); !found.isEmpty())
            return found;
    }
    // Nothing was found, so this path names no regular file; loadCatalog's header check turns it
    // into an error message.
    return QDir(workingDir).filePath(catalogFileName());
}

}  // namespace catalog

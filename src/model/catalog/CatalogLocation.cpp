// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/CatalogLocation.h"

#include <QDir>
#include <QFileInfo>

namespace catalog {

namespace {

// The entry of `dir` named `name` ignoring case; the exact name wins.
QString fileIn(const QString& dir, const QString& name) {
    // An empty path would make QDir mean the current directory, so it is turned away first.
    if (dir.isEmpty()) return QString();
    const QDir d(dir);
    const QString exact = d.filePath(name);
    if (QFileInfo(exact).isFile()) return exact;
    // Hidden and system files are listed too, as entryList would otherwise skip them. Sorting by
    // name settles which entry is taken when several differ only in case.
    const QStringList entries = d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return d.filePath(entry);
    }
    return QString();
}

}  // namespace

QString catalogFileName() { return QStringLiteral("Korvalis.mdb"); }

// An explicit path is returned unchecked and ends the search. Otherwise the working directory goes
// before the first two CD roots, and if none has the file, its path in the working directory is
// returned although nothing was found there. The caller therefore has to test whether the file
// exists.
QString findCatalogFile(const QString& explicitPath, const QString& workingDir, const QStringList& cdRoots) {
    if (!explicitPath.isEmpty()) return explicitPath;
    if (QString found = fileIn(workingDir, catalogFileName()); !found.isEmpty()) return found;
    for (qsizetype i = 0; i < cdRoots.size() && i < 2; ++i) {
        if (QString found = fileIn(cdRoots[i], catalogFileName()); !found.isEmpty()) return found;
    }
    return QDir(workingDir).filePath(catalogFileName());
}

QString catalogNotFoundMessage(const QString& workingDir, const QStringList& cdRoots) {
    QStringList places{QStringLiteral("- %1 (de werkmap)").arg(QDir(workingDir).filePath(catalogFileName()))};
    // The same limit of two roots as in findCatalogFile, so the message lists the places that were
    // searched. Stations count from 1: cdRoots[0] is "cd-station 1".
    for (qsizetype i = 0; i < cdRoots.size() && i < 2; ++i)
        places.append(
            QFileInfo(cdRoots[i]).isDir() || QFileInfo(cdRoots[i]).isFile()  // a folder, or a CD image
                ? QStringLiteral("- %1 (cd-station %2)").arg(QDir(cdRoots[i]).filePath(catalogFileName())).arg(i + 1)
                : QStringLiteral("- cd-station %1 (%2): geen schijf").arg(i + 1).arg(cdRoots[i]));
    if (cdRoots.isEmpty()) places.append(QStringLiteral("- geen cd-station: er is geen cd gevonden"));
    return QStringLiteral(
               "De catalogus %1 is nergens gevonden. Gezocht (hoofdletters of niet) in:\n%2\n"
               "Plaats een cd van de verzameling in een station, of geef de catalogus op met "
               "--catalog BESTAND.")
        .arg(catalogFileName(), places.join(QLatin1Char('\n')));
}

}  // namespace catalog

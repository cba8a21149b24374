// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/cd/FileOnDrive.h"

#include "services/cd/CdPath.h"

#include <algorithm>

namespace cd {

namespace {

QString child(const QString& dir, const QString& name) { return dir + QLatin1Char('/') + name; }

// The entry of dir that stands for wanted, of the wanted kind. Several spellings of one
// name are possible on a case-aware file system; the first in sorted order wins, so the
// answer does not depend on the order of the directory.
std::optional<QString> matchInDirectory(const platform::FileSystem& fs, const QString& dir, const QString& wanted,
                                        bool wantFile) {
    auto names = fs.entriesNamed(dir.isEmpty() ? QStringLiteral("/") : dir, wanted);
    if (!names) return std::nullopt;
    QStringList& candidates = *names;
    std::sort(candidates.begin(), candidates.end());
    for (const QString& name : candidates) {
        const QString path = child(dir, name);
        if (wantFile ? fs.isFile(path) : fs.isDir(path)) return path;
    }
    return std::nullopt;
}

// A disc or a folder given as a drive may hold symbolic links; one that leads out of the
// drive (ZIPDAT/x/x.txt -> /etc/shadow) must not make the program read or hand on a file
// of the machine. Links that stay inside the drive are fine.
bool liesInsideRoot(const platform::FileSystem& fs, const QString& root, const QString& found) {
    const auto realRoot = fs.realPath(root.isEmpty() ? QStringLiteral("/") : root);
    const auto realFound = fs.realPath(found);
    if (!realRoot || !realFound) return false;
    if (*realRoot == QLatin1String("/")) return true;
    return realFound->startsWith(*realRoot + QLatin1Char('/'));
}

std::optional<QString> findByName(const platform::FileSystem& fs, const QString& root, const QString& relativePath) {
    const auto parts = pathComponents(relativePath);
    if (!parts) return std::nullopt;

    QString dir = root;
    while (dir.endsWith(QLatin1Char('/'))) dir.chop(1);

    const QString exact = dir + QLatin1Char('/') + parts->join(QLatin1Char('/'));
    if (fs.isFile(exact)) return exact;

    bool exactSoFar = true;
    for (int i = 0; i < parts->size(); ++i) {
        const QString& part = parts->at(i);
        const bool last = i == parts->size() - 1;
        // With every folder found as written, the exact stat above already answered for
        // the last name.
        if (!(last && exactSoFar)) {
            const QString path = child(dir, part);
            if (last ? fs.isFile(path) : fs.isDir(path)) {
                dir = path;
                continue;
            }
        }
        const auto match = matchInDirectory(fs, dir, part, last);
        if (!match) return std::nullopt;
        dir = *match;
        exactSoFar = false;
    }
    return dir;
}

}  // namespace

std::optional<QString> findFileOnDrive(const platform::FileSystem& fs, const QString& root,
                                       const QString& relativePath) {
    auto found = findByName(fs, root, relativePath);
    if (found && !liesInsideRoot(fs, root, *found)) return std::nullopt;
    return found;
}

}  // namespace cd

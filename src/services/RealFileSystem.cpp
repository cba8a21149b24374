// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/RealFileSystem.h"

#include <QByteArray>
#include <QFile>

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>

namespace platform {

// Plain POSIX calls: these run on every file lookup, several times per timer tick, and
// must not cache (a CD can be swapped at any moment).

bool RealFileSystem::isFile(const QString& path) const {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RealFileSystem::isDir(const QString& path) const {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<QStringList> RealFileSystem::entries(const QString& dir) const {
    DIR* d = ::opendir(QFile::encodeName(dir).constData());
    if (!d) return std::nullopt;
    QStringList names;
    while (dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
        names.append(QFile::decodeName(n));
    }
    ::closedir(d);
    return names;
}

std::optional<QString> RealFileSystem::realPath(const QString& path) const {
    char* resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!resolved) return std::nullopt;
    const QString real = QFile::decodeName(resolved);
    ::free(resolved);
    return real;
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/RealFileSystem.h"

#include "services/DiscImages.h"

#include <QByteArray>
#include <QFile>

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>

namespace platform {

// Plain POSIX calls: these run on every file lookup, several times per timer tick, and
// must not cache (a CD can be swapped at any moment).

RealFileSystem::RealFileSystem() : m_images(&cd::programImages()) {}

bool RealFileSystem::isFile(const QString& path) const {
    if (const auto place = m_images->placeOf(path)) return place->tree && place->tree->isFile(place->inside);
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RealFileSystem::isDir(const QString& path) const {
    if (const auto place = m_images->placeOf(path)) return place->tree && place->tree->isDir(place->inside);
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<QStringList> RealFileSystem::entries(const QString& dir) const {
    if (const auto place = m_images->placeOf(dir)) {
        if (!place->tree) return std::nullopt;
        return place->tree->names(place->inside);
    }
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
    if (const auto place = m_images->placeOf(path)) {
        // The image's own real path, then the names as on the disc.
        const std::optional<QString> inside = place->tree ? place->tree->discPath(place->inside) : std::nullopt;
        if (!inside || place->image == path) return inside ? realPathOnDisk(place->image) : std::nullopt;
        const std::optional<QString> image = realPathOnDisk(place->image);
        if (!image) return std::nullopt;
        return *image + QLatin1Char('/') + *inside;
    }
    return realPathOnDisk(path);
}

std::optional<QString> RealFileSystem::realPathOnDisk(const QString& path) {
    char* resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!resolved) return std::nullopt;
    const QString real = QFile::decodeName(resolved);
    ::free(resolved);
    return real;
}

}  // namespace platform

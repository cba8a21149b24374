// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/RealFileSystem.h"

#include "services/DiscImages.h"
#include "services/DiscNames.h"

#include <QByteArray>
#include <QFile>

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

namespace platform {

// Plain POSIX calls: these run on every file lookup, several times per timer tick, and
// do not cache (a CD can be swapped at any moment), but for the names of a folder that a
// case-blind look-up searches: a miss on one drive searches its ZIPDAT or JPG folder of
// thousands of names, so the names are kept with the folder's identity and modification
// time, and read again when one of them differs (one stat instead of a listing).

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

namespace {

constexpr qsizetype MaxFoldersKept = 64;
constexpr std::int64_t SettledNs = 2'000'000'000;

std::optional<QStringList> readNames(const QString& dir) {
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

}  // namespace

std::optional<QStringList> RealFileSystem::entries(const QString& dir) const {
    if (const auto place = m_images->placeOf(dir)) {
        if (!place->tree) return std::nullopt;
        return place->tree->names(place->inside);
    }
    return readNames(dir);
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

std::optional<QStringList> RealFileSystem::entriesNamed(const QString& dir, const QString& wanted) const {
    // An image's listing is in memory already.
    if (m_images->placeOf(dir)) return FileSystem::entriesNamed(dir, wanted);
    const QByteArray local = QFile::encodeName(dir);
    struct stat st {};
    if (::stat(local.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    const FolderStamp stamp{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino),
                            std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                            std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
    const QString key = discNameKey(wanted);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto known = m_folders.constFind(dir);
        if (known != m_folders.constEnd() && known->stamp == stamp) return known->byKey.value(key);
    }
    // Read outside the lock, so that other threads' look-ups go on meanwhile.
    const std::optional<QStringList> names = readNames(dir);
    if (!names) return std::nullopt;
    Folder folder{stamp, {}};
    folder.byKey.reserve(names->size());
    for (const QString& name : *names) {
        const QString own = discNameKey(name);
        folder.byKey[own].append(name);
        const QString bare = withoutIsoVersion(name);
        if (bare.size() != name.size()) {
            const QString bareKey = discNameKey(bare);
            if (bareKey != own) folder.byKey[bareKey].append(name);
        }
    }
    const QStringList matching = folder.byKey.value(key);
    // A folder changed within the file system's timestamp granularity (a few ms on most)
    // could change again without a new time: kept only once its time lies well behind.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec - stamp.modifiedNs < SettledNs ||
        std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec - stamp.changedNs < SettledNs)
        return matching;
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A bound on what is kept: the collection's folders are few (ZIPDAT, JPG, an item's).
    if (m_folders.size() >= MaxFoldersKept && !m_folders.contains(dir)) m_folders.clear();
    m_folders.insert(dir, std::move(folder));
    return matching;
}

}  // namespace platform

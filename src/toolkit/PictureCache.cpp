// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/PictureCache.h"

#include "services/DiscImages.h"
#include "toolkit/PictureLoader.h"

#include <QFile>
#include <QThreadPool>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <latch>
#include <memory>
#include <cstdlib>

namespace platform {

// Turns a path into a file identity, and keeps decoded pictures under keys made from that identity
// and the shown size. A lookup stats the file afresh, builds the key, searches the index and
// decodes only on a miss. The list holds the entries in order of use and the index points into it,
// so both change together with the byte total under one mutex. Bulk loading shares a list of files
// between pool threads and the caller, each file going through the single-file prefetch.
std::optional<FileIdentity> fileIdentity(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    if (const auto place = cd::programImages().placeOf(path)) {
        // Inside an image: the file's place in it, and the image as it is now.
        const cd::ImageEntry* entry = place->tree ? place->tree->find(place->inside) : nullptr;
        if (!entry || entry->directory) return std::nullopt;
        FileIdentity id;
        id.realPath = place->image + QLatin1Char('/') + entry->path;
        // The device stays 0 here; the sector takes the place of the inode, and the hash of the
        // image's version takes that of the modification time, so a changed version gives other
        // keys to the files inside.
        id.inode = entry->sector;
        id.size = std::int64_t(entry->size);
        id.modifiedNs = std::int64_t(qHash(cd::programImages().versionOf(place->image)));
        return id;
    }
    const QByteArray local = QFile::encodeName(path);
    char resolved[PATH_MAX];
    if (!::realpath(local.constData(), resolved)) return std::nullopt;
    // The stat is made on the resolved path, so links to one file share an entry; directories and
    // devices are refused.
    struct stat st {};
    if (::stat(resolved, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    FileIdentity id;
    id.realPath = QFile::decodeName(resolved);
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    id.size = static_cast<std::int64_t>(st.st_size);
    id.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

PictureCache::PictureCache(std::int64_t budgetBytes) : m_budget(budgetBytes) {}

std::string PictureCache::keyOf(const FileIdentity& id, QSize shown) {
    std::string key = id.realPath.toStdString();
    // A path cannot contain a zero byte, so the path and the numbers after it cannot run together.
    key += '\0';
    key += std::to_string(id.device) + ':' + std::to_string(id.inode) + ':' + std::to_string(id.size) + ':' +
           std::to_string(id.modifiedNs) + ':' + std::to_string(shown.width()) + 'x' + std::to_string(shown.height());
    return key;
}

// A null picture still takes a slot; it costs a little so that a folder of broken files
// cannot grow the bookkeeping without bound.
std::int64_t PictureCache::costOf(const QImage& image) { return image.isNull() ? 256 : image.sizeInBytes(); }

std::optional<QImage> PictureCache::find(const std::string& key) {
    std::lock_guard lock(m_mutex);
    const auto it = m_index.find(key);
    if (it == m_index.end()) return std::nullopt;
    // Splicing moves the node without invalidating iterators, so the index needs no update.
    m_lru.splice(m_lru.begin(), m_lru, it->second);
    return it->second->image;
}

void PictureCache::insert(const std::string& key, const QImage& image) {
    const std::int64_t cost = costOf(image);
    std::lock_guard lock(m_mutex);
    if (cost > m_budget) return;  // would push everything else out and still not fit
    // Two threads can miss on the same key and both decode it; the later insert replaces the
    // earlier entry, so its cost is not counted twice.
    if (const auto it = m_index.find(key); it != m_index.end()) {
        m_used -= it->second->cost;
        m_lru.erase(it->second);
        m_index.erase(it);
    }
    m_lru.push_front({key, image, cost});
    m_index.emplace(key, m_lru.begin());
    m_used += cost;
    // With a budget of 100, 90 used and a new cost of 30, entries leave from the back until at
    // least 20 is freed. The new entry is at the front and fits by itself, so it stays.
    while (m_used > m_budget && !m_lru.empty()) {
        m_used -= m_lru.back().cost;
        // The key is read from the list node, so the index entry must go before the node does.
        m_index.erase(m_lru.back().key);
        m_lru.pop_back();
    }
}

QImage PictureCache::picture(const QString& path, QSize shown) {
    const std::optional<FileIdentity> id = fileIdentity(path);
    if (!id) return {};
    const std::string key = keyOf(*id, shown);
    // A hit may hold a null image: the optional tells a file known to be unreadable from one not
    // yet tried.
    if (std::optional<QImage> hit = find(key)) return *hit;
    const QImage image = loadPicture(id->realPath, shown);
    insert(key, image);
    return image;
}

void PictureCache::prefetch(const QString& path, QSize shown) {
    const std::optional<FileIdentity> id = fileIdentity(path);
    if (!id) return;
    const std::string key = keyOf(*id, shown);
    {
        // The lock must end before insert, which takes the same non-recursive mutex. Counting
        // instead of calling find leaves the order of use alone.
        std::lock_guard lock(m_mutex);
        if (m_index.count(key)) return;
    }
    insert(key, loadPicture(id->realPath, shown));
}

void PictureCache::prefetchAll(const QStringList& paths, QSize shown) {
    QStringList missing;
    for (const QString& path : paths)
        if (!path.isEmpty() && !missing.contains(path) && !contains(path, shown)) missing.append(path);
    if (missing.isEmpty()) return;
    // The pool's threads and this one take the files one after the other; the state they
    // share lives as long as the last of them needs it.
    struct Shared {
        QStringList files;
        QSize shown;
        std::atomic<qsizetype> next{0};
        // Counts files, not threads, so a helper that the pool starts late or not at all does not
        // hold up the wait.
        std::latch done;
        explicit Shared(QStringList f, QSize s) : files(std::move(f)), shown(s), done(files.size()) {}
    };
    auto shared = std::make_shared<Shared>(std::move(missing), shown);
    auto work = [this, shared] {
        // The atomic increment hands out each index once; a helper that comes too late gets one
        // past the end and leaves without touching the cache.
        for (qsizetype i = shared->next++; i < shared->files.size(); i = shared->next++) {
            prefetch(shared->files[i], shared->shown);
            shared->done.count_down();
        }
    };
    QThreadPool* pool = QThreadPool::globalInstance();
    // The caller takes files too, hence one helper fewer: 5 files and 8 pool threads give 4
    // helpers, 1 file gives none.
    const qsizetype helpers = std::min<qsizetype>(shared->files.size() - 1, pool->maxThreadCount());
    for (qsizetype i = 0; i < helpers; ++i) pool->start(work);
    work();
    shared->done.wait();
}

bool PictureCache::contains(const QString& path, QSize shown) const {
    const std::optional<FileIdentity> id = fileIdentity(path);
    if (!id) return false;
    std::lock_guard lock(m_mutex);
    return m_index.count(keyOf(*id, shown)) > 0;
}

std::int64_t PictureCache::bytesUsed() const {
    std::lock_guard lock(m_mutex);
    return m_used;
}

int PictureCache::count() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_lru.size());
}

void PictureCache::clear() {
    std::lock_guard lock(m_mutex);
    m_lru.clear();
    m_index.clear();
    m_used = 0;
}

}  // namespace platform

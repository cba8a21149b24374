// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Decoded pictures kept for the next time they are shown. A picture is found again only
// while its file is the same file with the same contents: the key is the file's real
// path (links resolved), its device and inode, size and modification time, and the size
// it was decoded at. A changed file, or another disc in the drive, gives another key and
// is decoded anew; the stale entry ages out.
//
// Bounded by the bytes of the decoded images, least recently used first out. Safe to use
// from several threads (a worker may decode ahead into it): the lock is held only for
// the bookkeeping, never while a file is read or decoded, so no caller ever waits for
// another's decoding.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace platform {

// What makes a file the same file with the same contents.
struct FileIdentity {
    QString realPath;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
};
// nullopt when the file does not exist or cannot be looked at.
std::optional<FileIdentity> fileIdentity(const QString& path);

class PictureCache {
public:
    static constexpr std::int64_t DefaultBudgetBytes = 64 * 1024 * 1024;

    explicit PictureCache(std::int64_t budgetBytes = DefaultBudgetBytes);

    // The picture of the file at path decoded at the shown size (platform::loadPicture):
    // from the cache while the file is unchanged, else decoded now and kept. Null for a
    // missing, damaged or truncated file (kept too, so a damaged file is not read on
    // every page; a repaired one has another identity).
    QImage picture(const QString& path, QSize shown);
    // Decodes into the cache unless it holds the picture already (the worker's call).
    void prefetch(const QString& path, QSize shown);
    // The same for several files at once, side by side on Qt's thread pool and the calling
    // thread; returns when all are in the cache. Empty paths are left out.
    void prefetchAll(const QStringList& paths, QSize shown);
    // Whether the cache holds the file's picture as the file is now.
    bool contains(const QString& path, QSize shown) const;

    std::int64_t budgetBytes() const { return m_budget; }
    std::int64_t bytesUsed() const;
    int count() const;
    void clear();

private:
    struct Entry {
        std::string key;
        QImage image;
        std::int64_t cost = 0;
    };
    static std::string keyOf(const FileIdentity& id, QSize shown);
    static std::int64_t costOf(const QImage& image);
    std::optional<QImage> find(const std::string& key);
    void insert(const std::string& key, const QImage& image);

    const std::int64_t m_budget;
    mutable std::mutex m_mutex;
    std::list<Entry> m_lru;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_index;
    std::int64_t m_used = 0;
};

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/DiscImageTree.h"

#include <algorithm>

namespace cd {

namespace {

// Indexes a disc listing once, in the constructor, into two hash tables keyed by folded path: one
// gives an entry's position in the listing, the other the names inside a folder. The lookups fold
// their argument in the same way before asking the tables, so both sides must keep using one
// folding. Nothing is changed after construction. File contents are not held here; they are read
// on request through the listing's layout.
QString folded(const QString& path) { return foldedDiscPath(path); }

}  // namespace

DiscImageTree::DiscImageTree(DiscImageListing listing) : m_listing(std::move(listing)) {
    std::vector<qsizetype> order(m_listing.entries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = qsizetype(i);
    // Sorted first, so that of two spellings of one name the first in sorted order wins
    // whatever the order on the disc.
    std::sort(order.begin(), order.end(),
              [&](qsizetype a, qsizetype b) { return m_listing.entries[a].path < m_listing.entries[b].path; });
    m_byFoldedPath.reserve(qsizetype(order.size()));
    m_namesInFolder.insert(QString(), {});
    for (const qsizetype i : order) {
        const ImageEntry& e = m_listing.entries[size_t(i)];
        const QString key = folded(e.path);
        if (!m_byFoldedPath.contains(key)) m_byFoldedPath.insert(key, i);
        const qsizetype slash = e.path.lastIndexOf(QLatin1Char('/'));
        // For "ZIPDAT/000/A.ZIP" the last slash is at 10, so "A.ZIP" goes under the folded
        // "ZIPDAT/000". An entry in the root has no slash (-1); the maximum turns that into 0,
        // which gives the root's empty key.
        m_namesInFolder[foldedDiscPath(QStringView(e.path).left(std::max<qsizetype>(slash, 0)))].append(
            e.path.mid(slash + 1));
        // Without the check, a second spelling of a folder would wipe the names already gathered
        // under the first.
        if (e.directory && !m_namesInFolder.contains(key)) m_namesInFolder.insert(key, {});
    }
}

const ImageEntry* DiscImageTree::find(const QString& inside) const {
    const auto it = m_byFoldedPath.constFind(folded(inside));
    // The pointer leads into this tree's own listing, so it is good only while the tree lives.
    return it == m_byFoldedPath.cend() ? nullptr : &m_listing.entries[size_t(*it)];
}

bool DiscImageTree::isFile(const QString& inside) const {
    const ImageEntry* e = find(inside);
    return e && !e->directory;
}

bool DiscImageTree::isDir(const QString& inside) const {
    if (folded(inside).isEmpty()) return true;
    const ImageEntry* e = find(inside);
    return e && e->directory;
}

std::optional<QStringList> DiscImageTree::names(const QString& inside) const {
    if (!isDir(inside)) return std::nullopt;
    return m_namesInFolder.value(folded(inside));
}

std::optional<QString> DiscImageTree::discPath(const QString& inside) const {
    if (folded(inside).isEmpty()) return QString();
    const ImageEntry* e = find(inside);
    if (!e) return std::nullopt;
    return e->path;
}

std::optional<QByteArray> DiscImageTree::read(const ImageEntry& file, qint64 maxBytes) const {
    if (qint64(file.size) > maxBytes) return std::nullopt;
    return readStart(file, qint64(file.size));
}

std::optional<QByteArray> DiscImageTree::readStart(const ImageEntry& file, qint64 wanted) const {
    return readImageFile(m_listing.layout, file, wanted);
}

}  // namespace cd

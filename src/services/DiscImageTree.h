// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A CD image's listing (model/cd/DiscImageListing.h) as a tree to look paths up in, and
// the bytes of its files read from where the listing says they lie.

#include "model/cd/DiscImageListing.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace cd {

class DiscImageTree {
public:
    explicit DiscImageTree(DiscImageListing listing);

    // The entry at a path below the root ("ZIPDAT/000/000.zip", "/" or "\" separated),
    // each name matched as foldedDiscName (model/cd/DiscImageListing.h) says; of several spellings the first in sorted
    // order. nullptr when there is none. The root itself is a folder with no entry.
    const ImageEntry* find(const QString& inside) const;
    bool isFile(const QString& inside) const;
    bool isDir(const QString& inside) const;
    // The names in a folder as on the disc; nullopt when it is none.
    std::optional<QStringList> names(const QString& inside) const;
    // The path as on the disc ("zipdat/000/000.zip" -> "ZIPDAT/000/000.ZIP;1").
    std::optional<QString> discPath(const QString& inside) const;

    // The file's bytes; nullopt when it holds more than maxBytes, or when the data file
    // cannot be read as the listing says (moved, replaced by a shorter one).
    std::optional<QByteArray> read(const ImageEntry& file, qint64 maxBytes) const;
    // Its first bytes, as many as it has up to `bytes`.
    std::optional<QByteArray> readStart(const ImageEntry& file, qint64 bytes) const;

    const SectorLayout& layout() const { return m_listing.layout; }
    const DiscImageListing& listing() const { return m_listing; }

private:
    DiscImageListing m_listing;
    QHash<QString, qsizetype> m_byFoldedPath;     // into m_listing.entries
    QHash<QString, QStringList> m_namesInFolder;  // folded folder path -> names as on the disc
};

}  // namespace cd

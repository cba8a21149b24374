// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The CD images that stand for drives, each with the tree of its files as the image
// reader listed it. A path below an image's own path ("/home/u/CD1.iso/ZIPDAT/000/000.zip")
// names a file inside the image; the file system, the picture loader and the program
// start look such paths up here.
//
// Shared by the user-interface thread (the CD checks) and the worker that decodes
// screenshots ahead: a tree, once made, does not change, and is handed out as a shared
// pointer under a lock.

#include "services/DiscImageTree.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace cd {

class DiscImages {
public:
    // How a listing is had: the isolated image reader in the program, anything in tests.
    using Reader = std::function<DiscImageListing(const QString& image)>;
    explicit DiscImages(Reader reader);

    // Brings what is known of the image (an absolute path) up to date with the file as it
    // is now: listed again when it was replaced or changed, dropped when it is gone. A
    // damaged image is told once on stderr, with the reader's message; it then holds no
    // files until it changes again. True when the image holds a readable disc now.
    bool check(const QString& image);

    struct Place {
        std::shared_ptr<const DiscImageTree> tree;
        QString image;   // the image's path
        QString inside;  // the rest of the path, "" for the image's root
    };
    // The image a path lies in or names (the image itself is the disc's root folder);
    // nullopt for a path outside every image that was checked.
    std::optional<Place> placeOf(const QString& path) const;

    // What changes when the image's contents change: its file's identity and that of its
    // data file, for keys of caches (the decoded screenshots).
    QString versionOf(const QString& image) const;

private:
    struct Known {
        QString identity;                           // of the image and its data file when listed
        std::shared_ptr<const DiscImageTree> tree;  // null while damaged
    };
    static QString identityOf(const QString& image, const QString& dataFile);

    Reader m_reader;
    mutable std::mutex m_lock;
    QHash<QString, Known> m_images;
};

// The program's images, read by the isolated image reader: one set per process, which
// the real file system, the picture loader and the program start share.
DiscImages& programImages();

}  // namespace cd

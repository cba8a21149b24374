// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"

#include <QHash>

#include <cstdint>
#include <mutex>

namespace cd {
class DiscImages;
}

namespace platform {

// The machine's files, and the files inside the CD images that stand for drives: a path
// below an image's path ("/home/u/CD1.iso/ZIPDAT/000/000.zip") is answered from the
// image's listing, the image itself is the disc's root folder.
class RealFileSystem final : public FileSystem {
public:
    RealFileSystem();  // with the program's images
    explicit RealFileSystem(const cd::DiscImages& images) : m_images(&images) {}

    bool isFile(const QString& path) const override;
    bool isDir(const QString& path) const override;
    std::optional<QStringList> entries(const QString& dir) const override;
    std::optional<QString> realPath(const QString& path) const override;
    // From the folder's names as last read while the folder is unchanged (see the .cpp).
    std::optional<QStringList> entriesNamed(const QString& dir, const QString& wanted) const override;

private:
    static std::optional<QString> realPathOnDisk(const QString& path);

    // What tells that a folder's names may have changed: a name added, removed or renamed
    // changes its modification time; another disc or mount is another device or inode.
    struct FolderStamp {
        std::uint64_t device = 0, inode = 0;
        std::int64_t modifiedNs = 0, changedNs = 0;
        bool operator==(const FolderStamp&) const = default;
    };
    // A folder's names under their keys (discNameKey), as read at `stamp`.
    struct Folder {
        FolderStamp stamp;
        QHash<QString, QStringList> byKey;
    };

    const cd::DiscImages* m_images;
    mutable std::mutex m_mutex;
    mutable QHash<QString, Folder> m_folders;
};

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"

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

private:
    static std::optional<QString> realPathOnDisk(const QString& path);

    const cd::DiscImages* m_images;
};

}  // namespace platform

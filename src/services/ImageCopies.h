// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Files inside a CD image that another program is to open (an item's archive, info file
// or shortcut, the DLL pack, the tool's setup with its folder, its help file) exist only
// in the image; the other program needs a real file. Such a file is copied out on demand
// into a private folder of the user's cache ($XDG_CACHE_HOME/korvalis/, mode 0700),
// under its name on the disc, read-only, and reused while the image is unchanged. A copy
// is never removed while the program runs, since the program it was given to may still
// read it; the copies of earlier runs are cut down to a budget at the next start.

#include "services/DiscImages.h"

#include <QString>

#include <optional>

namespace cd {

class ImageCopies {
public:
    static constexpr qint64 DefaultBudgetBytes = qint64(2) << 30;

    // cacheRoot: the folder of the copies ($XDG_CACHE_HOME/korvalis, else ~/.cache/korvalis).
    ImageCopies(DiscImages& images, QString cacheRoot = defaultCacheRoot());

    static QString defaultCacheRoot();

    // A real path for `path`: the path itself when it lies in no image, else the path of
    // its copy, made now unless one of the image as it is now exists. With withFolder
    // the other files of its folder (and the folders below) are copied too, as a setup
    // program reads its parts from beside itself. nullopt when the file is not in the
    // image or the copy cannot be made.
    std::optional<QString> realFile(const QString& path, bool withFolder = false);

    // Removes the copies of earlier runs, oldest first, until they take no more than
    // budgetBytes. Run at the start, before any copy of this run is made.
    void trimEarlierCopies(qint64 budgetBytes = DefaultBudgetBytes);

private:
    std::optional<QString> copyOut(const DiscImageTree& tree, const QString& folder, const ImageEntry& file);

    DiscImages& m_images;
    QString m_root;
};

// The program's copies of its images (programImages()).
ImageCopies& programImageCopies();

}  // namespace cd

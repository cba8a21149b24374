// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/visualindex/PagePictures.h"

#include "model/catalog/ItemPaths.h"
#include "services/cd/CdLookup.h"

namespace visualindex {

// Members are built in declaration order, so m_cache, which needs no entry here, exists before
// m_prefetch takes a reference to it. The file system is kept by reference too and must outlive
// this object.
PagePictures::PagePictures(const platform::FileSystem& fileSystem, QImage placeholder)
    : m_fileSystem(fileSystem), m_prefetch(m_cache, fileSystem), m_placeholder(std::move(placeholder)) {}

QString PagePictures::screenshotPath(shell::AppState& state, const QString& itemNumber) const {
    // The || stops at the first hit, so a picture found in the shared picture directory is not
    // overwritten in the state by a second search.
    const bool found =
        cd::DateiAufCdSuchen(state, m_fileSystem,
                             catalog::itemPath(itemNumber, catalog::ItemFile::PictureDirScreenshot)) ||
        cd::DateiAufCdSuchen(state, m_fileSystem, catalog::itemPath(itemNumber, catalog::ItemFile::Screenshot));
    // GefundenerPfad is read only after a hit; a miss gives an empty path, which picture() turns
    // into the placeholder.
    return found ? state.GefundenerPfad : QString();
}

void PagePictures::decodeAll(const QStringList& screenshots, QSize decodeSize) {
    m_cache.prefetchAll(screenshots, decodeSize);
}

QImage PagePictures::picture(const QString& screenshot, QSize decodeSize) {
    const QImage shot = screenshot.isEmpty() ? QImage() : m_cache.picture(screenshot, decodeSize);
    return shot.isNull() ? m_placeholder : shot;
}

void PagePictures::prefetch(const shell::AppState& state, const QStringList& itemNumbers, QSize decodeSize) {
    // An empty list, as below the last page, leaves a request still waiting in place instead of
    // replacing it with nothing.
    if (!itemNumbers.isEmpty()) m_prefetch.request(state.CdLaufwerk1, state.CdLaufwerk2, itemNumbers, decodeSize);
}

}  // namespace visualindex

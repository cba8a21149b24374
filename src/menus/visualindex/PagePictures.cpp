// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/visualindex/PagePictures.h"

#include "model/catalog/ItemPaths.h"
#include "services/cd/CdLookup.h"

namespace visualindex {

PagePictures::PagePictures(const platform::FileSystem& fileSystem, QImage placeholder)
    : m_fileSystem(fileSystem), m_prefetch(m_cache, fileSystem), m_placeholder(std::move(placeholder)) {}

QImage PagePictures::picture(shell::AppState& state, const QString& itemNumber, QSize decodeSize) {
    const bool found =
        cd::DateiAufCdSuchen(state, m_fileSystem,
                             catalog::itemPath(itemNumber, catalog::ItemFile::PictureDirScreenshot)) ||
        cd::DateiAufCdSuchen(state, m_fileSystem, catalog::itemPath(itemNumber, catalog::ItemFile::Screenshot));
    const QImage shot = found ? m_cache.picture(state.GefundenerPfad, decodeSize) : QImage();
    return shot.isNull() ? m_placeholder : shot;
}

void PagePictures::prefetch(const shell::AppState& state, const QStringList& itemNumbers, QSize decodeSize) {
    if (!itemNumbers.isEmpty()) m_prefetch.request(state.CdLaufwerk1, state.CdLaufwerk2, itemNumbers, decodeSize);
}

}  // namespace visualindex

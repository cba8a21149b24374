// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "menus/visualindex/ScreenshotPrefetch.h"
#include "model/state/AppState.h"
#include "services/Services.h"
#include "toolkit/PictureCache.h"

#include <QImage>
#include <QSize>
#include <QStringList>

namespace visualindex {

// The pictures the visual index's frames show: each item's screenshot, found on the CD
// drives and decoded at the frames' size through a bounded cache, the placeholder for an
// item without one, and the next page's screenshots decoded ahead on a worker thread.
class PagePictures {
public:
    PagePictures(const platform::FileSystem& fileSystem, QImage placeholder);

    // The item's screenshot on the drives (JPG\ first), empty when there is none. The
    // look-up is the menus' own (it sets GefundenerPfad and GefundenesLaufwerk).
    QString screenshotPath(shell::AppState& state, const QString& itemNumber) const;
    // Decodes those of the screenshots not in the cache yet side by side; returns when all
    // are in it. Empty paths are left out.
    void decodeAll(const QStringList& screenshots, QSize decodeSize);
    // The screenshot as a frame shows it, else the placeholder, also for a file that cannot
    // be read or decoded.
    QImage picture(const QString& screenshot, QSize decodeSize);
    // Decodes the items' screenshots ahead; a new request replaces one still waiting.
    void prefetch(const shell::AppState& state, const QStringList& itemNumbers, QSize decodeSize);

    platform::PictureCache& cache() { return m_cache; }
    ScreenshotPrefetch& prefetcher() { return m_prefetch; }

private:
    const platform::FileSystem& m_fileSystem;
    platform::PictureCache m_cache;
    ScreenshotPrefetch m_prefetch;  // after the cache it fills, so it stops first
    QImage m_placeholder;
};

}  // namespace visualindex

// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/visualindex/ScreenshotPrefetch.h"

#include "model/catalog/ItemPaths.h"
#include "services/cd/FileOnDrive.h"

namespace visualindex {

// Takes the drives as plain strings and returns the hit instead of writing it to AppState, so the
// worker can search while the form goes on using that state.
QString screenshotOnDrives(const platform::FileSystem& fileSystem, const QString& drive1, const QString& drive2,
                           const QString& itemNumber) {
    using catalog::ItemFile;
    // The file kind is the outer loop: a picture directory hit on the second drive wins over the
    // item's own file on the first. An empty drive is skipped.
    for (const ItemFile file : {ItemFile::PictureDirScreenshot, ItemFile::Screenshot})
        for (const QString& drive : {drive1, drive2})
            if (!drive.isEmpty())
                if (const auto hit = cd::findFileOnDrive(fileSystem, drive, catalog::itemPath(itemNumber, file)))
                    return *hit;
    return {};
}

ScreenshotPrefetch::ScreenshotPrefetch(platform::PictureCache& cache, const platform::FileSystem& fileSystem)
    : m_cache(cache), m_fileSystem(fileSystem) {}

ScreenshotPrefetch::~ScreenshotPrefetch() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep.
        m_stop = true;
    }
    m_wake.notify_all();
    // Not joinable when no request was ever made. Otherwise this waits for the item being decoded;
    // the remaining ones are dropped.
    if (m_worker.joinable()) m_worker.join();
}

void ScreenshotPrefetch::request(const QString& drive1, const QString& drive2, const QStringList& itemNumbers,
                                 QSize shown) {
    {
        std::lock_guard lock(m_mutex);
        m_pending = {drive1, drive2, itemNumbers, shown};
        m_hasPending = true;
        // The new thread blocks on m_mutex until this scope ends and then finds the job already
        // stored, so the first request cannot be lost.
        if (!m_worker.joinable()) m_worker = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

void ScreenshotPrefetch::waitIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return (!m_hasPending && !m_busy) || m_stop; });
}

void ScreenshotPrefetch::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_hasPending || m_stop; });
        if (m_stop) break;
        const Job job = std::move(m_pending);
        m_hasPending = false;
        // Set in the same lock hold that clears m_hasPending; otherwise waitIdle() could see
        // neither flag and return while the job is still to be done.
        m_busy = true;
        // Searching and decoding run unlocked, so request() is not held up by a slow drive.
        lock.unlock();
        for (const QString& item : job.items) {
            {
                std::lock_guard check(m_mutex);
                // Tested before each item: if a request arrives during the third of seven, the
                // third is finished and the last four are dropped.
                if (m_hasPending || m_stop) break;  // a newer page was asked for
            }
            const QString path = screenshotOnDrives(m_fileSystem, job.drive1, job.drive2, item);
            if (!path.isEmpty()) m_cache.prefetch(path, job.shown);
        }
        lock.lock();
        m_busy = false;
        // With another job pending the worker is not idle yet; the wait at the top of the loop
        // returns at once and takes that job.
        if (!m_hasPending) m_idle.notify_all();
    }
    m_busy = false;
    m_idle.notify_all();
}

}  // namespace visualindex

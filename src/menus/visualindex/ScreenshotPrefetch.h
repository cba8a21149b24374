// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Decodes the screenshots of the page below the one shown ahead of time, on a worker
// thread, into the picture cache, so that the next scroll finds them decoded. The worker
// makes QImages only. A new request replaces what is still waiting; the page build never
// waits for the worker (a picture the worker has not finished yet is decoded by the
// build itself).

#include "toolkit/PictureCache.h"
#include "services/Services.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace visualindex {

// The file an item's screenshot is shown from, looked up as the page does: "\JPG\" + L +
// ".jpg" on the first drive, then the second; else the item's own "\ZIPDAT\L\L.jpg" on
// the first, then the second. Empty when there is none.
QString screenshotOnDrives(const platform::FileSystem& fileSystem, const QString& drive1, const QString& drive2,
                           const QString& itemNumber);

class ScreenshotPrefetch {
public:
    ScreenshotPrefetch(platform::PictureCache& cache, const platform::FileSystem& fileSystem);
    ~ScreenshotPrefetch();
    ScreenshotPrefetch(const ScreenshotPrefetch&) = delete;
    ScreenshotPrefetch& operator=(const ScreenshotPrefetch&) = delete;

    // The items' screenshots on these drives, decoded at the shown size.
    void request(const QString& drive1, const QString& drive2, const QStringList& itemNumbers, QSize shown);
    // Waits until the worker has nothing left to do (for tests and benchmarks).
    void waitIdle();

private:
    struct Job {
        QString drive1, drive2;
        QStringList items;
        QSize shown;
    };
    void run();

    platform::PictureCache& m_cache;
    const platform::FileSystem& m_fileSystem;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    Job m_pending;
    bool m_hasPending = false;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_worker;  // started on the first request
};

}  // namespace visualindex

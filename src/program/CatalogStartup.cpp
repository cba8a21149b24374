// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/CatalogStartup.h"

#include "model/catalog/CatalogLocation.h"
#include "services/cd/FileOnDrive.h"
#include "services/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <malloc.h>
#include <memory>
#include <utility>
#include <vector>

namespace shell {

namespace {

// While a menu waits for the catalog: the clicks, keys and moves the user gives a window
// are held and handed to it, in their order, once the catalog is there, so that no menu is
// entered twice meanwhile and what is typed ahead arrives. Everything else runs, the
// window manager's close among it, which asks the exit question at once (a loop that
// excluded user input would hold the close back too: Qt counts it as input on X11). A box
// opened meanwhile takes its answers; Qt keeps them from the windows behind it.
class HeldInput final : public QObject {
public:
    HeldInput() { QCoreApplication::instance()->installEventFilter(this); }
    ~HeldInput() override {
        QCoreApplication::instance()->removeEventFilter(this);
        for (Held& h : m_held)
            if (h.window) QCoreApplication::postEvent(h.window, h.event.release());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWindowType() || !event->spontaneous() || QGuiApplication::modalWindow()) return false;
        if (!event->isInputEvent() && event->type() != QEvent::Leave) return false;
        m_held.push_back({QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone())});
        return true;
    }

private:
    struct Held {
        QPointer<QObject> window;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Held> m_held;
};

// The catalog in the root of a CD image that stands for drive 1 or 2; the reader process
// reads it from the image.
std::optional<QString> catalogInAnImage(const platform::Platform& platform, const QStringList& cdRoots) {
    for (qsizetype i = 0; i < cdRoots.size() && i < 2; ++i)
        if (QFileInfo(cdRoots[i]).isFile())
            if (auto found = cd::findFileOnDrive(platform.fileSystem, cdRoots[i], catalog::catalogFileName()))
                return found;
    return std::nullopt;
}

}  // namespace

CatalogStartup::CatalogStartup(const QString& explicitFile, platform::Platform& platform, Loader load, Start start) {
    const QStringList cdRoots = platform.drives.cdRoots();
    QString path = catalog::findCatalogFile(explicitFile, QDir::currentPath(), cdRoots);
    if (explicitFile.isEmpty() && !QFileInfo(path).isFile()) path = catalogInAnImage(platform, cdRoots).value_or(path);
    if (explicitFile.isEmpty() && !platform.fileSystem.isFile(path)) {
        // Found nowhere: the message names every place searched. A given file that is
        // missing or unreadable: the loader names it and says why.
        load = [message = catalog::catalogNotFoundMessage(QDir::currentPath(), cdRoots)](const QString&) {
            return catalog::LoadResult{false, {}, message};
        };
    }
    auto done = std::make_shared<std::promise<void>>();
    m_done = done->get_future().share();
    m_start = [this, path, load = std::move(load), done] {
        m_worker = std::thread([this, path, load, done] {
            loadAndPrepare(path, load);
            done->set_value();
            // Queued: `loaded` reaches the user-interface thread's event loop, whichever is running.
            QMetaObject::invokeMethod(
                this, [this] { Q_EMIT loaded(); }, Qt::QueuedConnection);
        });
    };
    if (start == Start::Now) startLoading();
}

void CatalogStartup::startLoading() {
    if (m_start) std::exchange(m_start, {})();
}

CatalogStartup::~CatalogStartup() {
    if (m_worker.joinable()) m_worker.join();
}

void CatalogStartup::loadAndPrepare(const QString& path, const Loader& load) {
    try {
        catalog::LoadResult loaded = load(path);
        if (loaded.ok)
            m_catalog = std::move(loaded.catalog);
        else
            m_problem = loaded.error;
    } catch (const std::exception& e) {
        m_catalog = catalog::Catalog();
        m_problem = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(e.what()));
    }
    m_engine = std::make_unique<catalog::QueryEngine>(m_catalog);
    // The menus' orders now, so that no menu builds them on the user-interface thread.
    m_engine->prepareStandardOrders();
    // What the orders freed on the way stays with this thread's malloc arena, pages and all,
    // until the arena is told to give it back: tens of MB at 500,000 rows.
    ::malloc_trim(0);
}

bool CatalogStartup::isLoaded() const { return m_done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

void CatalogStartup::waitUntilLoaded() {
    startLoading();
    m_done.wait();
}

bool CatalogStartup::waitForCatalog() {
    startLoading();
    if (isLoaded()) return true;
    if (!QCoreApplication::instance()) {
        waitUntilLoaded();
        return true;
    }
    const bool withCursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (withCursor) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    {
        // `loaded` is queued after the worker is done, so it cannot slip past this loop;
        // the loop also ends when the program is leaving.
        HeldInput held;
        QEventLoop loop;
        connect(this, &CatalogStartup::loaded, &loop, &QEventLoop::quit);
        if (!QCoreApplication::closingDown()) loop.exec();
    }
    if (withCursor) QGuiApplication::restoreOverrideCursor();
    return isLoaded();
}

catalog::QueryResult CatalogStartup::WaitingQueries::run(const QString& sql) {
    if (!m_startup.waitForCatalog()) return {true, {}, {}};  // leaving: nothing to show
    m_startup.waitUntilLoaded();                             // orders the worker's writes before our reads
    return m_startup.m_engine->run(sql);
}

catalog::SharedQueryResult CatalogStartup::WaitingQueries::runShared(const QString& sql) {
    if (!m_startup.waitForCatalog()) return {true, std::make_shared<const std::vector<int>>(), {}};
    m_startup.waitUntilLoaded();
    return m_startup.m_engine->runShared(sql);
}

const QString& CatalogStartup::problem() {
    waitUntilLoaded();
    return m_problem;
}

void CatalogStartup::reportProblem(platform::MessageBoxes& boxes) {
    if (problem().isEmpty() || m_reported) return;
    m_reported = true;
    platform::logLine(m_problem);
    constexpr int OkWithStopIcon = 16;
    boxes.show(m_problem, OkWithStopIcon, QStringLiteral("Korvalis"));
}

void CatalogStartup::reportProblemWhenLoaded(platform::MessageBoxes& boxes) {
    if (isLoaded()) {
        reportProblem(boxes);
        return;
    }
    connect(
        this, &CatalogStartup::loaded, this, [this, &boxes] { reportProblem(boxes); }, Qt::SingleShotConnection);
}

}  // namespace shell

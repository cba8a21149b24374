// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/Catalog.h"
#include "model/catalog/IsolatedLoader.h"
#include "model/catalog/Loader.h"
#include "model/catalog/QueryEngine.h"
#include "services/Services.h"

#include <QObject>
#include <QString>

#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace shell {

// Reads the catalog at start on a worker thread, so that the main menu (which needs no
// catalog) is painted at once, and prepares the sort orders there right after. A catalog
// that cannot be read leaves an empty one (the menus then show empty lists) and a problem
// to report.
//
// Nothing on the user-interface thread reads the catalog before it is there: every read
// follows a query, and queries() waits for the load. That wait keeps the window alive
// (painting, timers, closing the frame and so the exit question) with a wait cursor; clicks
// and keys are held until the catalog is there, so no menu is entered twice meanwhile,
// and then given to the window in their order.
class CatalogStartup : public QObject {
    Q_OBJECT
public:
    // The one call that reads the file (it runs on the worker thread).
    using Loader = std::function<catalog::LoadResult(const QString& path)>;

    // When the worker starts reading: at once, or at startLoading() or the first wait for
    // the catalog, whichever comes first. The program starts it after the main menu's
    // first paint: the reader process, started earlier, took the cores and the memory
    // the paint waited for on a busy machine (forking it holds the program's own page
    // faults back), and nobody can ask for the catalog before the menus are there.
    enum class Start { Now, WhenAsked };

    // explicitFile: --catalog, or empty for the usual places (working directory, CDs).
    CatalogStartup(const QString& explicitFile, platform::Platform& platform,
                   Loader load = catalog::loadCatalogIsolated, Start start = Start::Now);
    // Waits for the worker: it cannot be stopped halfway through a file.
    ~CatalogStartup() override;

    // The catalog's place; its rows are there once isLoaded() (or a query has returned).
    const catalog::Catalog& catalog() const { return m_catalog; }
    // Runs each query once the catalog is there.
    catalog::QueryRunner& queries() { return m_waitingQueries; }

    // Starts the worker, if it has not started (Start::WhenAsked); on the user-interface
    // thread.
    void startLoading();
    bool isLoaded() const;
    // Waits with the window alive (see above); false when the program is leaving first.
    bool waitForCatalog();
    // Waits plainly, for callers without a window.
    void waitUntilLoaded();

    // Why there is no catalog (empty when it was read); waits for the load.
    const QString& problem();
    // Tells the user, once, why there is no catalog: on stderr and in a message box.
    // Waits for the load.
    void reportProblem(platform::MessageBoxes& boxes);
    // The same, on the user-interface thread once the load is done (at once if it is).
    void reportProblemWhenLoaded(platform::MessageBoxes& boxes);

Q_SIGNALS:
    // On the user-interface thread, once the catalog (or its problem) is there.
    void loaded();

private:
    class WaitingQueries final : public catalog::QueryRunner {
    public:
        explicit WaitingQueries(CatalogStartup& startup) : m_startup(startup) {}
        catalog::QueryResult run(const QString& sql) override;
        catalog::SharedQueryResult runShared(const QString& sql) override;

    private:
        CatalogStartup& m_startup;
    };

    void loadAndPrepare(const QString& path, const Loader& load);

    // Written by the worker only, read by everyone else only after m_done is ready.
    catalog::Catalog m_catalog;
    std::unique_ptr<catalog::QueryEngine> m_engine;
    QString m_problem;

    WaitingQueries m_waitingQueries{*this};
    std::shared_future<void> m_done;
    std::function<void()> m_start;  // starts the worker; empty once it has
    std::thread m_worker;
    bool m_reported = false;
};

}  // namespace shell

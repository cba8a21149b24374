// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CatalogStartup.h"

#include "catalog/CatalogLocation.h"
#include "catalog/Loader.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace shell {

// Settles on one catalog path, loads it, and leaves either a filled catalog or a problem text for
// the later report. Only a search without an explicit file gets the message built from the
// searched places. The engine is created last and on both outcomes, so queries() can dereference
// it even after a failed load.
CatalogStartup::CatalogStartup(const QString& explicitFile, platform::Platform& platform) {
    const QStringList cdRoots = platform.drives.cdRoots();
    const QString path = catalog::findCatalogFile(explicitFile, QDir::currentPath(), cdRoots);
    if (explicitFile.isEmpty() && !QFileInfo(path).isFile()) {
        m_problem = catalog::catalogNotFoundMessage(QDir::currentPath(), cdRoots);
    } else {
        // A given file that is missing or unreadable: the loader names it and says why.
        catalog::LoadResult loaded = catalog::loadCatalog(path);
        if (loaded.ok)
            m_catalog = std::move(loaded.catalog);
        else
            m_problem = loaded.error;
    }
    m_engine = std::make_unique<catalog::QueryEngine>(m_catalog);
}

void CatalogStartup::reportProblem(platform::MessageBoxes& boxes) {
    if (m_problem.isEmpty() || m_reported) return;
    // Set before the box opens, so a call that arrives while it is still up returns without a
    // second one.
    m_reported = true;
    std::fprintf(stderr, "korvalis: %s\n", m_problem.toLocal8Bit().constData());
    constexpr int OkWithStopIcon = 16;
    boxes.show(m_problem, OkWithStopIcon, QStringLiteral("Korvalis"));
}

}  // namespace shell

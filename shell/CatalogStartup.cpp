#include "shell/CatalogStartup.h"

#include "catalog/CatalogLocation.h"
#include "catalog/Loader.h"

#include <QDir>

#include <cstdio>

namespace shell {

CatalogStartup::CatalogStartup(const QString& explicitFile, platform::Platform& platform) {
    const QString path = catalog::findCatalogFile(explicitFile, QDir::currentPath(), platform.drives.cdRoots());
    if (path.isEmpty()) {
        m_problem = QStringLiteral("Korvalis.mdb: not found in %1 nor in the root of a CD").arg(QDir::currentPath());
    } else {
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
    m_reported = true;
    std::fprintf(stderr, "korvalis: %s\n", m_problem.toLocal8Bit().constData());
    boxes.show(QStringLiteral("De catalogus kan niet gelezen worden.\n\n%1").arg(m_problem), 16,
               QStringLiteral("Korvalis"));
}

}  // namespace shell

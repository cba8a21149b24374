// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/Catalog.h"
#include "catalog/QueryEngine.h"
#include "platform/Services.h"

#include <QString>

#include <memory>

namespace shell {

// Reads the catalog once at start and keeps it, with the engine that runs every query
// on it. A catalog that cannot be read leaves an empty one (the menus then show empty
// lists) and a problem to report.
class CatalogStartup {
public:
    // explicitFile: --catalog, or empty for the usual places (working directory, CDs).
    CatalogStartup(const QString& explicitFile, platform::Platform& platform);

    const catalog::Catalog& catalog() const { return m_catalog; }
    catalog::QueryRunner& queries() { return *m_engine; }
    const QString& problem() const { return m_problem; }

    // Tells the user, once, why there is no catalog: on stderr and in a message box.
    void reportProblem(platform::MessageBoxes& boxes);

private:
    catalog::Catalog m_catalog;
    std::unique_ptr<catalog::QueryEngine> m_engine;
    QString m_problem;
    bool m_reported = false;
};

}  // namespace shell

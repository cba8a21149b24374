// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchData.h"

#include "catalog/Loader.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace bench {

QString fixtureCatalogPath()
{
    const QString dir = qEnvironmentVariableIsSet("KORVALIS_FIXTURES") ? qEnvironmentVariable("KORVALIS_FIXTURES")
                                                                       : QStringLiteral(KORVALIS_FIXTURES_DIR);
    return QDir(dir).filePath(QStringLiteral("catalog-50k-jet4.mdb"));
}

const catalog::Catalog& benchCatalog(int rows)
{
    // Built once per size for the whole benchmark run.
    static std::map<int, std::unique_ptr<catalog::Catalog>> built;
    static std::unique_ptr<catalog::Catalog> fixture;
    if (!fixture) {
        catalog::LoadResult r = catalog::loadCatalog(fixtureCatalogPath());
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(r.error));
            std::exit(1);
        }
        fixture = std::make_unique<catalog::Catalog>(std::move(r.catalog));
    }
    auto& slot = built[rows];
    if (!slot) {
        slot = std::make_unique<catalog::Catalog>();
        slot->reserve(rows);
        const int n = fixture->rowCount();
        for (int i = 0; i < rows; ++i) {
            const int src = i % n;
            const int copy = i / n;
            for (int f = 0; f < catalog::FieldCount; ++f) {
                const auto field = catalog::Field(f);
                if (fixture->isNull(src, field)) {
                    slot->appendNull(field);
                } else if (field == catalog::Field::Leitzahl && copy > 0) {
                    slot->appendValue(field, fixture->text(src, field) + u'-' + QString::number(copy));
                } else {
                    slot->appendValue(field, fixture->view(src, field));
                }
            }
            slot->finishRow();
        }
        slot->shrinkToFit();
    }
    return *slot;
}

}  // namespace bench

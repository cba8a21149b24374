// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every damaged catalog the tests know: the small ones of the shared fixtures, the two
// that are one patch away from the 50,000-row fixture, and the inputs the fuzzers found
// (tests/model/catalog/regressions). Each must give one message that names the file.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

namespace testing {

struct DamagedCatalog {
    QString name;
    QString source;
    QList<QPair<qsizetype, QByteArray>> patches;  // bytes put at an offset of a copy

    // The file to load: the source itself, or a patched copy in dir.
    QString materialize(const QDir& dir) const {
        if (patches.isEmpty()) return source;
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly)) return source;
        QByteArray bytes = in.readAll();
        for (const auto& [at, with] : patches) bytes.replace(at, with.size(), with);
        const QString path = dir.filePath(name + QStringLiteral(".mdb"));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return source;
        return path;
    }
};

inline QList<DamagedCatalog> damagedCatalogs() {
    QList<DamagedCatalog> all;
    const QDir fixtures(qEnvironmentVariable("KORVALIS_FIXTURES"));
    const QDir damaged(fixtures.filePath(QStringLiteral("damaged")));
    for (const QString& name : damaged.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name))
        all.append({name, damaged.filePath(name), {}});
    const QString big = fixtures.filePath(QStringLiteral("catalog-50k-jet4.mdb"));
    all.append({QStringLiteral("50k-usage-map-pointer"), big, {{0x2037, QByteArray("\xAF")}}});
    all.append({QStringLiteral("50k-1000-rows-on-a-page"), big, {{0x2EB00C, QByteArray("\xE8\x03")}}});
    const QDir found(qEnvironmentVariable("KORVALIS_SOURCE_DIR") + QStringLiteral("/tests/model/catalog/regressions"));
    for (const QString& name : found.entryList(QDir::Files, QDir::Name))
        if (name != QLatin1String("README.md")) all.append({name, found.filePath(name), {}});
    return all;
}

}  // namespace testing

Q_DECLARE_METATYPE(testing::DamagedCatalog)

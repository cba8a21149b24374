// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Running korvalis-catalog and the independent readers (mdbtools' mdb-export, the npm
// package mdb-reader) and comparing what each reads back from an Access file.

#include "model/catalog/Item.h"
#include "tests/support/CatalogBuilder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace readback {

using Rows = std::vector<catalog::Item>;

struct Run {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

Run runProgram(const QString& program, const QStringList& args, const QByteArray& input = {});
Run runTool(const QStringList& args);

using testing::item;

// Rows in code page 1252 with every kind of value the catalog holds: NULL and empty texts
// in every field, accents, both kinds of quote, memos from empty to several KB (kept in
// the row, on one long-value page, or chained over several), enough rows for many pages.
Rows sampleRows(int count);
// Rows of about a kilobyte each, so that a few thousand spread over more pages than one
// usage map row can mark (past 512 pages in Jet 4, past 1024 in Jet 3).
Rows spreadRows(int count);

QByteArray toJsonLines(const Rows& rows);
Rows fromJsonLines(const QByteArray& text);

// Empty when equal; else where the first difference lies.
QString firstDifference(const Rows& expected, const Rows& actual);
// mdbtools hands a NULL text and an empty text over alike; compare what it can tell.
Rows withEmptyAsNull(Rows rows);

// mdb-reader's reading of one table as JSON lines, every column.
Run runMdbReader(const QString& path, const QString& table = QStringLiteral("DatenbankCD1"));

Rows readByOurLoader(const QString& path);
Rows readByMdbExport(const QString& path);
Rows readByMdbReader(const QString& path);

// Empty when our loader, mdb-reader and mdb-export all read the rows back from the file;
// else the first reader that differs and where.
QString readBackDifference(const Rows& rows, const QString& path);

bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

}  // namespace readback

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/Catalog.h"
#include "model/catalog/MappedRange.h"

#include <QString>

#include <array>

namespace catalog {

struct LoadResult {
    bool ok = false;
    Catalog catalog;
    QString error;  // names the file and the reason, when !ok
};

// Where a loaded catalog lies: in memory of this process, or in shared memory that the
// catalog reader hands to the program (Catalog::seal).
enum class CatalogMemory { Private, Shared };

// Reads the table DatenbankCD1 of an Access (Jet 3 / Jet 4) file into memory.
LoadResult loadCatalog(const QString& mdbPath, CatalogMemory memory = CatalogMemory::Private);
// The same from the bytes of `range` (a catalog inside a CD image, read where it lies);
// messages name the catalog `name`.
LoadResult loadCatalog(const QString& name, const FileRange& range, CatalogMemory memory);

// One row as it is read: each field's text, a NULL kept apart from an empty text.
struct RowValues {
    std::array<QString, FieldCount> text;
    std::array<bool, FieldCount> null{};
};

// Takes the rows of the table one at a time, in storage order, as they are read.
class RowSink {
public:
    virtual ~RowSink() = default;
    // Before the first row: the row count the table's header gives (0 when unknown, a
    // damaged header can give anything) and the size of the file.
    virtual void begin(qint64 headerRowCount, qint64 fileSize) {
        Q_UNUSED(headerRowCount)
        Q_UNUSED(fileSize)
    }
    // The values are valid during the call only.
    virtual void row(const RowValues& values) = 0;
};

// Reads the table row by row into `sink`; gives back the error (naming the file and the
// reason), or an empty text when every row was read. A damaged file can fail after some
// rows went to the sink.
QString readCatalogRows(const QString& mdbPath, RowSink& sink);
QString readCatalogRows(const QString& name, const FileRange& range, RowSink& sink);

}  // namespace catalog

// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the catalog table out of an Access file. libmdb opens the file and reads the table
// definitions, which are checked before they are used (JetColumns). The loader walks the
// pages and finds the fields of each row itself (MdbLoaderPages, JetRowFields), every read
// bounded by the page, row or field it lies in: libmdb 1.0 trusts every offset and length
// in the file, and takes the two flag bits of a row the wrong way round (it gives back
// deleted rows and the stale copies moved rows leave, and loses the moved rows
// themselves). Its bound copies cannot tell NULL from an empty text either.

#include "model/catalog/JetColumns.h"
#include "model/catalog/JetRowFields.h"
#include "model/catalog/Loader.h"
#include "model/catalog/MappedRange.h"
#include "model/catalog/MdbLoaderPages.h"
#include "model/catalog/MdbText.h"

#include <QStringList>

#include <mdbtools.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace catalog {

namespace {

constexpr const char* TableName = "DatenbankCD1";
constexpr std::uint32_t SystemTablePage = 2;  // MSysObjects, the list of a file's objects

QString failure(const QString& path, const QString& reason) {
    return QStringLiteral("De catalogus \"%1\" kan niet worden gelezen: %2.").arg(path, reason);
}

// Looks at the first page before libmdb does: libmdb takes almost any file, and then
// reads garbage as pages.
QString checkHeader(const MappedRange& bytes) {
    const QByteArray head = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    qsizetype(std::min<qint64>(bytes.size(), 0x80)));
    static_assert(sizeof("Standard Jet DB") == 16);
    const bool jet =
        head.size() >= 0x80 && head.mid(0, 4) == QByteArray("\x00\x01\x00\x00", 4) &&
        (head.mid(4, 16) == QByteArray("Standard Jet DB", 16) || head.mid(4, 16) == QByteArray("Standard ACE DB", 16));
    if (!jet) return QStringLiteral("het is geen Access-databank");
    const int version = static_cast<unsigned char>(head[0x14]);
    if (version > MDB_VER_ACCDB_2019) return QStringLiteral("onbekende versie %1 van het Access-formaat").arg(version);
    const qint64 pageSize = version == MDB_VER_JET3 ? 2048 : 4096;
    if (bytes.size() < 3 * pageSize || bytes.size() % pageSize != 0)
        return QStringLiteral("het bestand is beschadigd (afgekapt: %1 bytes)").arg(bytes.size());
    return QString();
}

struct MdbCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TableFreer {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};

using jet::Damage;
using jet::RowBytes;
using jet::RowPointer;

QString damaged(const QString& path, const QString& what) {
    return failure(path, QStringLiteral("het bestand is beschadigd (%1)").arg(what));
}

jet::PageLayout layoutOf(const MdbHandle* mdb) {
    const MdbFormatConstants* f = mdb->fmt;
    return {int(f->pg_size), int(f->row_count_offset), int(f->tab_usage_map_offset), int(f->tab_free_map_offset)};
}

// A table definition as libmdb reads it, once the pages it reads on the way were found
// sound (libmdb copies the two usage maps with the lengths it finds, whatever they are),
// and its columns checked.
struct TableDefinition {
    std::unique_ptr<MdbTableDef, TableFreer> table;
    std::unique_ptr<jet::TableColumns> columns;
};

TableDefinition readTableDefinition(const jet::PageFile& file, MdbCatalogEntry* entry, const QString& name) {
    const jet::Bytes page = file.page(std::uint32_t(entry->table_pg), QStringLiteral("de lijst van tabellen"));
    if (page.u8(0) != 0x02)
        throw Damage{
            QStringLiteral("pagina %1 van de tabel %2 is geen tabelbeschrijving").arg(entry->table_pg).arg(name)};
    file.usedPages(RowPointer::fromPacked(page.u32(file.layout().usageMapOffset)), name);
    file.row(RowPointer::fromPacked(page.u32(file.layout().freeMapOffset)),
             QStringLiteral("de kaart van vrije pagina's van de tabel %1").arg(name));
    TableDefinition definition;
    definition.table.reset(mdb_read_table(entry));
    if (!definition.table || !mdb_read_columns(definition.table.get()))
        throw Damage{QStringLiteral("de tabel %1 is onleesbaar").arg(name)};
    definition.columns =
        std::make_unique<jet::TableColumns>(definition.table.get(), IS_JET3(entry->mdb), file.layout().pageSize, name);
    return definition;
}

// Gives the values of the rows the walk found as text.
class RowReader {
public:
    RowReader(MdbHandle* mdb, const jet::TableColumns& columns, const jet::PageFile& file)
        : m_mdb(mdb), m_columns(columns), m_fields(columns, IS_JET3(mdb)), m_longValues(file), m_jet3(IS_JET3(mdb)),
          m_jet3Text(mdb->f->code_page) {}

    // Finds the fields of a row: Damage when they do not lie in it.
    void crack(const RowBytes& row) {
        m_row = row;
        m_fields.crack(row.bytes());
    }

    // The value of column `col` of the cracked row into `out` (emptied first); false for
    // NULL. Damage when the field's bytes are not what they say.
    bool value(int col, QString* out) {
        out->truncate(0);
        const jet::Column& column = m_columns.at(col);
        const std::optional<jet::Bytes> field = m_fields.field(col);
        if (column.type == MDB_BOOL) {
            out->append(field ? u'1' : u'0');  // the flag is the value
            return true;
        }
        if (!field) return false;
        switch (column.type) {
        case MDB_TEXT:
            if (field->size() > column.size)
                throw Damage{QStringLiteral("een tekst van %1 bytes op pagina %2 staat in het veld %3 van %4 bytes")
                                 .arg(field->size())
                                 .arg(m_row.pageNumber)
                                 .arg(column.name)
                                 .arg(column.size)};
            decode(*field, out);
            break;
        case MDB_MEMO: readMemo(*field, out); break;
        case MDB_OLE: break;  // pictures and other binaries have no text
        default: {
            // A number (its size checked against its type) or a short binary: libmdb
            // formats it from a copy, so that it reads nothing but the field.
            std::memcpy(m_mdb->pg_buf, field->data(), size_t(field->size()));
            char* s = mdb_col_to_string(m_mdb, m_mdb->pg_buf, 0, column.type, field->size());
            out->append(QString::fromUtf8(s));
            g_free(s);
            break;
        }
        }
        return true;
    }

    // A whole number field of the cracked row, or nullopt for NULL and other types.
    std::optional<qint64> number(int col) {
        const std::optional<jet::Bytes> field = m_fields.field(col);
        if (!field) return std::nullopt;
        switch (m_columns.at(col).type) {
        case MDB_BYTE: return field->u8(0);
        case MDB_INT: return qint16(field->u16(0));
        case MDB_LONGINT: return qint32(field->u32(0));
        default: return std::nullopt;
        }
    }

private:
    void decode(const jet::Bytes& bytes, QString* out) { decode(bytes, bytes.size(), out); }
    void decode(const jet::Bytes& bytes, int size, QString* out) {
        const jet::Bytes text = bytes.sub(0, size, jet::Bytes::Kind::Field);
        if (m_jet3)
            m_jet3Text.append(text.data(), size_t(text.size()), out);
        else
            appendJet4Text(text.data(), size_t(text.size()), out);
    }

    Damage memoDamage(const QString& what) const {
        return Damage{QStringLiteral("een memotekst op pagina %1 %2").arg(m_row.pageNumber).arg(what)};
    }

    // A memo is 12 bytes in the row: length and flags, then where its text lies (in the row
    // itself, in one row of another page, or in a chain of such rows).
    void readMemo(const jet::Bytes& field, QString* out) {
        constexpr int Overhead = MDB_MEMO_OVERHEAD;
        if (field.empty()) return;  // an empty text
        if (field.size() < Overhead)
            throw memoDamage(QStringLiteral("is %1 bytes lang, te kort voor zijn kop").arg(field.size()));
        const jet::Bytes head = field.sub(0, Overhead, jet::Bytes::Kind::MemoHeader);
        const std::uint32_t memoLen = head.u32(0);
        const std::uint32_t length = memoLen & 0x3fffffffu;
        const std::uint32_t form = memoLen & 0xc0000000u;
        if (form == 0x80000000u) {
            const jet::Bytes text = field.from(Overhead, jet::Bytes::Kind::Field);
            if (length > std::uint32_t(text.size()))
                throw memoDamage(QStringLiteral("zegt %1 bytes in zijn rij te hebben, daar staan er %2")
                                     .arg(length)
                                     .arg(text.size()));
            decode(text, int(length), out);
            return;
        }
        const RowPointer at = RowPointer::fromPacked(head.u32(4));
        if (form == 0x40000000u) {
            const RowBytes text = m_longValues.take(at);
            if (length > std::uint32_t(text.size))
                throw memoDamage(QStringLiteral("zegt %1 bytes lang te zijn, zijn rij op pagina %2 heeft er %3")
                                     .arg(length)
                                     .arg(at.page)
                                     .arg(text.size));
            decode(text.bytes(), int(length), out);
            return;
        }
        if (memoLen & 0xff000000u) throw memoDamage(QStringLiteral("heeft een onbekende vorm"));
        m_longValues.readChain(at, memoLen, &m_chain);
        appendChain(out);
    }

    void appendChain(QString* out) {
        const jet::Bytes text(m_chain.data(), int(m_chain.size()), jet::Bytes::Kind::Field, m_row.pageNumber);
        decode(text, out);
    }

    MdbHandle* m_mdb;
    const jet::TableColumns& m_columns;
    jet::RowFields m_fields;
    jet::LongValues m_longValues;
    bool m_jet3;
    Jet3TextDecoder m_jet3Text;
    std::vector<unsigned char> m_chain;
    RowBytes m_row;
};

// The page of the table's definition, from the list of objects (MSysObjects); 0 when the
// file has no such table.
std::uint32_t findTablePage(MdbHandle* mdb, const jet::PageFile& file) {
    MdbCatalogEntry systemEntry{};
    systemEntry.mdb = mdb;
    systemEntry.object_type = MDB_TABLE;
    systemEntry.table_pg = SystemTablePage;
    std::snprintf(systemEntry.object_name, sizeof systemEntry.object_name, "MSysObjects");
    const QString systemName = QStringLiteral("MSysObjects");
    const TableDefinition system = readTableDefinition(file, &systemEntry, systemName);
    const int id = system.columns->indexOf("Id");
    const int name = system.columns->indexOf("Name");
    const int type = system.columns->indexOf("Type");
    if (id < 0 || name < 0 || type < 0) throw Damage{QStringLiteral("de lijst van tabellen is onleesbaar")};
    RowReader reader(mdb, *system.columns, file);
    jet::TableRows rows(file, SystemTablePage, systemName);
    RowBytes row;
    QString objectName;
    while (rows.next(&row)) {
        reader.crack(row);
        if (reader.number(type) != MDB_TABLE || !reader.value(name, &objectName)) continue;
        if (objectName.compare(QLatin1StringView(TableName), Qt::CaseInsensitive) != 0) continue;
        const std::optional<qint64> objectId = reader.number(id);
        if (!objectId) throw Damage{QStringLiteral("de lijst van tabellen is onleesbaar")};
        return std::uint32_t(*objectId) & 0x00ffffffu;
    }
    return 0;
}

QString readRows(const QString& mdbPath, const MappedRange& bytes, MdbHandle* mdb, RowSink& sink) {
    const jet::PageFile file(bytes, layoutOf(mdb));
    const std::uint32_t tablePage = findTablePage(mdb, file);
    if (tablePage == 0)
        return failure(mdbPath, QStringLiteral("de tabel %1 ontbreekt").arg(QLatin1StringView(TableName)));
    MdbCatalogEntry entry{};
    entry.mdb = mdb;
    entry.object_type = MDB_TABLE;
    entry.table_pg = tablePage;
    std::snprintf(entry.object_name, sizeof entry.object_name, "%s", TableName);
    const TableDefinition definition = readTableDefinition(file, &entry, QLatin1StringView(TableName));
    const MdbTableDef* table = definition.table.get();

    std::array<int, FieldCount> columnOf;
    QStringList missing;
    for (int f = 0; f < FieldCount; ++f) {
        columnOf[size_t(f)] = definition.columns->indexOf(FieldNames[size_t(f)]);
        if (columnOf[size_t(f)] < 0) missing << QLatin1StringView(FieldNames[size_t(f)]);
    }
    if (!missing.isEmpty()) {
        return failure(mdbPath, missing.size() == 1
                                    ? QStringLiteral("het veld %1 ontbreekt in de tabel %2")
                                          .arg(missing.front(), QLatin1StringView(TableName))
                                    : QStringLiteral("de velden %1 ontbreken in de tabel %2")
                                          .arg(missing.join(QStringLiteral(", ")), QLatin1StringView(TableName)));
    }

    sink.begin(table->num_rows, file.fileSize());
    RowReader reader(mdb, *definition.columns, file);
    jet::TableRows rows(file, tablePage, QLatin1StringView(TableName));
    RowValues values;
    RowBytes row;
    qint64 count = 0;
    while (rows.next(&row)) {
        ++count;
        reader.crack(row);
        for (int f = 0; f < FieldCount; ++f)
            values.null[size_t(f)] = !reader.value(columnOf[size_t(f)], &values.text[size_t(f)]);
        sink.row(values);
    }
    // The table's header counts its rows (0 when the file was not closed properly).
    if (table->num_rows > 0 && count != qint64(table->num_rows))
        return damaged(
            mdbPath, QStringLiteral("%1 rijen gelezen, de tabel zegt er %2 te hebben").arg(count).arg(table->num_rows));
    return {};
}

class CatalogBuilder : public RowSink {
public:
    explicit CatalogBuilder(CatalogMemory memory) {
        if (memory == CatalogMemory::Shared) catalog.useSharedMemory();
    }
    void begin(qint64 headerRowCount, qint64 fileSize) override {
        // The row count of a damaged header can be anything; no row takes less than 16 bytes.
        // Every character takes at least a byte of the file, so no column holds more
        // characters than the file has bytes: that is reserved as address space, which costs
        // memory only as it is written, and no column is moved while it fills.
        catalog.reserve(int(std::min<qint64>(headerRowCount, fileSize / 16)), size_t(std::max<qint64>(fileSize, 0)));
    }
    void row(const RowValues& values) override {
        for (int f = 0; f < FieldCount; ++f) {
            if (values.null[size_t(f)])
                catalog.appendNull(Field(f));
            else
                catalog.appendValue(Field(f), values.text[size_t(f)]);
        }
        catalog.finishRow();
    }
    Catalog catalog;
};

}  // namespace

QString readCatalogRows(const QString& name, const FileRange& range, RowSink& sink) {
    const MappedRange bytes(range);
    if (!bytes.error().isEmpty()) return failure(name, bytes.error());
    if (const QString reason = checkHeader(bytes); !reason.isEmpty()) return failure(name, reason);
    // libmdb reads the mapped bytes as its file (it only reads them), so a catalog inside
    // a CD image is read where it lies.
    std::unique_ptr<MdbHandle, MdbCloser> mdb(
        mdb_open_buffer(const_cast<unsigned char*>(bytes.data()), size_t(bytes.size()), MDB_NOFLAGS));
    if (!mdb) return failure(name, QStringLiteral("het bestand kan niet als Access-databank worden geopend"));
    try {
        return readRows(name, bytes, mdb.get(), sink);
    } catch (const Damage& damage) {
        return damaged(name, damage.reason);
    }
}

QString readCatalogRows(const QString& mdbPath, RowSink& sink) { return readCatalogRows(mdbPath, {mdbPath}, sink); }

LoadResult loadCatalog(const QString& name, const FileRange& range, CatalogMemory memory) {
    LoadResult result;
    CatalogBuilder builder(memory);
    result.error = readCatalogRows(name, range, builder);
    if (!result.error.isEmpty()) return result;
    builder.catalog.shrinkToFit();
    result.catalog = std::move(builder.catalog);
    result.ok = true;
    return result;
}

LoadResult loadCatalog(const QString& mdbPath, CatalogMemory memory) { return loadCatalog(mdbPath, {mdbPath}, memory); }

}  // namespace catalog

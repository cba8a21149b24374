// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the catalog table out of an Access file. libmdb opens the file, reads the table
// definitions and cracks a row into its fields; the loader walks the pages itself
// (MdbLoaderPages), because libmdb 1.0 takes the two flag bits of a row the wrong way round
// (it gives back deleted rows and the stale copies moved rows leave, and loses the moved
// rows themselves) and trusts every offset in the file. The values are taken here from the
// cracked row, because libmdb's bound copies cannot tell NULL from an empty text.

#include "model/catalog/Loader.h"
#include "model/catalog/MdbLoaderPages.h"
#include "model/catalog/MdbText.h"

#include <QFile>
#include <QFileInfo>

#include <mdbtools.h>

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
QString checkHeader(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("het bestand bestaat niet");
    if (!info.isFile()) return QStringLiteral("het is geen bestand");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("het bestand kan niet worden geopend (%1)").arg(file.errorString());
    const QByteArray head = file.read(0x80);
    static_assert(sizeof("Standard Jet DB") == 16);
    const bool jet =
        head.size() >= 0x80 && head.mid(0, 4) == QByteArray("\x00\x01\x00\x00", 4) &&
        (head.mid(4, 16) == QByteArray("Standard Jet DB", 16) || head.mid(4, 16) == QByteArray("Standard ACE DB", 16));
    if (!jet) return QStringLiteral("het is geen Access-databank");
    const int version = static_cast<unsigned char>(head[0x14]);
    if (version > MDB_VER_ACCDB_2019) return QStringLiteral("onbekende versie %1 van het Access-formaat").arg(version);
    const qint64 pageSize = version == MDB_VER_JET3 ? 2048 : 4096;
    if (info.size() < 3 * pageSize || info.size() % pageSize != 0)
        return QStringLiteral("het bestand is beschadigd (afgekapt: %1 bytes)").arg(info.size());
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

std::uint32_t readU32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// A table definition as libmdb reads it, once the pages it reads on the way were found
// sound: libmdb copies the two usage maps with the lengths it finds, whatever they are.
std::unique_ptr<MdbTableDef, TableFreer> readTableDefinition(const jet::PageFile& file, MdbCatalogEntry* entry,
                                                             const QString& name) {
    const unsigned char* page = file.page(std::uint32_t(entry->table_pg), QStringLiteral("de lijst van tabellen"));
    if (page[0] != 0x02)
        throw Damage{
            QStringLiteral("pagina %1 van de tabel %2 is geen tabelbeschrijving").arg(entry->table_pg).arg(name)};
    file.usedPages(RowPointer::fromPacked(readU32(page + file.layout().usageMapOffset)), name);
    file.row(RowPointer::fromPacked(readU32(page + file.layout().freeMapOffset)),
             QStringLiteral("de kaart van vrije pagina's van de tabel %1").arg(name));
    std::unique_ptr<MdbTableDef, TableFreer> table(mdb_read_table(entry));
    if (!table || !mdb_read_columns(table.get())) throw Damage{QStringLiteral("de tabel %1 is onleesbaar").arg(name)};
    return table;
}

int columnNamed(const MdbTableDef* table, const char* name) {
    for (unsigned int c = 0; c < table->num_cols; ++c) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
        if (g_ascii_strcasecmp(col->name, name) == 0) return int(c);
    }
    return -1;
}

// Cracks rows the walk found into their fields and gives their values as text.
class RowReader {
public:
    RowReader(MdbHandle* mdb, MdbTableDef* table, const jet::PageFile& file)
        : m_mdb(mdb), m_table(table), m_longValues(file), m_jet3(IS_JET3(mdb)), m_jet3Text(mdb->f->code_page),
          m_fields(table->num_cols) {}

    // libmdb cracks a row in its page buffer: the row's page goes there first.
    bool crack(const RowBytes& row) {
        if (row.page != m_pageInBuffer) {
            std::memcpy(m_mdb->pg_buf, row.page, size_t(m_mdb->fmt->pg_size));
            m_pageInBuffer = row.page;
        }
        m_row = row;
        return row.size > 0 && mdb_crack_row(m_table, row.start, size_t(row.size), m_fields.data()) >= 0;
    }

    // The value of column `col` of the cracked row into `out` (emptied first); false for
    // NULL. Damage when the field's bytes are not what they say.
    bool value(unsigned int col, QString* out) {
        out->truncate(0);
        const MdbField& field = m_fields[col];
        const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(m_table->columns, col));
        if (column->col_type == MDB_BOOL) {
            out->append(field.is_null ? u'0' : u'1');  // the flag is the value
            return true;
        }
        if (field.is_null) return false;
        if (field.start < m_row.start || field.siz < 0 || field.start + field.siz > m_row.start + m_row.size)
            throw Damage{
                QStringLiteral("een veld van een rij op pagina %1 ligt buiten zijn rij").arg(m_row.pageNumber)};
        const unsigned char* bytes = m_mdb->pg_buf + field.start;
        switch (column->col_type) {
        case MDB_TEXT: decode(bytes, size_t(field.siz), out); break;
        case MDB_MEMO: readMemo(bytes, field.siz, out); break;
        case MDB_OLE: break;  // pictures and other binaries have no text
        default: {
            char* s = mdb_col_to_string(m_mdb, m_mdb->pg_buf, field.start, column->col_type, field.siz);
            out->append(QString::fromUtf8(s));
            g_free(s);
            break;
        }
        }
        return true;
    }

    // A fixed number field of the cracked row, or nullopt for NULL.
    std::optional<qint64> number(unsigned int col) {
        const MdbField& field = m_fields[col];
        if (field.is_null || field.start < m_row.start || field.start + field.siz > m_row.start + m_row.size)
            return std::nullopt;
        const unsigned char* b = m_mdb->pg_buf + field.start;
        switch (field.siz) {
        case 1: return b[0];
        case 2: return qint16(b[0] | (b[1] << 8));
        case 4: return qint32(readU32(b));
        default: return std::nullopt;
        }
    }

private:
    void decode(const unsigned char* bytes, size_t size, QString* out) {
        if (m_jet3)
            m_jet3Text.append(bytes, size, out);
        else
            appendJet4Text(bytes, size, out);
    }

    // A memo is 12 bytes in the row: length and flags, then where its text lies (in the row
    // itself, in one row of another page, or in a chain of such rows).
    void readMemo(const unsigned char* head, int size, QString* out) {
        constexpr int Overhead = MDB_MEMO_OVERHEAD;
        if (size < Overhead) return;  // no room for a memo header: an empty text, as libmdb reads it
        const std::uint32_t memoLen = readU32(head);
        if (memoLen & 0x80000000u) {
            decode(head + Overhead, size_t(size - Overhead), out);
            return;
        }
        const RowPointer at = RowPointer::fromPacked(readU32(head + 4));
        if (memoLen & 0x40000000u) {
            const RowBytes text = m_longValues.take(at);
            decode(text.page + text.start, std::min(size_t(text.size), size_t(memoLen & 0x3fffffffu)), out);
            return;
        }
        if (memoLen & 0xff000000u)
            throw Damage{QStringLiteral("een memotekst op pagina %1 heeft een onbekende vorm").arg(m_row.pageNumber)};
        m_longValues.readChain(at, memoLen, &m_chain);
        decode(m_chain.data(), m_chain.size(), out);
    }

    MdbHandle* m_mdb;
    MdbTableDef* m_table;
    jet::LongValues m_longValues;
    bool m_jet3;
    Jet3TextDecoder m_jet3Text;
    std::vector<MdbField> m_fields;
    std::vector<unsigned char> m_chain;
    const unsigned char* m_pageInBuffer = nullptr;
    RowBytes m_row;
};

// The page of the table's definition, from the list of objects (MSysObjects); 0 when the
// file has no such table.
std::uint32_t findTablePage(MdbHandle* mdb, const jet::PageFile& file) {
    MdbCatalogEntry system{};
    system.mdb = mdb;
    system.object_type = MDB_TABLE;
    system.table_pg = SystemTablePage;
    std::snprintf(system.object_name, sizeof system.object_name, "MSysObjects");
    const QString systemName = QStringLiteral("MSysObjects");
    auto table = readTableDefinition(file, &system, systemName);
    const int id = columnNamed(table.get(), "Id");
    const int name = columnNamed(table.get(), "Name");
    const int type = columnNamed(table.get(), "Type");
    if (id < 0 || name < 0 || type < 0) throw Damage{QStringLiteral("de lijst van tabellen is onleesbaar")};
    RowReader reader(mdb, table.get(), file);
    jet::TableRows rows(file, SystemTablePage, systemName);
    RowBytes row;
    QString objectName;
    while (rows.next(&row)) {
        if (!reader.crack(row) || reader.number(unsigned(type)) != MDB_TABLE ||
            !reader.value(unsigned(name), &objectName))
            continue;
        if (objectName.compare(QLatin1StringView(TableName), Qt::CaseInsensitive) != 0) continue;
        const std::optional<qint64> objectId = reader.number(unsigned(id));
        if (!objectId) throw Damage{QStringLiteral("de lijst van tabellen is onleesbaar")};
        return std::uint32_t(*objectId) & 0x00ffffffu;
    }
    return 0;
}

QString readRows(const QString& mdbPath, MdbHandle* mdb, RowSink& sink) {
    const jet::PageFile file(mdbPath, layoutOf(mdb));
    const std::uint32_t tablePage = findTablePage(mdb, file);
    if (tablePage == 0)
        return failure(mdbPath, QStringLiteral("de tabel %1 ontbreekt").arg(QLatin1StringView(TableName)));
    MdbCatalogEntry entry{};
    entry.mdb = mdb;
    entry.object_type = MDB_TABLE;
    entry.table_pg = tablePage;
    std::snprintf(entry.object_name, sizeof entry.object_name, "%s", TableName);
    auto table = readTableDefinition(file, &entry, QLatin1StringView(TableName));

    std::array<int, FieldCount> columnOf;
    QStringList missing;
    for (int f = 0; f < FieldCount; ++f) {
        columnOf[size_t(f)] = columnNamed(table.get(), FieldNames[size_t(f)]);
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
    RowReader reader(mdb, table.get(), file);
    jet::TableRows rows(file, tablePage, QLatin1StringView(TableName));
    RowValues values;
    RowBytes row;
    qint64 count = 0;
    while (rows.next(&row)) {
        ++count;
        if (!reader.crack(row)) return damaged(mdbPath, QStringLiteral("rij %1 is onleesbaar").arg(count));
        for (int f = 0; f < FieldCount; ++f)
            values.null[size_t(f)] = !reader.value(unsigned(columnOf[size_t(f)]), &values.text[size_t(f)]);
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

QString readCatalogRows(const QString& mdbPath, RowSink& sink) {
    if (const QString reason = checkHeader(mdbPath); !reason.isEmpty()) return failure(mdbPath, reason);
    const QByteArray encodedPath = QFile::encodeName(mdbPath);
    std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(encodedPath.constData(), MDB_NOFLAGS));
    if (!mdb) return failure(mdbPath, QStringLiteral("het bestand kan niet als Access-databank worden geopend"));
    try {
        return readRows(mdbPath, mdb.get(), sink);
    } catch (const Damage& damage) {
        return damaged(mdbPath, damage.reason);
    }
}

LoadResult loadCatalog(const QString& mdbPath) {
    LoadResult result;
    CatalogBuilder builder;
    result.error = readCatalogRows(mdbPath, builder);
    if (!result.error.isEmpty()) return result;
    builder.catalog.shrinkToFit();
    result.catalog = std::move(builder.catalog);
    result.ok = true;
    return result;
}

}  // namespace catalog

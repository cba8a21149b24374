// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the catalog table out of an Access file with libmdb (mdbtools). libmdb finds the
// pages, rows and fields; the values themselves are taken here from the cracked row, because
// libmdb's bound copies cannot tell NULL from an empty text and cut texts at the bind size.

#include "catalog/Loader.h"
#include "catalog/MdbText.h"

#include <QFile>
#include <QFileInfo>

#include <mdbtools.h>

#include <array>
#include <memory>
#include <vector>

namespace catalog {

namespace {

constexpr const char* TableName = "DatenbankCD1";
constexpr int OffsetMask = 0x1fff;  // row offsets carry flags in their top bits

QString failure(const QString& path, const QString& reason)
{
    return QStringLiteral("De catalogus \"%1\" kan niet worden gelezen: %2.").arg(path, reason);
}

// Looks at the first page before libmdb does: libmdb takes almost any file, and then
// reads garbage as pages.
QString checkHeader(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("het bestand bestaat niet");
    if (!info.isFile())
        return QStringLiteral("het is geen bestand");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("het bestand kan niet worden geopend (%1)").arg(file.errorString());
    const QByteArray head = file.read(0x80);
    static_assert(sizeof("Standard Jet DB") == 16);
    const bool jet = head.size() >= 0x80 && head.mid(0, 4) == QByteArray("\x00\x01\x00\x00", 4)
        && (head.mid(4, 16) == QByteArray("Standard Jet DB", 16) || head.mid(4, 16) == QByteArray("Standard ACE DB", 16));
    if (!jet)
        return QStringLiteral("het is geen Access-databank");
    const int version = static_cast<unsigned char>(head[0x14]);
    if (version > MDB_VER_ACCDB_2019)
        return QStringLiteral("onbekende versie %1 van het Access-formaat").arg(version);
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

MdbCatalogEntry* findTable(MdbHandle* mdb)
{
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && g_ascii_strcasecmp(entry->object_name, TableName) == 0)
            return entry;
    }
    return nullptr;
}

class RowReader {
public:
    RowReader(MdbHandle* mdb, MdbTableDef* table, qint64 fileSize)
        : m_mdb(mdb), m_table(table), m_fileSize(fileSize), m_jet3(IS_JET3(mdb)),
          m_jet3Text(mdb->f->code_page), m_fields(table->num_cols)
    {
    }

    // Cracks the row mdb_fetch_row has just passed over, again, to see its null flags.
    bool crackCurrent()
    {
        int start = 0;
        size_t size = 0;
        if (m_table->cur_row == 0 || mdb_find_row(m_mdb, int(m_table->cur_row) - 1, &start, &size) != 0)
            return false;
        start &= OffsetMask;
        return mdb_crack_row(m_table, start, size, m_fields.data()) >= 0;
    }

    // The value of column `col` of the cracked row; false when the row is damaged.
    bool value(unsigned int col, std::optional<QString>* out)
    {
        const MdbField& field = m_fields[col];
        const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(m_table->columns, col));
        if (column->col_type == MDB_BOOL) {
            *out = field.is_null ? QStringLiteral("0") : QStringLiteral("1");  // the flag is the value
            return true;
        }
        if (field.is_null) {
            out->reset();
            return true;
        }
        if (field.start < 0 || field.siz < 0 || size_t(field.start) + size_t(field.siz) > size_t(m_mdb->fmt->pg_size))
            return false;
        const unsigned char* bytes = m_mdb->pg_buf + field.start;
        QString text;
        switch (column->col_type) {
        case MDB_TEXT:
            decode(bytes, size_t(field.siz), &text);
            break;
        case MDB_MEMO:
            if (!readMemo(field, &text))
                return false;
            break;
        case MDB_OLE:
            break;  // pictures and other binaries have no text
        default: {
            char* s = mdb_col_to_string(m_mdb, m_mdb->pg_buf, field.start, column->col_type, field.siz);
            text = QString::fromUtf8(s);
            g_free(s);
            break;
        }
        }
        *out = std::move(text);
        return true;
    }

private:
    void decode(const unsigned char* bytes, size_t size, QString* out)
    {
        if (m_jet3)
            m_jet3Text.append(bytes, size, out);
        else
            appendJet4Text(bytes, size, out);
    }

    // A memo is 12 bytes in the row: length and flags, then where its text lies (in the row
    // itself, in one row of another page, or in a chain of such rows).
    bool readMemo(const MdbField& field, QString* out)
    {
        constexpr int Overhead = MDB_MEMO_OVERHEAD;
        if (field.siz < Overhead)
            return true;  // no room for a memo header: an empty text, as libmdb reads it
        const unsigned char* head = m_mdb->pg_buf + field.start;
        const guint32 memoLen = guint32(mdb_get_int32(const_cast<unsigned char*>(head), 0));
        if (memoLen & 0x80000000u) {
            decode(head + Overhead, size_t(field.siz - Overhead), out);
            return true;
        }
        gint32 pgRow = gint32(mdb_get_int32(const_cast<unsigned char*>(head), 4));
        if (memoLen & 0x40000000u) {
            void* buf = nullptr;
            int rowStart = 0;
            size_t len = 0;
            if (mdb_find_pg_row(m_mdb, pgRow, &buf, &rowStart, &len) != 0)
                return false;
            const size_t wanted = memoLen & 0x3fffffffu;
            decode(static_cast<unsigned char*>(buf) + rowStart, std::min(len, wanted), out);
            return true;
        }
        if ((memoLen & 0xff000000u) != 0 || qint64(memoLen) > m_fileSize)
            return false;  // flags no writer sets, or longer than the file
        std::vector<unsigned char> data;
        data.reserve(memoLen);
        // Each row of the chain starts with the page/row of the next one (0 at the end).
        while (data.size() < memoLen) {
            void* buf = nullptr;
            int rowStart = 0;
            size_t len = 0;
            if (pgRow == 0 || mdb_find_pg_row(m_mdb, pgRow, &buf, &rowStart, &len) != 0 || len < 4)
                return false;
            const unsigned char* row = static_cast<unsigned char*>(buf) + rowStart;
            const size_t take = std::min(len - 4, size_t(memoLen) - data.size());
            data.insert(data.end(), row + 4, row + 4 + take);
            pgRow = gint32(mdb_get_int32(const_cast<unsigned char*>(row), 0));
        }
        decode(data.data(), data.size(), out);
        return true;
    }

    MdbHandle* m_mdb;
    MdbTableDef* m_table;
    qint64 m_fileSize;
    bool m_jet3;
    Jet3TextDecoder m_jet3Text;
    std::vector<MdbField> m_fields;
};

}  // namespace

LoadResult loadCatalog(const QString& mdbPath)
{
    LoadResult result;
    if (const QString reason = checkHeader(mdbPath); !reason.isEmpty()) {
        result.error = failure(mdbPath, reason);
        return result;
    }
    const QByteArray encodedPath = QFile::encodeName(mdbPath);
    std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(encodedPath.constData(), MDB_NOFLAGS));
    if (!mdb) {
        result.error = failure(mdbPath, QStringLiteral("het bestand kan niet als Access-databank worden geopend"));
        return result;
    }
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE)) {
        result.error = failure(mdbPath, QStringLiteral("het bestand is beschadigd (de lijst van tabellen is onleesbaar)"));
        return result;
    }
    MdbCatalogEntry* entry = findTable(mdb.get());
    if (!entry) {
        result.error = failure(mdbPath, QStringLiteral("de tabel %1 ontbreekt").arg(QLatin1StringView(TableName)));
        return result;
    }
    std::unique_ptr<MdbTableDef, TableFreer> table(mdb_read_table(entry));
    if (!table || !mdb_read_columns(table.get())) {
        result.error = failure(mdbPath, QStringLiteral("het bestand is beschadigd (de tabel %1 is onleesbaar)")
                                            .arg(QLatin1StringView(TableName)));
        return result;
    }

    std::array<int, FieldCount> columnOf;
    QStringList missing;
    for (int f = 0; f < FieldCount; ++f) {
        columnOf[size_t(f)] = -1;
        for (unsigned int c = 0; c < table->num_cols; ++c) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
            if (g_ascii_strcasecmp(col->name, FieldNames[size_t(f)]) == 0) {
                columnOf[size_t(f)] = int(c);
                break;
            }
        }
        if (columnOf[size_t(f)] < 0)
            missing << QLatin1StringView(FieldNames[size_t(f)]);
    }
    if (!missing.isEmpty()) {
        result.error = failure(mdbPath, missing.size() == 1
                                            ? QStringLiteral("het veld %1 ontbreekt in de tabel %2")
                                                  .arg(missing.front(), QLatin1StringView(TableName))
                                            : QStringLiteral("de velden %1 ontbreken in de tabel %2")
                                                  .arg(missing.join(QStringLiteral(", ")), QLatin1StringView(TableName)));
        return result;
    }

    const qint64 fileSize = QFileInfo(mdbPath).size();
    Catalog catalog;
    // The row count of a damaged header can be anything; no row takes less than 16 bytes.
    catalog.reserve(int(std::min<qint64>(table->num_rows, fileSize / 16)));
    RowReader reader(mdb.get(), table.get(), fileSize);
    mdb_rewind_table(table.get());
    std::optional<QString> value;
    while (mdb_fetch_row(table.get())) {
        bool ok = reader.crackCurrent();
        for (int f = 0; f < FieldCount && ok; ++f) {
            ok = reader.value(unsigned(columnOf[size_t(f)]), &value);
            if (!ok)
                break;
            if (value)
                catalog.appendValue(Field(f), *value);
            else
                catalog.appendNull(Field(f));
        }
        if (!ok) {
            result.error = failure(mdbPath, QStringLiteral("het bestand is beschadigd (rij %1 is onleesbaar)")
                                                .arg(catalog.rowCount() + 1));
            return result;
        }
        catalog.finishRow();
    }
    // The table's header counts its rows (0 when the file was not closed properly).
    if (table->num_rows > 0 && unsigned(catalog.rowCount()) < table->num_rows) {
        result.error = failure(mdbPath, QStringLiteral("het bestand is beschadigd (%1 van de %2 rijen gelezen)")
                                            .arg(catalog.rowCount())
                                            .arg(table->num_rows));
        return result;
    }
    catalog.shrinkToFit();
    result.catalog = std::move(catalog);
    result.ok = true;
    return result;
}

}  // namespace catalog

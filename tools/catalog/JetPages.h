// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The building blocks of an Access (Jet 3 / Jet 4) file: table definitions, rows and the
// pages that hold them. Only what a table of fixed numbers and text/memo columns needs.

#include "tools/catalog/MdbWriter.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace catalogtool {

struct JetFormat {
    JetVersion version;
    int pageSize;
    int dataHeaderSize;  // bytes before the row offset table of a data page
    int maxRowsPerPage;

    bool isJet4() const { return version == JetVersion::Jet4; }
    // Free bytes of an empty data page, less one row offset.
    int maxRowSize() const { return pageSize - dataHeaderSize - 2; }
    static JetFormat of(JetVersion v);
};

enum class ColumnType : std::uint8_t {
    Boolean = 0x01,  // kept in the null mask alone
    Byte = 0x02,
    Int = 0x03,
    Long = 0x04,
    DateTime = 0x08,
    Binary = 0x09,  // up to maxChars bytes
    Text = 0x0A,
    Ole = 0x0B,
    Memo = 0x0C
};

struct ColumnDef {
    QString name;
    ColumnType type;
    int maxChars = 255;  // text and binary columns only

    bool isFixed() const {
        return type == ColumnType::Boolean || type == ColumnType::Byte || type == ColumnType::Int ||
               type == ColumnType::Long || type == ColumnType::DateTime;
    }
    int fixedSize() const;
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    bool systemTable = false;
};

// One cell as stored: empty for NULL, else the bytes that go into the row (for a memo,
// its 12-byte reference, followed by the text when it is kept in the row).
using Cell = std::optional<QByteArray>;

// A data pointer: page number and row number on that page.
struct RowPointer {
    std::uint32_t page = 0;
    int row = 0;
    std::uint32_t value() const { return (page << 8) | static_cast<std::uint32_t>(row); }
};

// A row laid out as Jet reads it: column count, fixed columns, variable columns, their
// offset table (with the jump table of Jet 3) and the null mask. A row shorter than
// `minSize` is padded after its data, as Jet does when it rewrites a row in the place of a
// longer one (Jet 3 may then come out a byte longer: its jump table grows with the row).
QByteArray packRow(const JetFormat& f, const TableDef& table, const std::vector<Cell>& cells, int minSize = 0);

// The two flag bits of a row's entry in the offset table of a data page.
constexpr std::uint16_t RowDeletedFlag = 0x8000;  // skipped by a scan; also set on a moved row's new copy
constexpr std::uint16_t RowLookupFlag = 0x4000;   // the row holds only a pointer to where it lives now
constexpr std::uint16_t RowOffsetMask = 0x1FFF;

// The 12-byte memo reference. `flags` is 0x80 (text follows in the row), 0x40 (text is one
// long-value row) or 0x00 (text is a chain of long-value rows).
QByteArray memoReference(std::uint32_t length, std::uint8_t flags, RowPointer where);

// The table definition page. `usedPages` and `freePages` point to the table's usage maps.
QByteArray tableDefinitionPage(const JetFormat& f, const TableDef& table, std::uint32_t rowCount, RowPointer usedPages,
                               RowPointer freePages, QString* error);

// A page of rows: a data page owned by a table, or a long-value (LVAL) page. Rows fill the
// page from its end towards the offset table.
class RowPage {
public:
    static RowPage dataPage(const JetFormat& f, std::uint32_t pageNumber, std::uint32_t tablePage);
    static RowPage longValuePage(const JetFormat& f, std::uint32_t pageNumber);

    std::uint32_t pageNumber() const { return m_pageNumber; }
    bool holdsLongValues() const { return m_bytes.mid(4, 4) == "LVAL"; }
    int rowCount() const { return m_rowCount; }
    // Bytes a new row may take, its offset entry already counted.
    int freeForRow() const;
    bool fits(int rowSize) const { return m_rowCount < m_format.maxRowsPerPage && rowSize <= freeForRow(); }
    // Adds a row that fits, its offset entry carrying `flags`; returns where it lies.
    RowPointer add(const QByteArray& row, std::uint16_t flags = 0);
    // The bytes a row takes: from its start to the start of the row before it.
    int rowSize(int row) const;
    // Writes `bytes` over a row, zeros after them to the end of its place.
    void rewrite(int row, const QByteArray& bytes);
    // Sets flag bits on a row's offset entry.
    void setFlags(int row, std::uint16_t flags);
    // Overwrites bytes of a row already added (a long-value chain learns its next link late).
    void patch(int row, int offset, const QByteArray& bytes);
    const QByteArray& bytes() const { return m_bytes; }

private:
    RowPage(const JetFormat& f, std::uint32_t pageNumber);
    int offsetEntry(int row) const;
    int rowStart(int row) const;
    JetFormat m_format;
    std::uint32_t m_pageNumber;
    QByteArray m_bytes;
    int m_rowCount = 0;
    int m_rowsStart;  // lowest byte used by rows
};

// A usage map: a row of the fixed size Jet gives it (5 + 64 bytes in Jet 4, 5 + 128 in
// Jet 3), and the bitmap pages (type 0x05) it points to when the pages lie too far apart
// for the row's own bits. Inline, the row is type 0x00, a first page (a multiple of 8)
// and one bit per page from there; else it is type 0x01 and a list of bitmap pages, each
// mapping (page size - 4) * 8 pages. Bitmap pages are numbered from `firstBitmapPage` on;
// `coverPages` asks for bitmap pages over at least pages 0 to coverPages - 1, so that the
// map speaks for every page of the file.
struct UsageMap {
    QByteArray row;
    std::vector<QByteArray> bitmapPages;
};
int usageMapRowSize(const JetFormat& f);
UsageMap usageMap(const JetFormat& f, const std::vector<std::uint32_t>& pages, std::uint32_t firstBitmapPage,
                  std::uint32_t coverPages = 0);

// Little-endian helpers for page assembly.
QByteArray u16Bytes(std::uint16_t v);
QByteArray u32Bytes(std::uint32_t v);
QByteArray doubleBytes(double d);  // IEEE 754, as Jet stores dates and doubles
void putU16(QByteArray& b, int at, std::uint16_t v);
void putU32(QByteArray& b, int at, std::uint32_t v);
void appendU16(QByteArray& b, std::uint16_t v);
void appendU32(QByteArray& b, std::uint32_t v);

}  // namespace catalogtool

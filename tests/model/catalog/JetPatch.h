// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A catalog as the catalog tool writes it, then changed byte by byte the way an editor of
// Access files leaves it: rows deleted, rows moved to another page with a pointer left in
// their place, moved rows moved again. Only for the tool's own files, whose table
// definition lies on page 4 and whose data pages hold nothing else.

#include "tests/support/CatalogBuilder.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

namespace catalogtest {

struct Slot {
    std::uint32_t page = 0;
    int row = 0;
};

class JetPatch {
public:
    static constexpr std::uint32_t TablePage = 4;
    static constexpr std::uint16_t Deleted = 0x8000;
    static constexpr std::uint16_t Overflow = 0x4000;

    // The rows written by the catalog tool; empty bytes when it failed.
    static JetPatch written(const testing::CatalogBuilder& rows, catalogtool::JetVersion version) {
        JetPatch p(version);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("written.mdb"));
        if (rows.writeMdb(path, version)) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly)) p.bytes = f.readAll();
        }
        return p;
    }

    QByteArray bytes;
    int pageSize;
    int rowCountOffset;   // of a data page
    int tableRowsOffset;  // of the table definition
    int usageMapOffset;

    int pageCount() const { return int(bytes.size() / pageSize); }
    int at(std::uint32_t page, int offset) const { return int(page) * pageSize + offset; }
    std::uint16_t u16(int pos) const { return std::uint16_t(uchar(bytes[pos]) | (uchar(bytes[pos + 1]) << 8)); }
    std::uint32_t u32(int pos) const { return u16(pos) | (std::uint32_t(u16(pos + 2)) << 16); }
    void put16(int pos, std::uint16_t v) {
        bytes[pos] = char(v & 0xff);
        bytes[pos + 1] = char(v >> 8);
    }
    void put32(int pos, std::uint32_t v) {
        put16(pos, std::uint16_t(v & 0xffff));
        put16(pos + 2, std::uint16_t(v >> 16));
    }

    // The table's data pages, ascending.
    std::vector<std::uint32_t> dataPages() const {
        std::vector<std::uint32_t> pages;
        for (int p = 0; p < pageCount(); ++p)
            if (bytes[at(p, 0)] == 0x01 && u32(at(p, 4)) == TablePage) pages.push_back(std::uint32_t(p));
        return pages;
    }
    int rowCount(std::uint32_t page) const { return u16(at(page, rowCountOffset)); }
    int offsetPos(Slot s) const { return at(s.page, rowCountOffset + 2 + 2 * s.row); }
    std::uint16_t offset(Slot s) const { return u16(offsetPos(s)); }
    int rowStart(Slot s) const { return offset(s) & 0x1fff; }
    int rowEnd(Slot s) const { return s.row == 0 ? pageSize : (offset({s.page, s.row - 1}) & 0x1fff); }
    QByteArray rowBytes(Slot s) const { return bytes.mid(at(s.page, rowStart(s)), rowEnd(s) - rowStart(s)); }
    int freeSpace(std::uint32_t page) const {
        const int lowest = rowCount(page) == 0 ? pageSize : rowStart({page, rowCount(page) - 1});
        return lowest - (rowCountOffset + 2 + 2 * rowCount(page));
    }

    // Every row of a freshly written file in storage order.
    std::vector<Slot> rows() const {
        std::vector<Slot> slots;
        for (std::uint32_t p : dataPages())
            for (int r = 0; r < rowCount(p); ++r) slots.push_back({p, r});
        return slots;
    }

    void setFlags(Slot s, std::uint16_t flags) { put16(offsetPos(s), std::uint16_t((offset(s) & 0x1fff) | flags)); }
    void addToTableRowCount(int delta) {
        const int pos = at(TablePage, tableRowsOffset);
        put32(pos, std::uint32_t(int(u32(pos)) + delta));
    }

    // Stores `row` as a new row on `page` with the offset flags given.
    Slot append(std::uint32_t page, const QByteArray& row, std::uint16_t flags) {
        const int count = rowCount(page);
        const int start = (count == 0 ? pageSize : rowStart({page, count - 1})) - int(row.size());
        bytes.replace(at(page, start), int(row.size()), row);
        put16(at(page, rowCountOffset), std::uint16_t(count + 1));
        put16(offsetPos({page, count}), std::uint16_t(start | flags));
        if (pageSize == 4096)  // Jet 4 keeps the free space in the page header
            put16(at(page, 2), std::uint16_t(freeSpace(page)));
        return {page, count};
    }

    // Makes `head` a pointer to `target`: row number, then the page in three bytes.
    void pointTo(Slot head, Slot target) {
        const int pos = at(head.page, rowStart(head));
        bytes[pos] = char(target.row);
        bytes[pos + 1] = char(target.page & 0xff);
        bytes[pos + 2] = char((target.page >> 8) & 0xff);
        bytes[pos + 3] = char((target.page >> 16) & 0xff);
        setFlags(head, Overflow);
    }

    // A row updated to `row`, which no longer fits its place: stored on the other data
    // page with the most room, marked deleted, and pointed to from where the row was first
    // stored. A row moved before leaves its earlier copy behind.
    bool move(Slot head, const QByteArray& row) {
        std::uint32_t best = 0;
        for (std::uint32_t p : dataPages())
            if (p != head.page && (best == 0 || freeSpace(p) > freeSpace(best))) best = p;
        if (best == 0 || freeSpace(best) < row.size() + 2 || rowEnd(head) - rowStart(head) < 4) return false;
        pointTo(head, append(best, row, Deleted));
        return true;
    }

    // Deleted as Jet deletes: both flag bits on the row where it was first stored.
    void remove(Slot head) {
        setFlags(head, Deleted | Overflow);
        addToTableRowCount(-1);
    }

    // Where the table's map of used pages lies.
    Slot usageMap() const {
        const std::uint32_t packed = u32(at(TablePage, usageMapOffset));
        return {packed >> 8, int(packed & 0xff)};
    }

    // The table definition's parts that say what its columns are: how many there are (and
    // how many of variable length, just before), and the entry of each column, in the order
    // the definition lists them, with the offsets of its fields.
    struct ColumnEntry {
        int type = 0;  // one byte
        int number;    // one byte: its bit in a row's null mask
        int varIndex;  // two bytes
        int flags;     // one byte; bit 0: fixed length
        int size;      // two bytes
    };
    int columnCountPos() const { return at(TablePage, columnCountOffset); }
    int varColumnCountPos() const { return columnCountPos() - 2; }
    int columnEntryPos(int column) const {
        const int realIndexes = int(u32(at(TablePage, realIndexCountOffset)));
        return at(TablePage, columnsStart + realIndexes * realIndexEntrySize + column * columnEntrySize);
    }
    ColumnEntry columnEntry() const { return entryLayout; }

    bool isLongValuePage(std::uint32_t page) const {
        return int(page) < pageCount() && bytes[at(page, 0)] == 0x01 && bytes.mid(at(page, 4), 4) == "LVAL";
    }

    // Where in the file the memo references of row `s` that point to long-value rows lie:
    // a length without flags, then a pointer to a row of a long-value page.
    std::vector<int> longValueReferences(Slot s) const {
        std::vector<int> found;
        for (int i = at(s.page, rowStart(s)); i + 12 <= at(s.page, rowEnd(s)); ++i) {
            const std::uint32_t where = u32(i + 4);
            if (u32(i) > 0 && u32(i) < 0x01000000 && u32(i + 8) == 0 && isLongValuePage(where >> 8) &&
                int(where & 0xff) < rowCount(where >> 8))
                found.push_back(i);
        }
        return found;
    }

    bool save(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

private:
    explicit JetPatch(catalogtool::JetVersion version) {
        const bool jet3 = version == catalogtool::JetVersion::Jet3;
        pageSize = jet3 ? 2048 : 4096;
        rowCountOffset = jet3 ? 8 : 12;
        tableRowsOffset = jet3 ? 12 : 16;
        usageMapOffset = jet3 ? 0x23 : 0x37;
        columnCountOffset = jet3 ? 25 : 45;
        realIndexCountOffset = jet3 ? 31 : 51;
        columnsStart = jet3 ? 43 : 63;
        realIndexEntrySize = jet3 ? 8 : 12;
        columnEntrySize = jet3 ? 18 : 25;
        entryLayout = jet3 ? ColumnEntry{0, 1, 3, 13, 16} : ColumnEntry{0, 5, 7, 15, 23};
    }
    int columnCountOffset;
    int realIndexCountOffset;
    int columnsStart;
    int realIndexEntrySize;
    int columnEntrySize;
    ColumnEntry entryLayout;
};

// The bytes of the one row a file of that one row holds: a row as the tool packs it.
inline QByteArray packedRow(const catalog::Item& item, catalogtool::JetVersion version) {
    const JetPatch one = JetPatch::written(testing::CatalogBuilder().add(item), version);
    const std::vector<Slot> rows = one.rows();
    return rows.size() == 1 ? one.rowBytes(rows.front()) : QByteArray();
}

}  // namespace catalogtest

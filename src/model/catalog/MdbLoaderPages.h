// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pages of an Access (Jet 3 / Jet 4) file as the loader walks them itself: data pages,
// the rows on them with their flag bits, usage maps and long-value (memo) chains. Every
// offset and page number read from the file is checked before it is used (every read
// goes through a Bytes of the page or row), and what does not hold is thrown as Damage
// with a reason for the user.

#include "model/catalog/JetBytes.h"
#include "model/catalog/MappedRange.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace catalog::jet {

struct PageLayout {
    int pageSize;
    int rowCountOffset;  // of a data page; the row offsets follow it
    int usageMapOffset;  // of a table definition page: where its map of used pages lies
    int freeMapOffset;   // ... and its map of pages with free room
};

// Where a row lies: a page number and the row's index on that page, as Jet packs it into
// four bytes (row in the low byte).
struct RowPointer {
    std::uint32_t page = 0;
    int row = 0;
    static RowPointer fromPacked(std::uint32_t v) { return {v >> 8, int(v & 0xff)}; }
};

struct RowBytes {
    Bytes page;  // the whole page the row lies on
    std::uint32_t pageNumber = 0;
    int start = 0;  // within the page
    int size = 0;
    Bytes bytes() const { return page.sub(start, size, Bytes::Kind::Row); }
};

class PageFile {
public:
    // The pages of the mapped bytes (a whole file, or a file's bytes inside a CD image).
    PageFile(const MappedRange& bytes, const PageLayout& layout);

    const PageLayout& layout() const { return m_layout; }
    std::uint32_t pageCount() const { return m_pageCount; }
    qint64 fileSize() const { return m_size; }
    // The page, or Damage when the number lies at or past the end of the file.
    Bytes page(std::uint32_t number, const QString& what) const;
    // Pages handed out between two of the mapping's letting go of what it holds (see page).
    static constexpr std::uint32_t PagesHeld = 2048;

    // The row a pointer names, on a page of rows; `what` says who points there.
    RowBytes row(RowPointer at, const QString& what) const;

    // The pages a table's usage map marks as used, ascending; the map is the row that
    // `mapAt` names. Empty maps and pages past the end of the file are damage.
    std::vector<std::uint32_t> usedPages(RowPointer mapAt, const QString& table) const;

    // Number of rows a data page says it has, checked against what the page can hold.
    int rowCount(const Bytes& page) const;
    // Raw offset entry of row `index` (flags in the top bits).
    std::uint16_t rowOffset(const Bytes& page, int index) const;
    // The bytes of row `index` on a page, its flags stripped: Damage when they leave the page.
    RowBytes rowOn(const Bytes& page, int index) const;

private:
    PageLayout m_layout;
    const MappedRange& m_bytes;
    const unsigned char* m_data = nullptr;
    qint64 m_size = 0;
    std::uint32_t m_pageCount = 0;
    mutable std::uint32_t m_pagesSinceLetGo = 0;
};

// Row offset flags: a deleted row (also the stored copy an overflow pointer leads to) and
// a row that is only a pointer to where the row now lives.
constexpr std::uint16_t DeletedRow = 0x8000;
constexpr std::uint16_t OverflowRow = 0x4000;
constexpr std::uint16_t RowOffsetMask = 0x1fff;

// Walks the live rows of one table in storage order: the pages of its usage map that are
// data pages of the table, each row once, deleted rows skipped and overflow pointers
// followed to the row they name.
class TableRows {
public:
    TableRows(const PageFile& file, std::uint32_t tablePage, const QString& tableName);

    // The next live row, or false at the end.
    bool next(RowBytes* row);

private:
    RowBytes follow(RowPointer at);

    const PageFile& m_file;
    std::uint32_t m_tablePage;
    QString m_tableName;
    std::vector<std::uint32_t> m_pages;
    size_t m_pageIndex = 0;
    Bytes m_page;
    bool m_onPage = false;
    std::uint32_t m_pageNumber = 0;
    int m_rowCount = 0;
    int m_rowIndex = 0;
};

// Reads long values (memo texts kept outside their row) with every row of every chain
// taken at most once in the whole table: a chain that loops, or two values that share
// rows, would otherwise make text out of nothing.
class LongValues {
public:
    explicit LongValues(const PageFile& file) : m_file(file) {}

    // The bytes of the long-value row `at`, marked as used.
    RowBytes take(RowPointer at);
    // A chain: each row starts with the pointer to the next one (0 at the end); `length`
    // bytes in all.
    void readChain(RowPointer first, std::uint32_t length, std::vector<unsigned char>* out);

private:
    const PageFile& m_file;
    std::vector<std::uint64_t> m_used;  // four words of bits per page, 256 rows a page
};

}  // namespace catalog::jet

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/catalog/JetPages.h"

#include "tools/catalog/JetText.h"

#include <algorithm>
#include <cstring>

namespace catalogtool {

namespace {

// Builds the parts of a Jet 3 or Jet 4 database as byte arrays in memory; nothing here touches a
// disk. JetFormat carries the sizes that differ between the two versions. packRow turns cells into
// one row, RowPage stores such rows and hands back a RowPointer for each, and tableDefinitionPage
// and memoReference embed those pointers. packRow and tableDefinitionPage must walk the columns in
// the same order, since the definition tells a reader where in the row each value lies. usageMap
// records a set of page numbers as bits.
constexpr std::uint16_t GeneralSortOrder = 0x0409;
constexpr std::uint16_t CodePage1252 = 0x04E4;
constexpr std::uint8_t FlagFixedLength = 0x01;
constexpr std::uint8_t FlagNullable = 0x02;
// The same value as FlagFixedLength, but it goes into a second flag byte that only a Jet 4 column
// entry has.
constexpr std::uint8_t FlagCompressedUnicode = 0x01;

bool isTextual(ColumnType t) { return t == ColumnType::Text || t == ColumnType::Memo; }

// The length declared in a column's definition, in bytes: a text column of 50 characters gives 100
// in Jet 4, which stores two bytes per character, and 50 in Jet 3. Memo and OLE columns declare 0.
int columnLength(const JetFormat& f, const ColumnDef& c) {
    if (c.isFixed()) return c.fixedSize();
    if (c.type == ColumnType::Memo || c.type == ColumnType::Ole) return 0;
    if (c.type == ColumnType::Binary) return c.maxChars;
    return f.isJet4() ? c.maxChars * 2 : c.maxChars;
}

// Jet 3 keeps offsets in one byte; a jump table says where each further 256 bytes begin.
// Entry j is the first offset-table index (the end of the data counts as the last) whose
// offset reaches (j + 1) * 256; the table has (row size - 1) / 256 entries, the last one
// a dummy 0xFF when the data ends before that.
QByteArray packJet3Tail(const std::vector<int>& varOffsets, int rowSizeWithoutJumps) {
    // The table counts towards the row size that decides its own length, so the count is raised
    // until it agrees with itself. 512 bytes without jumps need two entries: the first one makes
    // the row 513 bytes long, which calls for a second.
    int jumps = 0;
    while ((rowSizeWithoutJumps + jumps - 1) / 256 != jumps) ++jumps;
    QByteArray tail;
    const int n = static_cast<int>(varOffsets.size()) - 1;  // the last entry is the data end
    // Offsets in reverse order: data end first, then column n-1 ... column 0.
    for (int i = n; i >= 0; --i) tail.append(static_cast<char>(varOffsets[static_cast<size_t>(i)] & 0xFF));
    QByteArray jumpTable(jumps, static_cast<char>(0xFF));
    // With offsets 10 and 300 and the data end at 520, entry 0 is index 1 (300 reaches 256) and
    // entry 1 is index 2 (520 reaches 512). The tail is then 8, 44, 10 (the low bytes, reversed),
    // 2, 1 (the jumps, reversed) and the count 2.
    for (int j = 0; j < jumps; ++j) {
        for (int i = 0; i <= n; ++i) {
            if (varOffsets[static_cast<size_t>(i)] >= (j + 1) * 256) {
                jumpTable[jumps - 1 - j] = static_cast<char>(i);  // entry 0 lies next to var_len
                break;
            }
        }
    }
    tail.append(jumpTable);
    tail.append(static_cast<char>(n));
    return tail;
}

}  // namespace

// The row limit of 255 keeps a row number inside the low byte that RowPointer::value() leaves for
// it.
JetFormat JetFormat::of(JetVersion v) {
    if (v == JetVersion::Jet3) return {v, 2048, 10, 255};
    return {v, 4096, 14, 255};
}

int ColumnDef::fixedSize() const {
    switch (type) {
    case ColumnType::Byte: return 1;
    case ColumnType::Int: return 2;
    case ColumnType::Long: return 4;
    case ColumnType::DateTime: return 8;
    // Boolean lands here although isFixed() is true for it: it takes no bytes in the row and does
    // not move the columns after it.
    default: return 0;
    }
}

// The put helpers overwrite bytes that must already exist in the array; the append helpers make it
// grow.
void putU16(QByteArray& b, int at, std::uint16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

void putU32(QByteArray& b, int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void appendU16(QByteArray& b, std::uint16_t v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8));
}

void appendU32(QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

QByteArray u16Bytes(std::uint16_t v) {
    QByteArray b;
    appendU16(b, v);
    return b;
}

QByteArray u32Bytes(std::uint32_t v) {
    QByteArray b;
    appendU32(b, v);
    return b;
}

QByteArray doubleBytes(double d) {
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &d, 8);  // little endian, as on every machine we build for
    return b;
}

// `cells` must hold an entry for each column, in column order. The result is not checked against
// the page size; that is left to RowPage::fits().
QByteArray packRow(const JetFormat& f, const TableDef& table, const std::vector<Cell>& cells, int minSize) {
    const int columnCount = static_cast<int>(table.columns.size());
    QByteArray row;
    if (f.isJet4())
        appendU16(row, static_cast<std::uint16_t>(columnCount));
    else
        row.append(static_cast<char>(columnCount));

    // A set bit means the cell has a value, so a Boolean is true when its cell holds anything,
    // even an empty array. Column 9 is bit 1 of the second byte.
    QByteArray nullMask((columnCount + 7) / 8, '\0');
    for (int i = 0; i < columnCount; ++i) {
        if (cells[static_cast<size_t>(i)].has_value())
            nullMask[i / 8] = static_cast<char>(nullMask[i / 8] | (1 << (i % 8)));
    }

    // Fixed columns first, in column order; a NULL one still takes its place.
    for (int i = 0; i < columnCount; ++i) {
        const ColumnDef& c = table.columns[static_cast<size_t>(i)];
        if (!c.isFixed()) continue;
        const Cell& cell = cells[static_cast<size_t>(i)];
        QByteArray value = cell.value_or(QByteArray());
        // Gives the value exactly its column's width, cutting or zero-filling it, because later
        // fixed columns are found by an offset that is the same in every row.
        value.resize(c.fixedSize(), '\0');
        row.append(value);
    }

    std::vector<int> varOffsets;
    for (int i = 0; i < columnCount; ++i) {
        const ColumnDef& c = table.columns[static_cast<size_t>(i)];
        if (c.isFixed()) continue;
        // Offsets count from the start of the row, column count included. A NULL cell adds no
        // bytes, so its offset equals the next one; only the null mask tells it from an empty
        // value.
        varOffsets.push_back(static_cast<int>(row.size()));
        if (const Cell& cell = cells[static_cast<size_t>(i)]) row.append(*cell);
    }
    varOffsets.push_back(static_cast<int>(row.size()));  // end of data
    const int varCount = static_cast<int>(varOffsets.size()) - 1;

    // The row with `pad` zero bytes between its data and its trailer.
    auto assemble = [&](int pad) {
        // The offsets were taken before padding, so the recorded data end still excludes the
        // zeros.
        QByteArray out = row + QByteArray(pad, '\0');
        if (varCount > 0) {
            if (f.isJet4()) {
                for (int i = varCount; i >= 0; --i)
                    appendU16(out, static_cast<std::uint16_t>(varOffsets[static_cast<size_t>(i)]));
                appendU16(out, static_cast<std::uint16_t>(varCount));
            } else {
                // The full row without its jump table: one byte per variable column, one for the
                // data end, one for the column count, and the null mask that is appended
                // afterwards.
                const int sizeWithoutJumps =
                    static_cast<int>(out.size()) + varCount + 1 + 1 + static_cast<int>(nullMask.size());
                out.append(packJet3Tail(varOffsets, sizeWithoutJumps));
            }
        }
        out.append(nullMask);
        return out;
    };
    QByteArray packed = assemble(0);
    if (packed.size() < minSize) {
        // Jet 4's trailer has a fixed size; Jet 3's jump table may grow with the padding.
        int pad = minSize - static_cast<int>(packed.size());
        // A Jet 3 row of 250 bytes with `minSize` 257 gets 7 zeros, but reaching 257 adds a jump
        // byte and makes 258. With 6 zeros it is 256, too short, so the last step goes back to 7
        // and accepts 258.
        packed = assemble(pad);
        while (packed.size() > minSize && pad > 0) packed = assemble(--pad);
        if (packed.size() < minSize) packed = assemble(pad + 1);
    }
    return packed;
}

// The length shares its four bytes with the flags and must fit in 24 bits: 300 with flags 0x80 is
// stored as 2C 01 00 80. With 0x80 the text lies in the row itself, so `where` is ignored.
QByteArray memoReference(std::uint32_t length, std::uint8_t flags, RowPointer where) {
    QByteArray ref;
    appendU32(ref, (length & 0x00FFFFFF) | (static_cast<std::uint32_t>(flags) << 24));
    appendU32(ref, flags == 0x80 ? 0 : where.value());
    appendU32(ref, 0);
    return ref;
}

// Returns an empty array when the definition outgrows one page, and fills `error` if it is not
// null.
QByteArray tableDefinitionPage(const JetFormat& f, const TableDef& table, std::uint32_t rowCount, RowPointer usedPages,
                               RowPointer freePages, QString* error) {
    const auto columnCount = static_cast<std::uint16_t>(table.columns.size());
    std::uint16_t varCount = 0;
    for (const ColumnDef& c : table.columns) varCount += c.isFixed() ? 0 : 1;

    QByteArray b;
    b.append('\x02');
    b.append('\x01');
    b.append(f.isJet4() ? QByteArray(2, '\0') : QByteArray("VC"));  // jet 4: free space, set below
    appendU32(b, 0);                                                // next definition page
    appendU32(b, 0);                                                // definition length, set below
    if (f.isJet4()) appendU32(b, 1625);                             // a constant Jet 4 keeps here
    appendU32(b, rowCount);
    appendU32(b, 0);  // next autonumber
    if (f.isJet4()) {
        b.append('\x01');
        b.append(QByteArray(3, '\0'));
        appendU32(b, 0);
        b.append(QByteArray(8, '\0'));
    }
    b.append(static_cast<char>(table.systemTable ? 0x53 : 0x4E));
    appendU16(b, columnCount);  // max columns
    appendU16(b, varCount);
    appendU16(b, columnCount);
    appendU32(b, 0);  // logical indexes
    appendU32(b, 0);  // real indexes
    appendU32(b, usedPages.value());
    appendU32(b, freePages.value());

    // These two follow packRow's layout. For the columns Long, Text, Int the fixed offsets are 0
    // and 4, counted from the first fixed value, and the text is variable column 0.
    int fixedOffset = 0;
    int varIndex = 0;
    for (int i = 0; i < columnCount; ++i) {
        const ColumnDef& c = table.columns[static_cast<size_t>(i)];
        const bool textual = isTextual(c.type);
        b.append(static_cast<char>(c.type));
        if (f.isJet4()) appendU32(b, 0);
        appendU16(b, static_cast<std::uint16_t>(i));
        appendU16(b, static_cast<std::uint16_t>(c.isFixed() ? 0 : varIndex));
        appendU16(b, static_cast<std::uint16_t>(i));
        if (f.isJet4()) {
            appendU16(b, textual ? GeneralSortOrder : 0);
            appendU16(b, 0);
            b.append(static_cast<char>(c.isFixed() ? (FlagFixedLength | FlagNullable) : FlagNullable));
            b.append(static_cast<char>(textual ? FlagCompressedUnicode : 0));
            appendU32(b, 0);
        } else {
            appendU16(b, textual ? GeneralSortOrder : 0);
            appendU16(b, textual ? CodePage1252 : 0);
            appendU16(b, 0);
            b.append(static_cast<char>(c.isFixed() ? (FlagFixedLength | FlagNullable) : FlagNullable));
        }
        appendU16(b, static_cast<std::uint16_t>(c.isFixed() ? fixedOffset : 0));
        appendU16(b, static_cast<std::uint16_t>(columnLength(f, c)));
        if (c.isFixed())
            fixedOffset += c.fixedSize();
        else
            ++varIndex;
    }
    for (const ColumnDef& c : table.columns) {
        if (f.isJet4()) {
            const QByteArray name = encodeJet4Text(c.name, false);
            appendU16(b, static_cast<std::uint16_t>(name.size()));
            b.append(name);
        } else {
            // A Jet 3 name has a one-byte length. A name that encodeCp1252 gives no result for
            // falls back to Latin-1, so the column still gets an entry.
            const QByteArray name = encodeCp1252(c.name).value_or(c.name.toLatin1());
            b.append(static_cast<char>(name.size()));
            b.append(name);
        }
    }
    appendU16(b, 0xFFFF);  // no per-column usage maps

    if (b.size() > f.pageSize) {
        if (error) *error = QStringLiteral("the definition of table %1 does not fit on one page").arg(table.name);
        return {};
    }
    // Both sizes depend on the length of the finished definition, so they are filled in before the
    // resize pads it to a whole page. The length leaves out the first 8 bytes.
    putU32(b, 8, static_cast<std::uint32_t>(b.size() - 8));
    if (f.isJet4()) putU16(b, 2, static_cast<std::uint16_t>(f.pageSize - b.size()));
    b.resize(f.pageSize, '\0');
    return b;
}

int usageMapRowSize(const JetFormat& f) { return 5 + (f.isJet4() ? 64 : 128); }

// `pages` must be in ascending order: its ends are taken as the lowest and highest page, and the
// bitmaps are filled in a single pass. A repeated page only sets its bit again.
UsageMap usageMap(const JetFormat& f, const std::vector<std::uint32_t>& pages, std::uint32_t firstBitmapPage,
                  std::uint32_t coverPages) {
    const int rowSize = usageMapRowSize(f);
    const std::uint32_t inlineBits = static_cast<std::uint32_t>(rowSize - 5) * 8;
    // Rounded down to a multiple of 8: pages 21 and 30 give a start of 16 and set bits 5 and 14.
    const std::uint32_t start = pages.empty() ? 0 : pages.front() / 8 * 8;
    const bool fitsInline = (pages.empty() || pages.back() - start < inlineBits) && coverPages <= inlineBits;
    UsageMap map;
    map.row = QByteArray(rowSize, '\0');
    if (fitsInline) {
        putU32(map.row, 1, start);
        for (std::uint32_t p : pages) {
            const std::uint32_t bit = p - start;
            map.row[5 + static_cast<int>(bit / 8)] =
                static_cast<char>(map.row[5 + static_cast<int>(bit / 8)] | (1 << (bit % 8)));
        }
        return map;
    }
    map.row[0] = '\x01';
    const std::uint32_t perBitmap = static_cast<std::uint32_t>(f.pageSize - 4) * 8;
    const std::uint32_t last = std::max(pages.empty() ? 0 : pages.back(), coverPages == 0 ? 0 : coverPages - 1);
    const std::uint32_t chunks = last / perBitmap + 1;
    // The row has room for 17 bitmap pointers in Jet 4 and 33 in Jet 3. Beyond that the caller
    // gets a map whose row is empty.
    if (static_cast<int>(chunks) > (rowSize - 1) / 4) return {};  // beyond the largest file the format addresses
    size_t next = 0;
    for (std::uint32_t i = 0; i < chunks; ++i) {
        QByteArray page(f.pageSize, '\0');
        page[0] = '\x05';
        page[1] = '\x01';
        bool any = i * perBitmap < coverPages;
        for (; next < pages.size() && pages[next] / perBitmap == i; ++next) {
            const std::uint32_t bit = pages[next] % perBitmap;
            page[4 + static_cast<int>(bit / 8)] =
                static_cast<char>(page[4 + static_cast<int>(bit / 8)] | (1 << (bit % 8)));
            any = true;
        }
        // A bitmap with no pages to record and outside `coverPages` is left out: its pointer stays
        // 0 and it uses up no page number. In Jet 4, pages 10 and 70000 need bitmaps 0 and 2,
        // which become `firstBitmapPage` and the page after it.
        if (!any) continue;
        putU32(map.row, 1 + 4 * static_cast<int>(i),
               firstBitmapPage + static_cast<std::uint32_t>(map.bitmapPages.size()));
        map.bitmapPages.push_back(page);
    }
    return map;
}

RowPage::RowPage(const JetFormat& f, std::uint32_t pageNumber)
    : m_format(f), m_pageNumber(pageNumber), m_bytes(f.pageSize, '\0'), m_rowsStart(f.pageSize) {
    m_bytes[0] = '\x01';
    m_bytes[1] = '\x01';
    putU16(m_bytes, 2, static_cast<std::uint16_t>(f.pageSize - f.dataHeaderSize));
}

RowPage RowPage::dataPage(const JetFormat& f, std::uint32_t pageNumber, std::uint32_t tablePage) {
    RowPage p(f, pageNumber);
    putU32(p.m_bytes, 4, tablePage);
    return p;
}

RowPage RowPage::longValuePage(const JetFormat& f, std::uint32_t pageNumber) {
    RowPage p(f, pageNumber);
    // Takes the place of the owning table's page number, and is what holdsLongValues() looks for.
    p.m_bytes.replace(4, 4, "LVAL");
    return p;
}

// Falls to -2 when a row has filled the page completely, so that fits() then refuses even an empty
// row.
int RowPage::freeForRow() const { return m_rowsStart - (m_format.dataHeaderSize + 2 * (m_rowCount + 1)); }

// Does not check for room, so fits() must have accepted the row's size first. The first row of 100
// bytes on a Jet 4 page starts at 3996 and leaves 3980 bytes for the next.
RowPointer RowPage::add(const QByteArray& row, std::uint16_t flags) {
    m_rowsStart -= static_cast<int>(row.size());
    m_bytes.replace(m_rowsStart, static_cast<int>(row.size()), row);
    putU16(m_bytes, offsetEntry(m_rowCount), static_cast<std::uint16_t>(m_rowsStart | flags));
    const int index = m_rowCount++;
    putU16(m_bytes, m_format.dataHeaderSize - 2, static_cast<std::uint16_t>(m_rowCount));
    // Written after the row count has gone up, so the new row's offset entry is no longer counted
    // as free.
    putU16(m_bytes, 2, static_cast<std::uint16_t>(m_rowsStart - (m_format.dataHeaderSize + 2 * m_rowCount)));
    return {m_pageNumber, index};
}

int RowPage::offsetEntry(int row) const { return m_format.dataHeaderSize + 2 * row; }

int RowPage::rowStart(int row) const {
    const int entry = offsetEntry(row);
    // The casts keep a byte of 0x80 or more from being sign-extended where char is signed.
    const int raw = static_cast<unsigned char>(m_bytes[entry]) | (static_cast<unsigned char>(m_bytes[entry + 1]) << 8);
    return raw & RowOffsetMask;
}

// Works because rows lie back to back, each directly below the one before it, with row 0 ending at
// the page end.
int RowPage::rowSize(int row) const { return (row == 0 ? m_format.pageSize : rowStart(row - 1)) - rowStart(row); }

void RowPage::patch(int row, int offset, const QByteArray& bytes) {
    m_bytes.replace(rowStart(row) + offset, static_cast<int>(bytes.size()), bytes);
}

// `bytes` must be no longer than rowSize(row), so that the page keeps its length. packRow ends a
// row with its null mask; packing with this row's size as `minSize` keeps the mask at the end of
// the place instead of before the zeros.
void RowPage::rewrite(int row, const QByteArray& bytes) {
    const int start = rowStart(row);
    const int size = rowSize(row);
    m_bytes.replace(start, size, bytes + QByteArray(size - static_cast<int>(bytes.size()), '\0'));
}

// Flags are only added: those already set stay, and so does the offset.
void RowPage::setFlags(int row, std::uint16_t flags) {
    const int entry = offsetEntry(row);
    const int raw = static_cast<unsigned char>(m_bytes[entry]) | (static_cast<unsigned char>(m_bytes[entry + 1]) << 8);
    putU16(m_bytes, entry, static_cast<std::uint16_t>(raw | flags));
}

}  // namespace catalogtool

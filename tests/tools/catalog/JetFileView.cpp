// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/tools/catalog/JetFileView.h"

namespace jetview {

namespace {
// Reads an Access file from memory page by page, and decodes the usage maps that say which pages a
// table owns or can still fill. The page size set in the constructor underlies each offset, and
// u16() and u32() do the low-level reading. Table lookups scan the pages in file order, while the
// map methods follow a pointer in the definition page to a row and expand its bits into page
// numbers. Map errors are reported in the result, not thrown.
constexpr int OffsetMask = 0x1FFF;
}

JetFile::JetFile(QByteArray bytes) : m_bytes(std::move(bytes)) {
    m_jet4 = m_bytes.size() > 0x14 && m_bytes[0x14] != 0;
    m_pageSize = m_jet4 ? 4096 : 2048;
}

std::uint16_t JetFile::u16(std::uint32_t page, int at) const {
    const qsizetype i = static_cast<qsizetype>(page) * m_pageSize + at;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(m_bytes[i]) |
                                      (static_cast<unsigned char>(m_bytes[i + 1]) << 8));
}

std::uint32_t JetFile::u32(std::uint32_t page, int at) const {
    return u16(page, at) | (static_cast<std::uint32_t>(u16(page, at + 2)) << 16);
}

// Compares raw bytes anywhere in a definition page and returns the first hit, so the name should
// be one that no earlier table contains, even as part of a longer name.
std::optional<std::uint32_t> JetFile::tableDefinitionWithColumn(const QString& column) const {
    QByteArray name;
    if (m_jet4) {
        for (QChar c : column) {
            name.append(static_cast<char>(c.unicode() & 0xFF));
            name.append(static_cast<char>(c.unicode() >> 8));
        }
    } else {
        name = column.toLatin1();
    }
    // Page 0 is the file header, so the search starts at 1.
    for (std::uint32_t p = 1; p < pageCount(); ++p) {
        if (pageType(p) == 0x02 && page(p).contains(name)) return p;
    }
    return std::nullopt;
}

std::uint32_t JetFile::tableRowCount(std::uint32_t definitionPage) const {
    return u32(definitionPage, m_jet4 ? 16 : 12);
}

std::vector<std::uint32_t> JetFile::dataPagesOf(std::uint32_t definitionPage) const {
    std::vector<std::uint32_t> pages;
    for (std::uint32_t p = 1; p < pageCount(); ++p) {
        if (pageType(p) == 0x01 && u32(p, 4) == definitionPage) pages.push_back(p);
    }
    return pages;
}

// A row's size is not stored; it is the gap to the row before, or to the page end for row 0. On a
// 4096-byte page a first entry of 0x8F00 gives flag 0x8000, start 3840 and size 256.
std::vector<RowEntry> JetFile::rows(std::uint32_t page) const {
    const int countAt = m_jet4 ? 12 : 8;
    const int count = u16(page, countAt);
    std::vector<RowEntry> entries;
    int end = m_pageSize;
    for (int r = 0; r < count; ++r) {
        const std::uint16_t raw = u16(page, countAt + 2 + 2 * r);
        const int start = raw & OffsetMask;
        entries.push_back({page, r, static_cast<std::uint16_t>(raw & 0xC000), start, end - start});
        end = start;
    }
    return entries;
}

QByteArray JetFile::rowBytes(const RowEntry& row) const {
    return m_bytes.mid(static_cast<qsizetype>(row.page) * m_pageSize + row.start, row.size);
}

// Follows a map to its row and reads it by its type byte. The result has ok set only when the
// whole map was read; after an error, pages may hold what was collected up to then.
UsageMapView JetFile::usageMapAt(std::uint32_t page, int row) const {
    UsageMapView map;
    if (page == 0 || page >= pageCount() || pageType(page) != 0x01) {
        map.error = QStringLiteral("usage map on page %1, which is no data page").arg(page);
        return map;
    }
    const std::vector<RowEntry> entries = rows(page);
    if (row >= static_cast<int>(entries.size())) {
        map.error = QStringLiteral("usage map row %1 of page %2 does not exist").arg(row).arg(page);
        return map;
    }
    const QByteArray bytes = rowBytes(entries[static_cast<size_t>(row)]);
    map.rowSize = static_cast<int>(bytes.size());
    map.type = static_cast<unsigned char>(bytes[0]);
    // Bits count from the lowest of each byte: with from 5 and firstPage 100, bit 3 of byte 6
    // marks page 100 + 8 + 3 = 111.
    auto bitsFrom = [&](const QByteArray& bits, int from, std::uint32_t firstPage) {
        for (int i = from; i < bits.size(); ++i)
            for (int b = 0; b < 8; ++b)
                if (static_cast<unsigned char>(bits[i]) & (1 << b))
                    map.pages.push_back(firstPage + static_cast<std::uint32_t>((i - from) * 8 + b));
    };
    // An inline map is the type byte, four bytes with the first page it covers, then the bits. A
    // row of 69 bytes has 64 bytes of bits and so covers 512 pages.
    if (map.type == 0) {
        map.firstCovered = static_cast<unsigned char>(bytes[1]) | (static_cast<unsigned char>(bytes[2]) << 8) |
                           (static_cast<unsigned char>(bytes[3]) << 16) |
                           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[4])) << 24);
        map.endCovered = map.firstCovered + static_cast<std::uint32_t>(bytes.size() - 5) * 8;
        bitsFrom(bytes, 5, map.firstCovered);
    } else if (map.type == 1) {
        // A bitmap page has a 4-byte head and the rest is bits: 32736 pages each for 4096-byte
        // pages, 16352 for 2048-byte ones.
        const std::uint32_t perBitmap = static_cast<std::uint32_t>(m_pageSize - 4) * 8;
        // Stops before a pointer that would not fit whole into the row.
        for (int i = 0; 1 + 4 * i + 4 <= bytes.size(); ++i) {
            const int at = 1 + 4 * i;
            const std::uint32_t bitmap = static_cast<unsigned char>(bytes[at]) |
                                         (static_cast<unsigned char>(bytes[at + 1]) << 8) |
                                         (static_cast<unsigned char>(bytes[at + 2]) << 16) |
                                         (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24);
            // An empty slot still counts: the bitmap in slot 1 starts at page perBitmap even when
            // slot 0 has none.
            if (bitmap == 0) continue;
            if (bitmap >= pageCount() || pageType(bitmap) != 0x05) {
                map.error = QStringLiteral("bitmap page %1 of a usage map is no page of type 0x05").arg(bitmap);
                return map;
            }
            map.bitmapPages.push_back(bitmap);
            bitsFrom(this->page(bitmap), 4, static_cast<std::uint32_t>(i) * perBitmap);
            map.endCovered = (static_cast<std::uint32_t>(i) + 1) * perBitmap;
        }
    } else {
        map.error = QStringLiteral("usage map of unknown type %1").arg(map.type);
        return map;
    }
    map.ok = true;
    return map;
}

namespace {
// The low byte is the row and the upper three the page: 0x0102 is row 2 of page 1.
UsageMapView mapAtPointer(const JetFile& f, std::uint32_t pointer) {
    return f.usageMapAt(pointer >> 8, static_cast<int>(pointer & 0xFF));
}
}  // namespace

UsageMapView JetFile::ownedPages(std::uint32_t definitionPage) const {
    return mapAtPointer(*this, u32(definitionPage, m_jet4 ? 55 : 35));
}

// This pointer lies directly behind the four bytes of the one ownedPages() reads.
UsageMapView JetFile::pagesWithFreeSpace(std::uint32_t definitionPage) const {
    return mapAtPointer(*this, u32(definitionPage, m_jet4 ? 59 : 39));
}

UsageMapView JetFile::freePageMap() const { return usageMapAt(1, 0); }

}  // namespace jetview

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/MdbLoaderPages.h"

#include <algorithm>

namespace catalog::jet {

namespace {

constexpr unsigned char DataPageType = 0x01;
constexpr unsigned char UsageBitmapPageType = 0x05;
// A row's number is one byte in every pointer, and Jet puts no more than 255 rows on a page.
constexpr int MaxRowsPerPage = 255;
// Moved rows are moved again from where they started; a chain of pointers has one hop.
constexpr int MaxOverflowHops = 16;

// An overflow row's bytes: the row number, then the page in three bytes.
RowPointer overflowTarget(const RowBytes& pointer) {
    const Bytes b = pointer.bytes();
    return {b.u32(0) >> 8, int(b.u8(0))};
}

// The table a data page belongs to.
std::uint32_t owningTable(const Bytes& page) { return page.u32(4); }

}  // namespace

PageFile::PageFile(const MappedRange& bytes, const PageLayout& layout)
    : m_layout(layout), m_bytes(bytes), m_data(bytes.data()), m_size(bytes.size()),
      m_pageCount(std::uint32_t(m_size / m_layout.pageSize)) {}

Bytes PageFile::page(std::uint32_t number, const QString& what) const {
    if (number >= m_pageCount)
        throw Damage{QStringLiteral("%1 verwijst naar pagina %2, voorbij het einde van het bestand (%3 pagina's)")
                         .arg(what)
                         .arg(number)
                         .arg(m_pageCount)};
    // The file's pages stay in the page cache, not in the reader: every so many pages the
    // mapping lets go of the ones it holds, which come back from the cache if they are read
    // again (a memo on a page read before). So a file of 190 MB takes a few MB of the
    // reader's memory instead of its size, beside the rows it is read into.
    if (++m_pagesSinceLetGo >= PagesHeld) {
        m_pagesSinceLetGo = 0;
        m_bytes.letGo();
    }
    return Bytes(m_data + qint64(number) * m_layout.pageSize, m_layout.pageSize, Bytes::Kind::Page, number);
}

int PageFile::rowCount(const Bytes& page) const {
    const std::uint32_t number = page.pageNumber();
    const int count = page.u16(m_layout.rowCountOffset);
    const int fit = std::min(MaxRowsPerPage, (m_layout.pageSize - m_layout.rowCountOffset - 2) / 2);
    if (count > fit)
        throw Damage{QStringLiteral("pagina %1 zegt %2 rijen te bevatten, meer dan er op een pagina passen (%3)")
                         .arg(number)
                         .arg(count)
                         .arg(fit)};
    return count;
}

std::uint16_t PageFile::rowOffset(const Bytes& page, int index) const {
    return page.u16(qint64(m_layout.rowCountOffset) + 2 + 2 * qint64(index));
}

RowBytes PageFile::rowOn(const Bytes& page, int index) const {
    const std::uint32_t number = page.pageNumber();
    const int count = page.u16(m_layout.rowCountOffset);
    const int offsetsEnd = m_layout.rowCountOffset + 2 + 2 * count;
    const int start = rowOffset(page, index) & RowOffsetMask;
    // A row ends where the one before it on the page starts; the first ends with the page.
    const int end = index == 0 ? m_layout.pageSize : rowOffset(page, index - 1) & RowOffsetMask;
    if (start < offsetsEnd || start > end || end > m_layout.pageSize)
        throw Damage{QStringLiteral("rij %1 van pagina %2 ligt buiten de pagina").arg(index).arg(number)};
    return {page, number, start, end - start};
}

RowBytes PageFile::row(RowPointer at, const QString& what) const {
    const Bytes p = page(at.page, what);
    if (p.u8(0) != DataPageType)
        throw Damage{QStringLiteral("%1 verwijst naar pagina %2, die geen rijen bevat").arg(what).arg(at.page)};
    const int count = rowCount(p);
    if (at.row >= count)
        throw Damage{QStringLiteral("%1 verwijst naar rij %2 van pagina %3, die %4 rijen heeft")
                         .arg(what)
                         .arg(at.row)
                         .arg(at.page)
                         .arg(count)};
    return rowOn(p, at.row);
}

std::vector<std::uint32_t> PageFile::usedPages(RowPointer mapAt, const QString& table) const {
    const QString what = QStringLiteral("de paginakaart van de tabel %1").arg(table);
    const Bytes b = row(mapAt, what).bytes();
    auto beyondEnd = [&](std::uint64_t page) {
        return Damage{
            QStringLiteral("de paginakaart van de tabel %1 noemt pagina %2, voorbij het einde van het bestand")
                .arg(table)
                .arg(page)};
    };
    std::vector<std::uint32_t> pages;
    if (b.empty()) throw Damage{QStringLiteral("de paginakaart van de tabel %1 is leeg").arg(table)};
    if (b.u8(0) == 0) {
        // The first page, then one bit per page from there.
        if (b.size() < 5) throw Damage{QStringLiteral("de paginakaart van de tabel %1 is te kort").arg(table)};
        const std::uint64_t first = b.u32(1);
        for (int i = 0; i < (b.size() - 5) * 8; ++i) {
            if (!(b.u8(5 + i / 8) & (1 << (i % 8)))) continue;
            if (first + std::uint64_t(i) >= m_pageCount) throw beyondEnd(first + std::uint64_t(i));
            pages.push_back(std::uint32_t(first + std::uint64_t(i)));
        }
        return pages;
    }
    if (b.u8(0) == 1) {
        // Page numbers of bitmap pages, each mapping the next (page size - 4) * 8 pages.
        const std::uint64_t perBitmap = std::uint64_t(m_layout.pageSize - 4) * 8;
        for (int k = 0; k < (b.size() - 1) / 4; ++k) {
            const std::uint32_t bitmapPage = b.u32(1 + 4 * k);
            if (bitmapPage == 0) continue;
            const Bytes bits = page(bitmapPage, what);
            if (bits.u8(0) != UsageBitmapPageType)
                throw Damage{QStringLiteral("de paginakaart van de tabel %1 verwijst naar pagina %2, die geen kaart is")
                                 .arg(table)
                                 .arg(bitmapPage)};
            for (std::uint64_t i = 0; i < perBitmap; ++i) {
                if (!(bits.u8(qint64(4 + i / 8)) & (1 << (i % 8)))) continue;
                const std::uint64_t number = std::uint64_t(k) * perBitmap + i;
                if (number >= m_pageCount) throw beyondEnd(number);
                pages.push_back(std::uint32_t(number));
            }
        }
        return pages;
    }
    throw Damage{
        QStringLiteral("de paginakaart van de tabel %1 heeft een onbekende vorm (%2)").arg(table).arg(int(b.u8(0)))};
}

TableRows::TableRows(const PageFile& file, std::uint32_t tablePage, const QString& tableName)
    : m_file(file), m_tablePage(tablePage), m_tableName(tableName) {
    const Bytes definition = file.page(tablePage, QStringLiteral("de lijst van tabellen"));
    m_pages = file.usedPages(RowPointer::fromPacked(definition.u32(file.layout().usageMapOffset)), tableName);
}

bool TableRows::next(RowBytes* row) {
    for (;;) {
        while (!m_onPage || m_rowIndex >= m_rowCount) {
            if (m_pageIndex >= m_pages.size()) return false;
            m_pageNumber = m_pages[m_pageIndex++];
            const Bytes p = m_file.page(m_pageNumber, QStringLiteral("de paginakaart"));
            // The map may name pages the table gave up; only its own data pages hold rows.
            m_onPage = p.u8(0) == DataPageType && owningTable(p) == m_tablePage;
            if (!m_onPage) continue;
            m_page = p;
            m_rowCount = m_file.rowCount(p);
            m_rowIndex = 0;
        }
        const int index = m_rowIndex++;
        const std::uint16_t flags = m_file.rowOffset(m_page, index);
        if (flags & DeletedRow) continue;
        const RowBytes here = m_file.rowOn(m_page, index);
        *row = (flags & OverflowRow) ? follow(RowPointer{m_pageNumber, index}) : here;
        return true;
    }
}

// The stored copy is marked deleted, so that only the pointer leads to it.
RowBytes TableRows::follow(RowPointer from) {
    RowPointer at = from;
    for (int hop = 0; hop < MaxOverflowHops; ++hop) {
        const RowBytes pointer = m_file.row(at, QStringLiteral("een verplaatste rij"));
        if (pointer.size < 4)
            throw Damage{QStringLiteral("de verwijzing van rij %1 van pagina %2 is te kort").arg(at.row).arg(at.page)};
        at = overflowTarget(pointer);
        if (at.page == from.page && at.row == from.row) break;
        const RowBytes target = m_file.row(at, QStringLiteral("een verplaatste rij"));
        if (owningTable(target.page) != m_tablePage)
            throw Damage{QStringLiteral("rij %1 van pagina %2 verwijst naar pagina %3, die niet van de tabel %4 is")
                             .arg(from.row)
                             .arg(from.page)
                             .arg(at.page)
                             .arg(m_tableName)};
        if (!(m_file.rowOffset(target.page, at.row) & OverflowRow)) return target;
    }
    throw Damage{
        QStringLiteral("de verwijzingen van rij %1 van pagina %2 lopen in een kring").arg(from.row).arg(from.page)};
}

RowBytes LongValues::take(RowPointer at) {
    const RowBytes r = m_file.row(at, QStringLiteral("een memotekst"));
    if (m_used.empty()) m_used.assign(size_t(m_file.pageCount()) * 4, 0);
    std::uint64_t& word = m_used[size_t(at.page) * 4 + size_t(at.row / 64)];
    const std::uint64_t bit = std::uint64_t(1) << (at.row % 64);
    if (word & bit)
        throw Damage{QStringLiteral("rij %1 van pagina %2 hoort twee keer bij een memotekst (een kring)")
                         .arg(at.row)
                         .arg(at.page)};
    word |= bit;
    return r;
}

void LongValues::readChain(RowPointer first, std::uint32_t length, std::vector<unsigned char>* out) {
    if (qint64(length) > m_file.fileSize())
        throw Damage{QStringLiteral("een memotekst zou %1 bytes lang zijn, langer dan het bestand").arg(length)};
    out->clear();
    out->reserve(length);
    RowPointer at = first;
    while (out->size() < length) {
        if (at.page == 0 && at.row == 0)
            throw Damage{QStringLiteral("een memotekst houdt op na %1 van de %2 bytes").arg(out->size()).arg(length)};
        const RowBytes r = take(at);
        if (r.size < 4)
            throw Damage{QStringLiteral("rij %1 van pagina %2 is te kort voor een memotekst").arg(at.row).arg(at.page)};
        const Bytes bytes = r.bytes();
        const int piece = int(std::min(size_t(bytes.size() - 4), size_t(length) - out->size()));
        const Bytes text = bytes.sub(4, piece, Bytes::Kind::Row);
        out->insert(out->end(), text.data(), text.data() + text.size());
        at = RowPointer::fromPacked(bytes.u32(0));
    }
}

}  // namespace catalog::jet

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/tools/JetFileView.h"

namespace jetview {

namespace {
// Reads an Access file held in memory as an array of equal pages, whose size follows from the
// format the constructor detects. Numbers are addressed by page and offset through u16() and
// u32(). A test usually finds a table's definition page by a column name, then the data pages that
// point back to it, then the rows on each.
constexpr int OffsetMask = 0x1FFF;
}

JetFile::JetFile(QByteArray bytes) : m_bytes(std::move(bytes))
{
    // The byte at 0x14 tells the formats apart; an image too short to have it counts as the older
    // one.
    m_jet4 = m_bytes.size() > 0x14 && m_bytes[0x14] != 0;
    m_pageSize = m_jet4 ? 4096 : 2048;
}

std::uint16_t JetFile::u16(std::uint32_t page, int at) const
{
    const qsizetype i = static_cast<qsizetype>(page) * m_pageSize + at;
    // Low byte first. The casts keep a byte such as 0xFF from being widened as -1.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(m_bytes[i]) | (static_cast<unsigned char>(m_bytes[i + 1]) << 8));
}

std::uint32_t JetFile::u32(std::uint32_t page, int at) const
{
    return u16(page, at) | (static_cast<std::uint32_t>(u16(page, at + 2)) << 16);
}

std::optional<std::uint32_t> JetFile::tableDefinitionWithColumn(const QString& column) const
{
    // Jet 4 keeps names as UTF-16 with the low byte first, so "A" is searched as 41 00; Jet 3 uses
    // one byte a character.
    QByteArray name;
    if (m_jet4) {
        for (QChar c : column) {
            name.append(static_cast<char>(c.unicode() & 0xFF));
            name.append(static_cast<char>(c.unicode() >> 8));
        }
    } else {
        name = column.toLatin1();
    }
    for (std::uint32_t p = 1; p < pageCount(); ++p) {
        if (pageType(p) == 0x02 && page(p).contains(name))
            return p;
    }
    return std::nullopt;
}

std::uint32_t JetFile::tableRowCount(std::uint32_t definitionPage) const
{
    return u32(definitionPage, m_jet4 ? 16 : 12);
}

std::vector<std::uint32_t> JetFile::dataPagesOf(std::uint32_t definitionPage) const
{
    std::vector<std::uint32_t> pages;
    for (std::uint32_t p = 1; p < pageCount(); ++p) {
        if (pageType(p) == 0x01 && u32(p, 4) == definitionPage)
            pages.push_back(p);
    }
    return pages;
}

std::vector<RowEntry> JetFile::rows(std::uint32_t page) const
{
    const int countAt = m_jet4 ? 12 : 8;
    const int count = u16(page, countAt);
    std::vector<RowEntry> entries;
    // Rows are packed from the page's end downwards, so each ends where the one before starts:
    // starts 4000 and 3900 on a 4096-byte page give sizes 96 and 100.
    int end = m_pageSize;
    for (int r = 0; r < count; ++r) {
        const std::uint16_t raw = u16(page, countAt + 2 + 2 * r);
        const int start = raw & OffsetMask;
        entries.push_back({page, r, static_cast<std::uint16_t>(raw & 0xC000), start, end - start});
        end = start;
    }
    return entries;
}

QByteArray JetFile::rowBytes(const RowEntry& row) const
{
    return m_bytes.mid(static_cast<qsizetype>(row.page) * m_pageSize + row.start, row.size);
}

}  // namespace jetview

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads the pages of an Access file as the format lays them out, for tests that check the
// structure the writer leaves: page types, table definitions, the offset tables of data
// pages with their flag bits. Shares no code with the writer.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace jetview {

struct RowEntry {
    std::uint32_t page = 0;
    int row = 0;
    std::uint16_t flags = 0;  // the top bits of the offset: 0x8000 deleted, 0x4000 lookup
    int start = 0;
    int size = 0;
};

// A usage map as read from its row: the pages it marks, its bitmap pages (type 0x01),
// and for an inline map (type 0x00) the range its bits cover.
struct UsageMapView {
    bool ok = false;
    QString error;
    int type = -1;
    int rowSize = 0;
    std::vector<std::uint32_t> pages;
    std::vector<std::uint32_t> bitmapPages;
    std::uint32_t firstCovered = 0;
    std::uint32_t endCovered = 0;  // one past the last page the map can speak for
};

class JetFile {
public:
    explicit JetFile(QByteArray bytes);

    bool isJet4() const { return m_jet4; }
    int pageSize() const { return m_pageSize; }
    std::uint32_t pageCount() const { return static_cast<std::uint32_t>(m_bytes.size() / m_pageSize); }
    QByteArray page(std::uint32_t n) const { return m_bytes.mid(static_cast<qsizetype>(n) * m_pageSize, m_pageSize); }
    int pageType(std::uint32_t n) const {
        return static_cast<unsigned char>(m_bytes[static_cast<qsizetype>(n) * m_pageSize]);
    }
    std::uint16_t u16(std::uint32_t page, int at) const;
    std::uint32_t u32(std::uint32_t page, int at) const;

    // The table definition page whose column names include `column`.
    std::optional<std::uint32_t> tableDefinitionWithColumn(const QString& column) const;
    // The rows a table definition page records (num_rows).
    std::uint32_t tableRowCount(std::uint32_t definitionPage) const;
    // Data pages owned by a table definition page, in file order.
    std::vector<std::uint32_t> dataPagesOf(std::uint32_t definitionPage) const;
    // The offset table of a data page.
    std::vector<RowEntry> rows(std::uint32_t page) const;
    QByteArray rowBytes(const RowEntry& row) const;
    // The free space a data page records.
    int freeSpace(std::uint32_t page) const { return u16(page, 2); }

    // A table's two usage maps, named by its definition page: the pages it owns and the
    // pages with free space.
    UsageMapView ownedPages(std::uint32_t definitionPage) const;
    UsageMapView pagesWithFreeSpace(std::uint32_t definitionPage) const;
    // The file's free-page map: row 0 of page 1.
    UsageMapView freePageMap() const;
    UsageMapView usageMapAt(std::uint32_t page, int row) const;

private:
    QByteArray m_bytes;
    bool m_jet4 = false;
    int m_pageSize = 2048;
};

}  // namespace jetview

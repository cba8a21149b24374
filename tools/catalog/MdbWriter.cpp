// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/catalog/MdbWriter.h"

#include "tools/catalog/JetPages.h"
#include "tools/catalog/JetSystemTables.h"
#include "tools/catalog/JetText.h"

#include <QSaveFile>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>

namespace catalogtool {

namespace {

using catalog::Field;

// Where the parts of a file lie. Page 1 holds the free-page map, as Jet readers expect.
constexpr std::uint32_t FreePageMapPage = 1;
constexpr std::uint32_t MSysObjectsPage = 2;  // fixed by the format
constexpr std::uint32_t MSysObjectsDataPage = 3;
constexpr std::uint32_t CatalogTablePage = 4;
constexpr std::uint32_t UsageMapsPage = 5;
constexpr std::uint32_t FirstSystemTablePage = 6;  // then one page per empty system table
// Follows from three empty system tables on pages 6, 7 and 8. These numbers must agree with the
// order in which finish() puts the pages together.
constexpr std::uint32_t FirstFreePage = 9;

// Memos up to this many bytes stay in their row; longer ones go to long-value pages.
constexpr int InlineMemoLimit = 200;
// A long-value chain does not start a piece in a page corner smaller than this.
constexpr int MinimumChainPiece = 64;
// The 1 January 2000 as Jet counts days, the creation date of every file we write, so
// that the same rows always give the same bytes.
constexpr double CreationDate = 36526.0;

// Columns are added in the order of Field, because cellsOf() places each cell by its field number.
// Beschreibung is the one memo here and must be treated as such there too.
TableDef catalogTable() {
    TableDef t;
    t.name = QStringLiteral("DatenbankCD1");
    for (int i = 0; i < catalog::FieldCount; ++i) {
        const auto f = static_cast<Field>(i);
        t.columns.push_back({catalog::fieldName(f), f == Field::Beschreibung ? ColumnType::Memo : ColumnType::Text});
    }
    return t;
}

// Works in place and needs a key of at least one byte, since the key index is taken modulo its
// length. Because the key stream is combined by XOR, a second call with the same key restores the
// data.
void rc4(const QByteArray& key, char* data, int size) {
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i) s[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
    int j = 0;
    for (int i = 0; i < 256; ++i) {
        j = (j + s[static_cast<size_t>(i)] + static_cast<unsigned char>(key[i % key.size()])) & 0xFF;
        std::swap(s[static_cast<size_t>(i)], s[static_cast<size_t>(j)]);
    }
    int a = 0;
    int b = 0;
    for (int n = 0; n < size; ++n) {
        a = (a + 1) & 0xFF;
        b = (b + s[static_cast<size_t>(a)]) & 0xFF;
        std::swap(s[static_cast<size_t>(a)], s[static_cast<size_t>(b)]);
        data[n] = static_cast<char>(data[n] ^ s[(s[static_cast<size_t>(a)] + s[static_cast<size_t>(b)]) & 0xFF]);
    }
}

// Page 0. Its bytes from 0x18 on are scrambled with a fixed RC4 key, as Jet does; an
// all-zero database key at 0x3E means the other pages are stored plainly.
QByteArray databaseDefinitionPage(const JetFormat& f) {
    QByteArray p(f.pageSize, '\0');
    p[1] = '\x01';
    // The text has 15 characters; the length of 16 is given so that its closing zero is kept.
    p.replace(4, 16, QByteArray("Standard Jet DB\0", 16));
    p[0x14] = static_cast<char>(f.isJet4() ? 1 : 0);
    if (f.isJet4()) {
        putU16(p, 0x6E, 0x0409);  // text sort order: General
        p.replace(0x72, 8, doubleBytes(CreationDate));
        // An empty password is stored as the mask derived from the creation date.
        const auto mask = static_cast<std::uint32_t>(std::floor(CreationDate));
        // Ten copies of the mask fill 0x42 to 0x69. 36526 is 0x8EAE, so each copy reads AE 8E 00
        // 00 before scrambling.
        for (int i = 0; i < 40; i += 4) putU32(p, 0x42 + i, mask);
    } else {
        putU16(p, 0x3A, 0x0409);
    }
    putU16(p, 0x3C, 0x04E4);  // code page 1252
    const int scrambled = f.isJet4() ? 128 : 126;
    // Must stay the last step. The fields from 0x3A on lie inside the scrambled range (0x18 to
    // 0x97 in Jet 4, to 0x95 in Jet 3), so one written afterwards would stand there unscrambled.
    // The bytes before 0x18 remain readable.
    rc4(QByteArray("\xC7\xDA\x39\x6B", 4), p.data() + 0x18, scrambled);
    return p;
}

// Builds the whole file in memory: call build() once and, if it succeeds, takeFile(). Rows and
// long memos are placed first, edits are applied to the placed rows, and finish() adds the system
// pages once the page and row counts are final. Each page number taken from allocatePage() belongs
// to the page pushed to m_rowPages with it, so index 0 there is page 9, index 1 page 10, and so
// on. Indexes are stored instead of references because the vector may move its pages as it grows.
class CatalogFileBuilder {
public:
    CatalogFileBuilder(JetVersion v) : m_format(JetFormat::of(v)), m_table(catalogTable()) {}

    bool build(const std::vector<catalog::Item>& rows, const std::vector<RowEdit>& edits, QString* error);
    QByteArray takeFile();

private:
    // Where a row lies: its first place (the one a scan finds) and the place of its
    // current bytes; the two differ once the row has moved.
    struct RowPlace {
        // An index, not a page number: add FirstFreePage to get the page in the file.
        int headerPage;  // index into m_rowPages
        int headerRow;
        int dataPage;
        int dataRow;
        bool deleted = false;
    };

    // On a fault, `fail` is called with the reason and the result is empty. Long memos are stored
    // on pages as a side effect, so call this once per version of a row.
    std::optional<std::vector<Cell>> cellsOf(const catalog::Item& item,
                                             const std::function<bool(const QString&)>& fail);
    std::optional<QByteArray> packItem(const catalog::Item& item, const std::function<bool(const QString&)>& fail);
    bool addRow(const catalog::Item& item, int rowNumber, QString* error);
    int dataPageWithRoom(int size);
    QString tooLong(const QByteArray& row) const {
        return QStringLiteral("the row takes %1 bytes, more than the %2 a page holds")
            .arg(row.size())
            .arg(m_format.maxRowSize());
    }
    bool applyEdit(const RowEdit& edit, int editNumber, QString* error);
    std::optional<QByteArray> encodeText(const QString& text, bool memo, QString* why) const;
    RowPointer storeLongValue(const QByteArray& data);
    RowPointer storeChain(const QByteArray& data);
    RowPage& longValuePageWithRoom(int size);
    // The caller must push exactly one page to m_rowPages for the number it gets; otherwise the
    // later pages would land at the wrong place in the file.
    std::uint32_t allocatePage() { return m_nextPage++; }
    bool finish(QString* error);

    JetFormat m_format;
    TableDef m_table;
    std::uint32_t m_nextPage = FirstFreePage;
    std::vector<RowPage> m_rowPages;  // pages FirstFreePage.. in order of their numbers
    int m_dataPage = -1;              // index into m_rowPages of the page taking rows
    // Kept apart from m_dataPage because data pages and long-value pages are mixed in m_rowPages
    // in the order they were needed; -1 means none exists yet.
    int m_longValuePage = -1;
    // Page numbers of the catalog's data pages, without the long-value pages; finish() makes the
    // table's usage map from them.
    std::vector<std::uint32_t> m_dataPages;
    // Rows that are not deleted; this count goes into the table definition.
    std::uint32_t m_rowCount = 0;
    // Filled by build() when there are edits and otherwise left empty, unlike m_places.
    std::vector<catalog::Item> m_rows;  // the rows as they are now, in the order first written
    std::vector<RowPlace> m_places;     // beside m_rows
    std::vector<QByteArray> m_pages;    // the finished file, page by page
};

std::optional<QByteArray> CatalogFileBuilder::encodeText(const QString& text, bool memo, QString* why) const {
    // Counts UTF-16 units, so a character beyond the BMP counts as two. 255 is still accepted, and
    // memos are not limited here.
    if (!memo && text.size() > 255) {
        *why = QStringLiteral("is longer than 255 characters");
        return std::nullopt;
    }
    // Texts may be compressed at any length, memos up to 1024 characters. A memo of 1024 ASCII
    // characters takes 1026 bytes, one of 1025 takes 2050.
    if (m_format.isJet4()) return encodeJet4Text(text, !memo || text.size() <= 1024);
    auto bytes = encodeCp1252(text);
    if (!bytes) {
        // Runs after a failure, to name the first character that could not be stored.
        for (QChar c : text) {
            if (!encodeCp1252(QString(c))) {
                *why = QStringLiteral("holds the character '%1' (U+%2), which code page 1252 cannot store")
                           .arg(c)
                           .arg(c.unicode(), 4, 16, QLatin1Char('0'));
                break;
            }
        }
    }
    return bytes;
}

// The reference holds until the next page is added to m_rowPages. Space is looked for on the
// latest long-value page alone; what is left on earlier ones is not used again.
RowPage& CatalogFileBuilder::longValuePageWithRoom(int size) {
    if (m_longValuePage < 0 || !m_rowPages[static_cast<size_t>(m_longValuePage)].fits(size)) {
        m_rowPages.push_back(RowPage::longValuePage(m_format, allocatePage()));
        m_longValuePage = static_cast<int>(m_rowPages.size()) - 1;
    }
    return m_rowPages[static_cast<size_t>(m_longValuePage)];
}

// Stores the value in one piece, so it must not be larger than maxRowSize(); longer ones belong in
// storeChain().
RowPointer CatalogFileBuilder::storeLongValue(const QByteArray& data) {
    return longValuePageWithRoom(static_cast<int>(data.size())).add(data);
}

// A memo longer than one page: pieces of [next piece][text], the last one pointing nowhere.
RowPointer CatalogFileBuilder::storeChain(const QByteArray& data) {
    RowPointer first;
    std::optional<std::pair<int, int>> previous;  // page index and row of the piece before
    int done = 0;
    while (done < data.size()) {
        const int remaining = static_cast<int>(data.size()) - done;
        // Room is asked for the 4-byte pointer and up to 64 bytes of text, so a corner under 68
        // bytes is skipped, while a last piece of 10 bytes needs just 14. The page is fetched anew
        // in each round because adding one may move the others.
        RowPage* page = &longValuePageWithRoom(4 + std::min(remaining, MinimumChainPiece));
        // Takes as much as the page can hold beside the pointer: with 5000 bytes left and 2000
        // free, the piece is 1996 bytes.
        const int piece = std::min(remaining, page->freeForRow() - 4);
        // The pointer starts as zero, because the place of the next piece is not known yet. The
        // next round patches it; in the last piece the zero stays and ends the chain.
        const RowPointer at = page->add(u32Bytes(0) + data.mid(done, piece));
        if (previous)
            m_rowPages[static_cast<size_t>(previous->first)].patch(previous->second, 0, u32Bytes(at.value()));
        else
            first = at;
        // longValuePageWithRoom() has left m_longValuePage on the page this piece went to.
        previous = std::make_pair(m_longValuePage, at.row);
        done += piece;
    }
    return first;
}

// The cells of a row; memos too long to stay in it are stored on long-value pages.
std::optional<std::vector<Cell>> CatalogFileBuilder::cellsOf(const catalog::Item& item,
                                                             const std::function<bool(const QString&)>& fail) {
    std::vector<Cell> cells(catalog::FieldCount);
    for (int i = 0; i < catalog::FieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        const auto& value = item.values[static_cast<size_t>(i)];
        // The cell stays empty, which is NULL. An empty text does have a value and is encoded like
        // any other.
        if (!value) continue;
        const bool memo = field == Field::Beschreibung;
        QString why;
        auto bytes = encodeText(*value, memo, &why);
        if (!bytes) {
            fail(QStringLiteral("%1 %2").arg(catalog::fieldName(field), why));
            return std::nullopt;
        }
        if (!memo) {
            cells[static_cast<size_t>(i)] = *bytes;
            continue;
        }
        const auto length = static_cast<std::uint32_t>(bytes->size());
        // The limit applies to the encoded bytes, not the characters: an uncompressed Jet 4 memo
        // may have 8388607 characters (16777214 bytes), but not one more.
        if (length > 0x00FFFFFF) {
            fail(QStringLiteral("Beschreibung is longer than 16 MB"));
            return std::nullopt;
        }
        // In Jet 4, 150 ASCII characters compress to 152 bytes and stay in the row; 300 become 302
        // bytes and go to a long-value page. Beyond one page's row size the memo is split into a
        // chain.
        if (bytes->size() <= InlineMemoLimit)
            cells[static_cast<size_t>(i)] = memoReference(length, 0x80, {}) + *bytes;
        else if (bytes->size() <= m_format.maxRowSize())
            cells[static_cast<size_t>(i)] = memoReference(length, 0x40, storeLongValue(*bytes));
        else
            cells[static_cast<size_t>(i)] = memoReference(length, 0x00, storeChain(*bytes));
    }
    return cells;
}

std::optional<QByteArray> CatalogFileBuilder::packItem(const catalog::Item& item,
                                                       const std::function<bool(const QString&)>& fail) {
    const std::optional<std::vector<Cell>> cells = cellsOf(item, fail);
    if (!cells) return std::nullopt;
    QByteArray row = packRow(m_format, m_table, *cells);
    // Measured after long memos have left the row, so it is mainly the text fields together that
    // can exceed the limit.
    if (row.size() > m_format.maxRowSize()) {
        fail(tooLong(row));
        return std::nullopt;
    }
    return row;
}

// The table's last data page when the row fits there, else a new one.
int CatalogFileBuilder::dataPageWithRoom(int size) {
    // Looks at the latest data page alone, so rows keep their order and small gaps on earlier
    // pages stay.
    if (m_dataPage < 0 || !m_rowPages[static_cast<size_t>(m_dataPage)].fits(size)) {
        const std::uint32_t number = allocatePage();
        m_rowPages.push_back(RowPage::dataPage(m_format, number, CatalogTablePage));
        m_dataPage = static_cast<int>(m_rowPages.size()) - 1;
        // Without this entry the page would be in the file but missing from the table's usage map.
        m_dataPages.push_back(number);
    }
    return m_dataPage;
}

bool CatalogFileBuilder::addRow(const catalog::Item& item, int rowNumber, QString* error) {
    auto fail = [&](const QString& why) {
        const QString key = item.isNull(Field::Leitzahl)
                                ? QString()
                                : QStringLiteral(" (Leitzahl \"%1\")").arg(item.text(Field::Leitzahl));
        *error = QStringLiteral("row %1%2: %3").arg(rowNumber).arg(key, why);
        return false;
    };
    const std::optional<QByteArray> row = packItem(item, fail);
    if (!row) return false;
    const int page = dataPageWithRoom(static_cast<int>(row->size()));
    const RowPointer at = m_rowPages[static_cast<size_t>(page)].add(*row);
    // A new row has one place for both roles. The entry's position equals the row's index in the
    // input, which applyEdit() relies on.
    m_places.push_back({page, at.row, page, at.row});
    ++m_rowCount;
    return true;
}

bool CatalogFileBuilder::applyEdit(const RowEdit& edit, int editNumber, QString* error) {
    auto fail = [&](const QString& why) {
        *error = QStringLiteral("edit %1 (Leitzahl \"%2\"): %3").arg(editNumber).arg(edit.leitzahl, why);
        return false;
    };
    size_t index = 0;
    // Finds the first live row with this Leitzahl in the order first written. With duplicates, a
    // delete takes the first and a second delete the next. Edits see the results of earlier ones:
    // after an update changes a Leitzahl, later edits must use the new one.
    while (index < m_rows.size() && (m_places[index].deleted || m_rows[index].isNull(Field::Leitzahl) ||
                                     m_rows[index].text(Field::Leitzahl) != edit.leitzahl))
        ++index;
    if (index == m_rows.size()) return fail(QStringLiteral("no row that is not deleted has this Leitzahl"));
    RowPlace& place = m_places[index];

    if (edit.kind == RowEdit::Kind::Delete) {
        // The mark goes on the first place, even for a row that has moved, since that is where a
        // scan meets the row.
        m_rowPages[static_cast<size_t>(place.headerPage)].setFlags(place.headerRow,
                                                                   static_cast<std::uint16_t>(edit.mark));
        place.deleted = true;
        --m_rowCount;
        return true;
    }

    // Works on a copy, so a rejected update leaves m_rows as it was.
    catalog::Item updated = m_rows[index];
    for (const auto& [field, value] : edit.changes) updated.set(field, value);
    // The cells are kept because they may be packed twice below; asking cellsOf() again would
    // store a long memo a second time.
    const std::optional<std::vector<Cell>> cells = cellsOf(updated, fail);
    if (!cells) return false;
    const QByteArray row = packRow(m_format, m_table, *cells);
    if (row.size() > m_format.maxRowSize()) return fail(tooLong(row));
    m_rows[index] = updated;

    // A row that still fits in its place is rewritten there, padded to the place's size.
    RowPage& current = m_rowPages[static_cast<size_t>(place.dataPage)];
    // The size of the place that holds the current bytes, which for a moved row is its latest
    // copy. Rewriting there leaves the pointer in the first place valid.
    const int room = current.rowSize(place.dataRow);
    if (row.size() <= room) {
        const QByteArray padded = packRow(m_format, m_table, *cells, room);
        // Padding may not reach the exact size; the row then moves although it is short enough.
        // With 120 bytes of room, a row of 100 is rewritten only if it packs to exactly 120.
        if (padded.size() == room) {
            current.rewrite(place.dataRow, padded);
            return true;
        }
    }

    // Else it moves; its first place keeps a pointer to the new copy. `current` and
    // `header` may no longer be valid once a page is added.
    const int page = dataPageWithRoom(static_cast<int>(row.size()));
    // The copy is flagged as deleted so that a scan does not find the row twice; it is reached
    // through the pointer in the first place.
    const RowPointer at = m_rowPages[static_cast<size_t>(page)].add(row, RowDeletedFlag);
    QByteArray pointer;
    // One byte for the row, then three for the page, lowest first: row 5 on page 300 (0x12C) gives
    // 05 2C 01 00.
    pointer.append(static_cast<char>(at.row));
    pointer.append(static_cast<char>(at.page & 0xFF));
    pointer.append(static_cast<char>((at.page >> 8) & 0xFF));
    pointer.append(static_cast<char>((at.page >> 16) & 0xFF));
    // Fetched after dataPageWithRoom(), which may have moved the pages. On a second move the first
    // place is pointed at the newest copy directly, so readers follow one step, not a chain.
    RowPage& first = m_rowPages[static_cast<size_t>(place.headerPage)];
    first.rewrite(place.headerRow, pointer);
    first.setFlags(place.headerRow, RowLookupFlag);
    place.dataPage = page;
    place.dataRow = at.row;
    return true;
}

bool CatalogFileBuilder::build(const std::vector<catalog::Item>& rows, const std::vector<RowEdit>& edits,
                               QString* error) {
    int rowNumber = 0;
    for (const catalog::Item& item : rows) {
        if (!addRow(item, ++rowNumber, error)) return false;
    }
    if (!edits.empty()) {
        // Must hold the same rows in the same order as m_places, which addRow() has just filled.
        m_rows = rows;
        int editNumber = 0;
        for (const RowEdit& edit : edits) {
            if (!applyEdit(edit, ++editNumber, error)) return false;
        }
    }
    // Comes after the edits, because these can still add pages and change the row count.
    return finish(error);
}

bool CatalogFileBuilder::finish(QString* error) {
    const TableDef objectsTable = systemObjectsTable();
    const std::vector<TableDef> emptyTables = emptySystemTables();
    Q_ASSERT(FirstSystemTablePage + emptyTables.size() == FirstFreePage);

    // The catalog's usage maps: the pages it owns, and of those the ones a new row fits on.
    const int smallestRow =
        static_cast<int>(packRow(m_format, m_table, std::vector<Cell>(m_table.columns.size())).size());
    std::vector<std::uint32_t> roomyPages;
    for (const RowPage& p : m_rowPages) {
        // Checks each page, not just the latest: a page left behind for a large row may still take
        // a small one. `smallestRow` is a row with NULL in each column.
        if (!p.holdsLongValues() && p.fits(smallestRow)) roomyPages.push_back(p.pageNumber());
    }
    // Bitmap pages follow the row pages, those of the used map first. If m_nextPage is 500 and
    // this map needs two, they become pages 500 and 501, and the free map's start at 502. The
    // order in bitmapPages below must match.
    const UsageMap catalogUsed = usageMap(m_format, m_dataPages, m_nextPage);
    const UsageMap catalogFree =
        usageMap(m_format, roomyPages, m_nextPage + static_cast<std::uint32_t>(catalogUsed.bitmapPages.size()));
    // An empty map row is the sign that the page numbers could not be represented.
    if (catalogUsed.row.isEmpty() || catalogFree.row.isEmpty()) {
        *error = QStringLiteral("the table is too large for an Access file (%1 pages)").arg(m_nextPage);
        return false;
    }
    std::vector<QByteArray> bitmapPages = catalogUsed.bitmapPages;
    bitmapPages.insert(bitmapPages.end(), catalogFree.bitmapPages.begin(), catalogFree.bitmapPages.end());

    // The free-page map speaks for every page of the file, its own bitmap pages included;
    // none is free.
    const std::uint32_t pagesBeforeFreeMap = m_nextPage + static_cast<std::uint32_t>(bitmapPages.size());
    UsageMap freePages = usageMap(m_format, {}, pagesBeforeFreeMap, pagesBeforeFreeMap);
    // The map's own bitmap pages lengthen the file it describes, which may call for yet another
    // one, so the map is made again until their number settles. With 1000 pages before it and one
    // bitmap page, the next pass covers 1001; if it still needs one, the loop ends.
    while (!freePages.row.isEmpty()) {
        const auto total = pagesBeforeFreeMap + static_cast<std::uint32_t>(freePages.bitmapPages.size());
        UsageMap wider = usageMap(m_format, {}, pagesBeforeFreeMap, total);
        if (wider.bitmapPages.size() == freePages.bitmapPages.size()) break;
        freePages = std::move(wider);
    }
    if (freePages.row.isEmpty()) {
        *error = QStringLiteral("the table is too large for an Access file (%1 pages)").arg(pagesBeforeFreeMap);
        return false;
    }
    RowPage freePageMap = RowPage::dataPage(m_format, FreePageMapPage, 0);
    freePageMap.add(freePages.row);

    // Every table's usage maps are rows of one page, two per table.
    RowPage maps = RowPage::dataPage(m_format, UsageMapsPage, 0);
    auto addMaps = [&](const std::vector<std::uint32_t>& used, const std::vector<std::uint32_t>& free) {
        // Just the row of each map is kept, so this serves lists short enough to need no bitmap
        // pages. The catalog's own maps are added separately below.
        return std::make_pair(maps.add(usageMap(m_format, used, 0).row), maps.add(usageMap(m_format, free, 0).row));
    };
    // MSysObjects has one data page, listed both as owned and as having room.
    const auto objectsMaps = addMaps({MSysObjectsDataPage}, {MSysObjectsDataPage});
    const auto catalogMaps = std::make_pair(maps.add(catalogUsed.row), maps.add(catalogFree.row));
    std::vector<std::pair<RowPointer, RowPointer>> emptyMaps;
    for (size_t i = 0; i < emptyTables.size(); ++i) emptyMaps.push_back(addMaps({}, {}));

    // Each page given here becomes the Id of the table in MSysObjects, so it must be the page
    // where its definition ends up below.
    std::vector<TableObject> tables = {{objectsTable.name, MSysObjectsPage, true},
                                       {m_table.name, CatalogTablePage, false}};
    for (size_t i = 0; i < emptyTables.size(); ++i)
        tables.push_back({emptyTables[i].name, FirstSystemTablePage + static_cast<std::uint32_t>(i), true});
    const std::vector<CatalogObject> objects = systemCatalogObjects(m_format, tables);
    RowPage objectRows = RowPage::dataPage(m_format, MSysObjectsDataPage, MSysObjectsPage);
    for (const CatalogObject& o : objects) {
        const QByteArray row =
            packRow(m_format, objectsTable, systemObjectCells(m_format, objectsTable, o, CreationDate));
        // Page 3 is the one page set aside for these rows, as page 4 already holds the catalog's
        // definition. With five tables there are 6 + 5 = 11 rows to fit.
        if (!objectRows.fits(static_cast<int>(row.size()))) {
            *error = QStringLiteral("the system catalog does not fit on one page");
            return false;
        }
        objectRows.add(row);
    }

    // The order matters below: first MSysObjects, then the catalog, then the empty tables. A
    // definition that cannot be built comes back empty, with the reason in `error`.
    std::vector<QByteArray> definitions = {
        tableDefinitionPage(m_format, objectsTable, static_cast<std::uint32_t>(objects.size()), objectsMaps.first,
                            objectsMaps.second, error),
        tableDefinitionPage(m_format, m_table, m_rowCount, catalogMaps.first, catalogMaps.second, error)};
    for (size_t i = 0; i < emptyTables.size(); ++i)
        definitions.push_back(
            tableDefinitionPage(m_format, emptyTables[i], 0, emptyMaps[i].first, emptyMaps[i].second, error));
    for (const QByteArray& d : definitions) {
        if (d.isEmpty()) return false;
    }

    // A page's position in this list is its number in the file, so the order has to follow the
    // constants at the top: pages 0 to 5 here, then the empty tables on 6 to 8.
    m_pages = {databaseDefinitionPage(m_format),
               freePageMap.bytes(),
               definitions[0],
               objectRows.bytes(),
               definitions[1],
               maps.bytes()};
    m_pages.insert(m_pages.end(), definitions.begin() + 2, definitions.end());
    // The first of these becomes page 9. The bitmap pages after them start at m_nextPage, and
    // those of the free-page map at pagesBeforeFreeMap, the numbers their maps were made with.
    for (const RowPage& p : m_rowPages) m_pages.push_back(p.bytes());
    m_pages.insert(m_pages.end(), bitmapPages.begin(), bitmapPages.end());
    m_pages.insert(m_pages.end(), freePages.bitmapPages.begin(), freePages.bitmapPages.end());
    return true;
}

// Hands the bytes over once; a second call gives an empty array.
QByteArray CatalogFileBuilder::takeFile() {
    QByteArray file;
    file.reserve(static_cast<qsizetype>(m_pages.size()) * m_format.pageSize);
    for (const QByteArray& p : m_pages) file.append(p);
    m_pages.clear();
    return file;
}

}  // namespace

bool writeMdb(const std::vector<catalog::Item>& rows, const QString& path, JetVersion version, QString* error) {
    return writeMdb(rows, {}, path, version, error);
}

bool writeMdb(const std::vector<catalog::Item>& rows, const std::vector<RowEdit>& edits, const QString& path,
              JetVersion version, QString* error) {
    QString why;
    // `error` may be null here, but the builder writes through its pointer unchecked, which is why
    // it gets the local `why`.
    auto fail = [&](const QString& message) {
        if (error) *error = message;
        return false;
    };
    CatalogFileBuilder builder(version);
    // Done before the file is opened, so a bad row or edit leaves an existing file as it is.
    if (!builder.build(rows, edits, &why)) return fail(QStringLiteral("%1: %2").arg(path, why));

    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed write
    // does not damage an older file at `path`.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("%1: cannot be written: %2").arg(path, out.errorString()));
    const QByteArray bytes = builder.takeFile();
    if (out.write(bytes) != bytes.size()) {
        // The reason is read before cancelling, so that it still describes the failed write.
        const QString reason = out.errorString();
        out.cancelWriting();
        return fail(QStringLiteral("%1: writing failed: %2").arg(path, reason));
    }
    if (!out.commit()) return fail(QStringLiteral("%1: writing failed: %2").arg(path, out.errorString()));
    return true;
}

}  // namespace catalogtool

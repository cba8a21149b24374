// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/catalog/JetSystemTables.h"

#include "tools/catalog/JetText.h"

namespace catalogtool {

namespace {

// Builds the fixed content of a Jet system catalog as plain values and leaves the packing into
// pages to the caller. Small helpers turn literal names into table definitions.
// systemCatalogObjects turns the caller's table list into catalog objects and gives one of them
// the property blob from databaseProperties; systemObjectCells then turns an object into the cells
// of a row, matched to the columns by name. The definition pages of the tables must be settled
// before that list is passed in.
constexpr std::uint16_t PropertyNamesBlock = 0x80;
constexpr std::uint16_t DefaultPropertiesBlock = 0x00;
constexpr std::uint8_t PropertyTypeText = 0x0A;

// Names in system tables and in property blocks are stored without compression.
QByteArray plainText(const JetFormat& f, const QString& text) {
    // A Jet 3 text with a character outside code page 1252 falls back to Latin-1 instead of
    // failing, so callers have no error to handle, but such a character does not survive.
    return f.isJet4() ? encodeJet4Text(text, false) : encodeCp1252(text).value_or(text.toLatin1());
}

// A block of a property blob: its length (header included), its type, its bytes.
QByteArray propertyBlock(std::uint16_t type, const QByteArray& body) {
    QByteArray b;
    // The 6 is this length field (4 bytes) plus the type (2 bytes): a body of 28 bytes gives a
    // block length of 34.
    appendU32(b, static_cast<std::uint32_t>(body.size() + 6));
    appendU16(b, type);
    return b + body;
}

TableDef table(const char* name, std::vector<ColumnDef> columns) {
    TableDef t;
    t.name = QString::fromLatin1(name);
    t.systemTable = true;
    t.columns = std::move(columns);
    return t;
}

ColumnDef column(const char* name, ColumnType type) { return {QString::fromLatin1(name), type}; }

}  // namespace

TableDef systemObjectsTable() {
    return table(
        "MSysObjects",
        {column("Connect", ColumnType::Memo), column("Database", ColumnType::Memo),
         column("DateCreate", ColumnType::DateTime), column("DateUpdate", ColumnType::DateTime),
         column("Flags", ColumnType::Long), column("ForeignName", ColumnType::Text), column("Id", ColumnType::Long),
         column("Lv", ColumnType::Ole), column("LvExtra", ColumnType::Ole), column("LvModule", ColumnType::Ole),
         column("LvProp", ColumnType::Ole), column("Name", ColumnType::Text), column("Owner", ColumnType::Binary),
         column("ParentId", ColumnType::Long), column("RmtInfoLong", ColumnType::Ole),
         column("RmtInfoShort", ColumnType::Binary), column("Type", ColumnType::Int)});
}

// The position in this list decides the page of a table's definition: MdbWriter places them on
// pages 6, 7 and 8 in this order and asserts that they end where its free pages begin. Adding a
// table means moving FirstFreePage as well.
std::vector<TableDef> emptySystemTables() {
    return {
        table("MSysACEs", {column("ACM", ColumnType::Long), column("FInheritable", ColumnType::Boolean),
                           column("ObjectId", ColumnType::Long), column("SID", ColumnType::Binary)}),
        table("MSysQueries", {column("Attribute", ColumnType::Byte), column("Expression", ColumnType::Memo),
                              column("Flag", ColumnType::Int), column("LvExtra", ColumnType::Ole),
                              column("Name1", ColumnType::Text), column("Name2", ColumnType::Text),
                              column("ObjectId", ColumnType::Long), column("Order", ColumnType::Binary)}),
        table("MSysRelationships",
              {column("ccolumn", ColumnType::Long), column("grbit", ColumnType::Long),
               column("icolumn", ColumnType::Long), column("szColumn", ColumnType::Text),
               column("szObject", ColumnType::Text), column("szReferencedColumn", ColumnType::Text),
               column("szReferencedObject", ColumnType::Text), column("szRelationship", ColumnType::Text)}),
    };
}

QByteArray databaseProperties(const JetFormat& f) {
    struct Property {
        QString name;
        QString value;
    };
    const Property properties[] = {
        {QStringLiteral("AccessVersion"), f.isJet4() ? QStringLiteral("08.50") : QStringLiteral("07.53")},
    };

    QByteArray names;
    QByteArray values;
    // The default property list has an empty name: its name block is its length alone.
    appendU32(values, 6);
    // This zero name length completes the six bytes announced above.
    appendU16(values, 0);
    // A value refers to its name by this index, so both blocks must be filled in the same pass and
    // order.
    std::uint16_t index = 0;
    for (const Property& p : properties) {
        const QByteArray name = plainText(f, p.name);
        appendU16(names, static_cast<std::uint16_t>(name.size()));
        names.append(name);

        const QByteArray data = plainText(f, p.value);
        QByteArray value;
        value.append('\0');  // not set by a DDL statement
        value.append(static_cast<char>(PropertyTypeText));
        appendU16(value, index++);
        appendU16(value, static_cast<std::uint16_t>(data.size()));
        value.append(data);
        // The entry's length counts its own two bytes. For "08.50" in Jet 4 the text takes 10
        // bytes, the value 6 + 10 = 16, and the length written is 18; in Jet 3 "07.53" gives 5, 11
        // and 13.
        appendU16(values, static_cast<std::uint16_t>(value.size() + 2));
        values.append(value);
    }
    // The literal is cut to three bytes and the zero added apart, which makes a four-byte
    // signature. In Jet 4 the blob comes to 4 + 34 + 30 = 68 bytes.
    return QByteArray(f.isJet4() ? "MR2" : "KKD", 3) + '\0' + propertyBlock(PropertyNamesBlock, names) +
           propertyBlock(DefaultPropertiesBlock, values);
}

// Six fixed objects come first, then one per table in the caller's order. Distinct ids are the
// caller's duty: MdbWriter passes definition pages 2, 4 and 6 to 8, far below the container ids.
std::vector<CatalogObject> systemCatalogObjects(const JetFormat& f, const std::vector<TableObject>& tables) {
    std::vector<CatalogObject> objects = {
        {TablesContainerId, RootObjectId, QStringLiteral("Tables"), ObjectTypeContainer, 0, {}},
        {DatabasesContainerId, RootObjectId, QStringLiteral("Databases"), ObjectTypeContainer, 0, {}},
        {RelationshipsContainerId, RootObjectId, QStringLiteral("Relationships"), ObjectTypeContainer, 0, {}},
        {RelationshipsContainerId + 1, DatabasesContainerId, QStringLiteral("MSysDb"), ObjectTypeDatabase, 0,
         databaseProperties(f)},
        {RelationshipsContainerId + 2, DatabasesContainerId, QStringLiteral("SummaryInfo"), ObjectTypeDatabase, 0, {}},
        {RelationshipsContainerId + 3, DatabasesContainerId, QStringLiteral("UserDefined"), ObjectTypeDatabase, 0, {}},
    };
    for (const TableObject& t : tables)
        objects.push_back(
            {t.definitionPage, TablesContainerId, t.name, ObjectTypeTable, t.system ? SystemTableFlags : 0, {}});
    return objects;
}

std::vector<Cell> systemObjectCells(const JetFormat& f, const TableDef& objects, const CatalogObject& o, double date) {
    // The owner every object of a database made without user accounts has.
    static const QByteArray DefaultOwner("\xA6\x33", 2);
    std::vector<Cell> cells;
    // Each pass adds exactly one cell, so the cells line up with the columns by position. Names
    // are compared exactly, and a column without a branch, such as Connect, becomes NULL, as does
    // LvProp for an object without properties. Name may be compressed in Jet 4: "Tables" then
    // takes 2 + 6 = 8 bytes instead of 12.
    for (const ColumnDef& c : objects.columns) {
        const QString& n = c.name;
        if (n == QLatin1String("Id"))
            cells.emplace_back(u32Bytes(o.id));
        else if (n == QLatin1String("ParentId"))
            cells.emplace_back(u32Bytes(o.parentId));
        else if (n == QLatin1String("Name"))
            cells.emplace_back(f.isJet4() ? encodeJet4Text(o.name, true) : plainText(f, o.name));
        else if (n == QLatin1String("Type"))
            cells.emplace_back(u16Bytes(o.type));
        else if (n == QLatin1String("Flags"))
            cells.emplace_back(u32Bytes(o.flags));
        else if (n == QLatin1String("DateCreate") || n == QLatin1String("DateUpdate"))
            cells.emplace_back(doubleBytes(date));
        else if (n == QLatin1String("Owner"))
            cells.emplace_back(DefaultOwner);
        else if (n == QLatin1String("LvProp") && !o.properties.isEmpty())
            cells.emplace_back(memoReference(static_cast<std::uint32_t>(o.properties.size()), 0x80, {}) + o.properties);
        else
            cells.emplace_back(std::nullopt);
    }
    return cells;
}

}  // namespace catalogtool

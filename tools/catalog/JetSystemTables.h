// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system tables every Jet database holds, and the rows of its system catalog
// MSysObjects: the containers Tables, Databases and Relationships, the database objects
// MSysDb (which carries the database properties), SummaryInfo and UserDefined, and one
// row per table. A table's Id is the page of its definition, as Jet looks tables up.

#include "tools/catalog/JetPages.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace catalogtool {

// Object types and flags in MSysObjects.
constexpr std::uint16_t ObjectTypeTable = 1;
constexpr std::uint16_t ObjectTypeDatabase = 2;
constexpr std::uint16_t ObjectTypeContainer = 3;
constexpr std::uint32_t SystemTableFlags = 0x80000002;

// The parent of the containers, and the containers' own ids.
constexpr std::uint32_t RootObjectId = 0x0F000000;
constexpr std::uint32_t TablesContainerId = 0x0F000001;
constexpr std::uint32_t DatabasesContainerId = 0x0F000002;
constexpr std::uint32_t RelationshipsContainerId = 0x0F000003;

// MSysObjects, with the columns of Access's own.
TableDef systemObjectsTable();
// The other system tables, empty: MSysACEs (permissions), MSysQueries, MSysRelationships.
std::vector<TableDef> emptySystemTables();

struct CatalogObject {
    std::uint32_t id;
    std::uint32_t parentId;
    QString name;
    std::uint16_t type;
    std::uint32_t flags;
    QByteArray properties;  // the LvProp blob; empty for none
};

struct TableObject {
    QString name;
    std::uint32_t definitionPage;
    bool system;
};

// Every row of MSysObjects for a database holding these tables.
std::vector<CatalogObject> systemCatalogObjects(const JetFormat& f, const std::vector<TableObject>& tables);

// The database properties as Jet keeps them in MSysDb's LvProp: "MR2\0" (Jet 4) or
// "KKD\0" (Jet 3), a block of property names, then a block of values. Holds
// AccessVersion, which tells readers which Access wrote the file ("08.50" Access 2000,
// "07.53" Access 97).
QByteArray databaseProperties(const JetFormat& f);

// The cells of a row of MSysObjects, columns in systemObjectsTable()'s order.
std::vector<Cell> systemObjectCells(const JetFormat& f, const TableDef& objects, const CatalogObject& o, double date);

}  // namespace catalogtool

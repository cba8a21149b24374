// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The columns of a table as its definition gives them (libmdb reads the definition page),
// checked before any row is read by them: a type the format lacks, a text flagged fixed,
// a number of the wrong size or a column number given twice is a damaged definition, and
// a row read by it would give values lost instead of a message.

#include "model/catalog/JetBytes.h"

#include <QString>

#include <cstdint>
#include <vector>

struct S_MdbTableDef;

namespace catalog::jet {

struct Column {
    QString name;
    int type = 0;          // MDB_TEXT, MDB_MEMO, ... (mdbtools.h)
    int number = 0;        // its bit in a row's null mask
    bool fixed = false;    // at a fixed place in the row, or a variable-length field
    int fixedOffset = 0;   // fixed: after the row's column count
    int fixedOrdinal = 0;  // fixed: how many fixed columns come before it (rows written
                           // before a column was added hold fewer)
    int varIndex = 0;      // variable: its entry in the row's table of field offsets
    int size = 0;          // fixed: its bytes; text: the most bytes a value takes
};

class TableColumns {
public:
    // The table `name`'s columns; Damage naming the column and the fault when the
    // definition is not one Access writes.
    TableColumns(const S_MdbTableDef* table, bool jet3, int pageSize, const QString& name);

    const std::vector<Column>& columns() const { return m_columns; }
    const Column& at(int index) const { return m_columns[size_t(index)]; }
    // The column of that name (case as Access compares it), or -1.
    int indexOf(const char* name) const;
    bool hasVariableColumns() const { return m_variableColumns > 0; }

private:
    std::vector<Column> m_columns;
    int m_variableColumns = 0;
};

}  // namespace catalog::jet

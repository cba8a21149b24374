// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/JetColumns.h"

#include <mdbtools.h>

#include <algorithm>
#include <set>

namespace catalog::jet {

namespace {

// The bytes a column of a fixed type takes in a row; 0 for a yes/no column, whose value is
// its bit in the null mask; -1 for the variable types.
int fixedSizeOf(int type) {
    // The -1 also comes back for MDB_BINARY and for types the format lacks; the constructor tells
    // these apart.
    switch (type) {
    case MDB_BOOL: return 0;
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT: return 4;
    case MDB_COMPLEX: return 4;
    case MDB_FLOAT: return 4;
    case MDB_MONEY: return 8;
    case MDB_DOUBLE: return 8;
    case MDB_DATETIME: return 8;
    case MDB_REPID: return 16;
    case MDB_NUMERIC: return 17;
    default: return -1;
    }
}

// MDB_BINARY is left out because it may be fixed or variable, so its flag is taken as given.
bool isVariableType(int type) { return type == MDB_TEXT || type == MDB_MEMO || type == MDB_OLE; }

}  // namespace

// Copies each column out of libmdb's table once it passes its checks, so no pointer to `table` is
// kept. The first fault throws, so no object with half-checked columns exists.
TableColumns::TableColumns(const S_MdbTableDef* table, bool jet3, int pageSize, const QString& name) {
    auto fault = [&](const QString& column, const QString& what) {
        return Damage{
            QStringLiteral("de beschrijving van de tabel %1 is onjuist: het veld %2 %3").arg(name, column, what)};
    };
    // A table without a column array counts as 0 columns and is refused below, whatever num_cols
    // says.
    const unsigned int count = table->columns ? table->columns->len : 0;
    // Access keeps at most 255 columns in a table.
    if (table->num_cols == 0 || table->num_cols > 255 || count != table->num_cols)
        throw Damage{QStringLiteral("de beschrijving van de tabel %1 is onjuist: zij noemt %2 velden")
                         .arg(name)
                         .arg(table->num_cols)};
    if (table->num_var_cols > table->num_cols)
        throw Damage{QStringLiteral("de beschrijving van de tabel %1 is onjuist: zij noemt %2 velden van wisselende "
                                    "lengte, van %3 velden")
                         .arg(name)
                         .arg(table->num_var_cols)
                         .arg(table->num_cols)};
    const int largestText = jet3 ? 255 : 510;  // 255 characters, two bytes each in Jet 4
    std::set<int> numbers, varIndexes;
    // Yes/no columns count here too, as they must be flagged fixed; RowFields::field compares the
    // ordinal with the row's number of fixed columns.
    int fixedSeen = 0;
    // libmdb gives the columns in the order of their numbers, which is the order of the
    // fixed fields in a row.
    for (unsigned int i = 0; i < count; ++i) {
        const auto* col = static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, i));
        Column c;
        c.name = QString::fromUtf8(col->name);
        c.type = col->col_type;
        c.number = col->col_num;
        c.fixed = col->is_fixed != 0;
        c.size = col->col_size;
        const int fixedSize = fixedSizeOf(c.type);
        const bool variableType = isVariableType(c.type);
        if (fixedSize < 0 && !variableType && c.type != MDB_BINARY)
            throw fault(c.name, QStringLiteral("heeft een onbekend type (%1)").arg(c.type));
        if (variableType && c.fixed)
            throw fault(c.name, QStringLiteral("is als tekst, memo of object van vaste lengte aangemerkt"));
        if (fixedSize >= 0 && !c.fixed)
            throw fault(c.name, QStringLiteral("is als getal van wisselende lengte aangemerkt"));
        // RowFields::field cuts out c.size bytes and takes a fixed size of 0 to mean yes/no, so
        // the size must agree with the type.
        if (fixedSize >= 0 && c.size != fixedSize)
            throw fault(c.name, QStringLiteral("is %1 bytes groot, zijn type neemt er %2").arg(c.size).arg(fixedSize));
        if (c.type == MDB_TEXT && (c.size <= 0 || c.size > largestText))
            throw fault(c.name, QStringLiteral("is een tekst van %1 bytes").arg(c.size));
        // A variable binary may have size 0, but a fixed one may not: RowFields::field would take
        // it for a yes/no column.
        if (c.type == MDB_BINARY && (c.size < 0 || c.size > pageSize || (c.fixed && c.size == 0)))
            throw fault(c.name, QStringLiteral("is een binair veld van %1 bytes").arg(c.size));
        // Two columns with one number would share a bit of the null mask.
        if (!numbers.insert(c.number).second)
            throw fault(c.name, QStringLiteral("heeft het nummer %1 van een ander veld").arg(c.number));
        if (c.fixed) {
            c.fixedOffset = col->fixed_offset;
            c.fixedOrdinal = fixedSeen++;
            // Only a coarse limit: with pages of 4096 bytes, 8 bytes at 4088 pass and at 4090 do
            // not. RowFields::field checks again against the real row.
            if (c.fixedOffset < 0 || c.fixedOffset + c.size > pageSize)
                throw fault(c.name,
                            QStringLiteral("ligt op plaats %1 van een rij, voorbij elke rij").arg(c.fixedOffset));
        } else {
            c.varIndex = int(col->var_col_num);
            // Fewer variable columns than num_var_cols is accepted, but no two may share an entry
            // of the offset table.
            if (c.varIndex >= int(table->num_var_cols) || !varIndexes.insert(c.varIndex).second)
                throw fault(c.name,
                            QStringLiteral("heeft een onjuist nummer (%1) onder de velden van wisselende lengte")
                                .arg(c.varIndex));
            ++m_variableColumns;
        }
        m_columns.push_back(std::move(c));
    }
    // Numbers are distinct by now, so sorted means strictly ascending; gaps such as 0, 1, 3 pass.
    // The fixedOrdinal values rest on this order.
    if (!std::is_sorted(m_columns.begin(), m_columns.end(),
                        [](const Column& a, const Column& b) { return a.number < b.number; }))
        throw Damage{
            QStringLiteral("de beschrijving van de tabel %1 is onjuist: de velden staan niet op volgorde").arg(name)};
}

// Gives the position in columns(), which `at` and RowFields::field take, not the column's number:
// with numbers 0, 1, 3 the last is at 2. Test for -1 before passing it on, as `at` has no range
// check.
int TableColumns::indexOf(const char* name) const {
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].name.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0) return int(c);
    return -1;
}

}  // namespace catalog::jet

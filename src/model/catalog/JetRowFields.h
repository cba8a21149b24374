// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fields of one row of a table, found as Jet lays a row out: the column count first,
// the fixed fields at their places, the variable ones by the table of offsets at the row's
// end, the null mask last. Every place is read through the row's Bytes, so that a row that
// lies about its fields is Damage and never a read outside it.

#include "model/catalog/JetColumns.h"

#include <optional>
#include <vector>

namespace catalog::jet {

class RowFields {
public:
    RowFields(const TableColumns& columns, bool jet3) : m_columns(columns), m_jet3(jet3) {}

    // Reads the row's column count, null mask and offset table.
    void crack(const Bytes& row);
    // The bytes of column `index` of the cracked row, or nullopt for NULL. A yes/no column
    // has no bytes: its value is whether it is NULL.
    std::optional<Bytes> field(int index) const;

private:
    void readJet4Offsets(int end);
    void readJet3Offsets(int end);

    const TableColumns& m_columns;
    bool m_jet3;
    Bytes m_row;
    int m_rowColumns = 0;
    int m_maskSize = 0;
    int m_fixedColumns = 0;
    int m_varColumns = 0;
    std::vector<int> m_offsets;  // m_varColumns + 1 of them: where each variable field starts
};

}  // namespace catalog::jet

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/JetRowFields.h"

namespace catalog::jet {

namespace {

Damage fieldOutside(const Bytes& row) {
    return Damage{QStringLiteral("een veld van een rij op pagina %1 ligt buiten zijn rij").arg(row.pageNumber())};
}

}  // namespace

void RowFields::crack(const Bytes& row) {
    m_row = row;
    const int countSize = m_jet3 ? 1 : 2;
    m_rowColumns = m_jet3 ? row.u8(0) : row.u16(0);
    m_maskSize = (m_rowColumns + 7) / 8;
    // The mask is the row's last bytes, after the column count.
    if (countSize + m_maskSize + (m_jet3 ? 0 : 1) >= row.size())
        throw Damage{QStringLiteral("een rij op pagina %1 is te kort voor zijn %2 velden")
                         .arg(row.pageNumber())
                         .arg(m_rowColumns)};
    m_varColumns = 0;
    m_offsets.clear();
    if (m_columns.hasVariableColumns()) {
        const int end = row.size() - m_maskSize;  // where the mask starts
        if (m_jet3)
            readJet3Offsets(end);
        else
            readJet4Offsets(end);
    }
    if (m_varColumns > m_rowColumns)
        throw Damage{QStringLiteral("een rij op pagina %1 zegt %2 velden van wisselende lengte te hebben, van %3")
                         .arg(row.pageNumber())
                         .arg(m_varColumns)
                         .arg(m_rowColumns)};
    m_fixedColumns = m_rowColumns - m_varColumns;
}

// Jet 4: before the mask the number of variable fields (two bytes), before that their
// offsets from the row's start, two bytes each, the first one last, and one more for
// where the last field ends.
void RowFields::readJet4Offsets(int end) {
    m_varColumns = m_row.u16(end - 2);
    if (qint64(m_maskSize) + 2 + 2 * (qint64(m_varColumns) + 1) + 2 > m_row.size())
        throw Damage{QStringLiteral("een rij op pagina %1 is te kort voor zijn %2 velden van wisselende lengte")
                         .arg(m_row.pageNumber())
                         .arg(m_varColumns)};
    m_offsets.resize(size_t(m_varColumns) + 1);
    for (int i = 0; i <= m_varColumns; ++i) m_offsets[size_t(i)] = m_row.u16(end - 4 - 2 * i);
}

// Jet 3: the number of variable fields in one byte before the mask, before it a byte for
// every 256 bytes of the row that says from which field on the offsets count 256 more,
// before that one-byte offsets, the first one last.
void RowFields::readJet3Offsets(int end) {
    m_varColumns = m_row.u8(end - 1);
    const int last = m_row.size() - 1;
    int jumps = last / 256;
    const int offsetsAt = end - 1 - jumps - 1;  // the first offset, the others before it
    // A row just past a multiple of 256 bytes has a jump that points at nothing.
    if (offsetsAt >= m_varColumns && (offsetsAt - m_varColumns) / 256 < jumps) --jumps;
    if (offsetsAt < m_varColumns || m_maskSize + jumps + 1 > last)
        throw Damage{QStringLiteral("een rij op pagina %1 is te kort voor zijn %2 velden van wisselende lengte")
                         .arg(m_row.pageNumber())
                         .arg(m_varColumns)};
    m_offsets.resize(size_t(m_varColumns) + 1);
    int jumpsUsed = 0;
    for (int i = 0; i <= m_varColumns; ++i) {
        while (jumpsUsed < jumps && i == m_row.u8(end - 2 - jumpsUsed)) ++jumpsUsed;
        m_offsets[size_t(i)] = m_row.u8(offsetsAt - i) + 256 * jumpsUsed;
    }
}

std::optional<Bytes> RowFields::field(int index) const {
    const Column& c = m_columns.at(index);
    // A column added after the row was written has no bit in its mask: NULL, as in Access.
    if (c.number >= 8 * m_maskSize) return std::nullopt;
    const bool present = m_row.u8(m_row.size() - m_maskSize + c.number / 8) & (1 << (c.number % 8));
    if (c.fixed) {
        if (c.size == 0) return present ? std::optional<Bytes>(Bytes()) : std::nullopt;  // yes/no
        if (!present || c.fixedOrdinal >= m_fixedColumns) return std::nullopt;
        const qint64 start = qint64(m_jet3 ? 1 : 2) + c.fixedOffset;
        if (!m_row.contains(start, c.size)) throw fieldOutside(m_row);
        return m_row.sub(start, c.size, Bytes::Kind::Field);
    }
    if (!present || c.varIndex >= m_varColumns) return std::nullopt;
    const int start = m_offsets[size_t(c.varIndex)];
    const int end = m_offsets[size_t(c.varIndex) + 1];
    if (start > end || !m_row.contains(start, end - start)) throw fieldOutside(m_row);
    return m_row.sub(start, end - start, Bytes::Kind::Field);
}

}  // namespace catalog::jet

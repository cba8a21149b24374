// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace catalog {

// One field of every row, packed: all texts back to back in one UTF-16 buffer, an end
// offset per row and a NULL bit per row. A row costs 4 bytes plus its text, instead of a
// QString (with its own heap block) per field.
class TextColumn {
public:
    void reserve(size_t rows, size_t chars);
    void append(QStringView text);
    void appendNull();
    // Appends the text case-folded (see CaseFold.h).
    void appendFolded(QStringView text);

    size_t size() const { return m_ends.size(); }
    size_t charCount() const { return m_chars.size(); }
    bool isNull(size_t row) const { return m_nulls[row]; }
    QStringView view(size_t row) const
    {
        const uint32_t begin = row == 0 ? 0 : m_ends[row - 1];
        return QStringView(m_chars.data() + begin, qsizetype(m_ends[row] - begin));
    }
    std::optional<QString> value(size_t row) const
    {
        if (isNull(row))
            return std::nullopt;
        return view(row).toString();
    }

    // Bytes held by this column (capacity, not just size).
    size_t memoryBytes() const;
    void shrinkToFit();

private:
    std::vector<char16_t> m_chars;
    std::vector<uint32_t> m_ends;
    std::vector<bool> m_nulls;
};

}  // namespace catalog

// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/TextColumn.h"

#include "catalog/CaseFold.h"

#include <stdexcept>

namespace catalog {

void TextColumn::reserve(size_t rows, size_t chars)
{
    m_ends.reserve(rows);
    m_nulls.reserve(rows);
    m_chars.reserve(chars);
}

void TextColumn::append(QStringView text)
{
    // Offsets are 32-bit, so the total may reach UINT32_MAX but not pass it; checking first leaves
    // the column unchanged on a throw.
    if (m_chars.size() + size_t(text.size()) > UINT32_MAX)
        throw std::length_error("catalog column larger than 4 G characters");
    m_chars.insert(m_chars.end(), text.utf16(), text.utf16() + text.size());
    // Also the next row's start: after "ab" and "cde" the ends are 2 and 5.
    m_ends.push_back(uint32_t(m_chars.size()));
    m_nulls.push_back(false);
}

void TextColumn::appendFolded(QStringView text)
{
    if (m_chars.size() + size_t(text.size()) > UINT32_MAX)
        throw std::length_error("catalog column larger than 4 G characters");
    const size_t start = m_chars.size();
    m_chars.resize(start + size_t(text.size()));
    // One unit folds to one unit, so the text keeps its length.
    for (qsizetype i = 0; i < text.size(); ++i)
        m_chars[start + size_t(i)] = foldChar(text[i].unicode());
    m_ends.push_back(uint32_t(m_chars.size()));
    m_nulls.push_back(false);
}

void TextColumn::appendNull()
{
    // Repeats the last end, so view() gives an empty text; only the NULL bit tells it from an
    // empty string.
    m_ends.push_back(uint32_t(m_chars.size()));
    m_nulls.push_back(true);
}

size_t TextColumn::memoryBytes() const
{
    return m_chars.capacity() * sizeof(char16_t) + m_ends.capacity() * sizeof(uint32_t) + m_nulls.capacity() / 8;
}

void TextColumn::shrinkToFit()
{
    m_chars.shrink_to_fit();
    m_ends.shrink_to_fit();
    m_nulls.shrink_to_fit();
}

}  // namespace catalog

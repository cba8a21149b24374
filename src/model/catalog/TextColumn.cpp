// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/TextColumn.h"

#include "model/catalog/PackedStream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace catalog {

namespace {

bool allLatin1(QStringView text) {
    const char16_t* p = text.utf16();
    char16_t any = 0;
    for (qsizetype i = 0; i < text.size(); ++i) any |= p[i];
    return any < 0x100;
}

}  // namespace

void TextColumn::reserve(size_t rows, size_t chars) {
    m_ends.reserve(rows);
    m_nulls.reserve((rows + 63) / 64);
    m_reservedChars = std::max(m_reservedChars, chars);
    m_chars.reserve(m_wide ? chars * 2 : chars);
}

void TextColumn::widen() {
    // Once per column: the Latin-1 bytes become UTF-16 units in a new buffer.
    TextColumnBuffer wide;
    wide.reserve(std::max(m_reservedChars, m_chars.size()) * 2);
    char16_t* out = reinterpret_cast<char16_t*>(wide.extend(m_chars.size() * 2));
    const uint8_t* in = m_chars.data();
    for (size_t i = 0; i < m_chars.size(); ++i) out[i] = in[i];
    m_chars = std::move(wide);
    m_wide = true;
}

void TextColumn::append(QStringView text) {
    const size_t n = size_t(text.size());
    if (charCount() + n > UINT32_MAX) throw std::length_error("catalog column larger than 4 G characters");
    if (!m_wide && !allLatin1(text)) widen();
    if (m_wide) {
        std::memcpy(m_chars.extend(n * 2), text.utf16(), n * 2);
    } else {
        uint8_t* out = m_chars.extend(n);
        const char16_t* in = text.utf16();
        for (size_t i = 0; i < n; ++i) out[i] = uint8_t(in[i]);
    }
    m_ends.push_back(uint32_t(charCount() + n));
    if ((m_ends.size() - 1) % 64 == 0) m_nulls.push_back(0);
}

void TextColumn::appendNull() {
    const size_t row = m_ends.size();
    m_ends.push_back(uint32_t(charCount()));
    if (row % 64 == 0) m_nulls.push_back(0);
    m_nulls.back() |= uint64_t(1) << (row % 64);
}

size_t TextColumn::memoryBytes() const {
    return m_chars.residentBytes() + m_ends.capacity() * sizeof(uint32_t) + m_nulls.capacity() * sizeof(uint64_t);
}

void TextColumn::shrinkToFit() {
    m_chars.shrinkToFit();
    m_ends.shrink_to_fit();
    m_nulls.shrink_to_fit();
}

void TextColumn::writePacked(PackedWriter& out) const {
    out.u64(m_wide ? 2 : 1);
    out.u64(m_chars.size());
    out.lend(m_chars.data(), m_chars.size());
    out.lentArray(m_ends);
    std::vector<uint8_t> nullBits((m_ends.size() + 7) / 8);
    for (size_t row = 0; row < m_ends.size(); ++row)
        if (isNull(row)) nullBits[row / 8] |= uint8_t(1u << (row % 8));
    out.array(nullBits);
}

bool TextColumn::readPacked(PackedReader& in) {
    uint64_t charSize = 0, bytes = 0;
    if (!in.u64(&charSize) || (charSize != 1 && charSize != 2) || !in.count(&bytes, 1) || bytes % charSize != 0)
        return false;
    m_wide = charSize == 2;
    m_chars = TextColumnBuffer();
    m_chars.reserve(size_t(bytes));  // address space only, until it is filled
    while (m_chars.size() < bytes) {
        const size_t n = size_t(std::min<uint64_t>(PackedReader::Chunk, bytes - m_chars.size()));
        uint8_t* at = m_chars.extend(n);
        PackedReader::preparePages(at, n);
        if (!in.bytes(at, n)) return false;
    }
    m_reservedChars = size_t(bytes / charSize);
    std::vector<uint8_t> nullBits;
    if (!in.array(&m_ends) || !in.array(&nullBits) || nullBits.size() != (m_ends.size() + 7) / 8) return false;
    if (!std::is_sorted(m_ends.begin(), m_ends.end()) || charCount() != bytes / charSize) return false;
    m_nulls.assign((m_ends.size() + 63) / 64, 0);
    for (size_t row = 0; row < m_ends.size(); ++row)
        m_nulls[row / 64] |= uint64_t((nullBits[row / 8] >> (row % 8)) & 1u) << (row % 64);
    return true;
}

}  // namespace catalog

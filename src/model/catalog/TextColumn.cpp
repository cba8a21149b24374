// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/TextColumn.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace catalog {

namespace {

// Stores texts packed in three buffers that grow in step: characters, row ends and NULL bits.
// Characters take one byte each until append() meets a text that does not fit, when widen()
// converts what is there. To pass a column between processes, useSharedMemory() comes before the
// first value, seal() gives the buffers away, and adoptSealed() checks the mapped contents before
// it takes them over.
bool allLatin1(QStringView text) {
    const char16_t* p = text.utf16();
    char16_t any = 0;
    for (qsizetype i = 0; i < text.size(); ++i) any |= p[i];
    return any < 0x100;
}

// Rounds up: 64 rows need one word, 65 need two, and none need no word.
size_t nullWordCount(uint64_t rows) { return size_t((rows + 63) / 64); }

}  // namespace

void TextColumn::reserve(size_t rows, size_t chars) {
    m_ends.reserve(rows * sizeof(uint32_t));
    m_nulls.reserve(nullWordCount(rows) * sizeof(uint64_t));
    // Remembered for widen(), which reserves its new buffer for the same number of characters.
    m_reservedChars = std::max(m_reservedChars, chars);
    m_chars.reserve(m_wide ? chars * 2 : chars);
}

void TextColumn::widen() {
    // Once per column: the Latin-1 bytes become UTF-16 units in a new buffer.
    TextColumnBuffer wide = m_chars.emptyLike();
    wide.reserve(std::max(m_reservedChars, m_chars.size()) * 2);
    char16_t* out = reinterpret_cast<char16_t*>(wide.extend(m_chars.size() * 2));
    const uint8_t* in = m_chars.data();
    // Latin-1 codes equal their UTF-16 units, so each byte is simply widened. The row ends count
    // characters, not bytes, and stay right.
    for (size_t i = 0; i < m_chars.size(); ++i) out[i] = in[i];
    m_chars = std::move(wide);
    m_wide = true;
}

void TextColumn::append(QStringView text) {
    const size_t n = size_t(text.size());
    // Row ends are 32 bits wide, so the total is checked before anything is written.
    if (charCount() + n > UINT32_MAX) throw std::length_error("catalog column larger than 4 G characters");
    if (!m_wide && !allLatin1(text)) widen();
    if (m_wide) {
        std::memcpy(m_chars.extend(n * 2), text.utf16(), n * 2);
    } else {
        uint8_t* out = m_chars.extend(n);
        const char16_t* in = text.utf16();
        for (size_t i = 0; i < n; ++i) out[i] = uint8_t(in[i]);
    }
    // charCount() still gives the previous row's end, because m_rows has not grown yet: an end of
    // 5 and a text of 3 give 8.
    const uint32_t end = uint32_t(charCount() + n);
    std::memcpy(m_ends.extend(sizeof end), &end, sizeof end);
    // Rows 0, 64, 128 and so on open a new word, cleared so that its rows start as not NULL.
    if (m_rows % 64 == 0) std::memset(m_nulls.extend(sizeof(uint64_t)), 0, sizeof(uint64_t));
    ++m_rows;
}

void TextColumn::appendNull() {
    // A NULL repeats the previous end and so reads as an empty text; only its bit tells the two
    // apart. Row 70 sets bit 6 of word 1.
    const uint32_t end = uint32_t(charCount());
    std::memcpy(m_ends.extend(sizeof end), &end, sizeof end);
    if (m_rows % 64 == 0) std::memset(m_nulls.extend(sizeof(uint64_t)), 0, sizeof(uint64_t));
    auto* words = reinterpret_cast<uint64_t*>(m_nulls.writableData());
    words[m_rows / 64] |= uint64_t(1) << (m_rows % 64);
    ++m_rows;
}

size_t TextColumn::memoryBytes() const {
    return m_chars.residentBytes() + m_ends.residentBytes() + m_nulls.residentBytes();
}

void TextColumn::shrinkToFit() {
    m_chars.shrinkToFit();
    m_ends.shrinkToFit();
    m_nulls.shrinkToFit();
}

void TextColumn::useSharedMemory() {
    if (m_rows != 0) throw std::logic_error("a catalog column goes to shared memory before its first value");
    m_chars = TextColumnBuffer::shared();
    m_ends = TextColumnBuffer::shared();
    m_nulls = TextColumnBuffer::shared();
}

TextColumn::Sealed TextColumn::seal() {
    Sealed sealed;
    sealed.wide = m_wide;
    sealed.rows = m_rows;
    sealed.charBytes = m_chars.size();
    sealed.chars = m_chars.seal();
    sealed.ends = m_ends.seal();
    sealed.nulls = m_nulls.seal();
    *this = TextColumn();
    return sealed;
}

bool TextColumn::adoptSealed(const Sealed& sealed) {
    *this = TextColumn();
    const bool wide = sealed.wide;
    const uint64_t rows = sealed.rows, charBytes = sealed.charBytes;
    const uint64_t charSize = wide ? 2 : 1;
    // These bounds come before the mapping, so that the byte sizes computed from rows below cannot
    // overflow 64 bits.
    if (rows > UINT32_MAX || charBytes % charSize != 0 || charBytes / charSize > UINT32_MAX) return false;
    std::optional<TextColumnBuffer> charBuffer = TextColumnBuffer::mapSealed(sealed.chars.get(), size_t(charBytes));
    std::optional<TextColumnBuffer> endBuffer =
        TextColumnBuffer::mapSealed(sealed.ends.get(), size_t(rows) * sizeof(uint32_t));
    std::optional<TextColumnBuffer> nullBuffer =
        TextColumnBuffer::mapSealed(sealed.nulls.get(), nullWordCount(rows) * sizeof(uint64_t));
    if (!charBuffer || !endBuffer || !nullBuffer) return false;

    // Every read of a text goes from one end to the next: they must never fall, and the
    // last one must be the end of the characters.
    const auto* end = reinterpret_cast<const uint32_t*>(endBuffer->data());
    // Ends 3, 3, 8 pass for 8 characters, while 3, 2, 8 fail. With no rows this stays 0, so the
    // characters must be empty too.
    uint32_t previous = 0;
    for (size_t row = 0; row < size_t(rows); ++row) {
        if (end[row] < previous) return false;
        previous = end[row];
    }
    if (previous != charBytes / charSize) return false;
    const auto* words = reinterpret_cast<const uint64_t*>(nullBuffer->data());
    // With 70 rows, word 1 shifted right by 6 must be 0. When rows is a multiple of 64 there is no
    // partly used word, and the index would lie past the last one.
    if (rows % 64 != 0 && (words[rows / 64] >> (rows % 64)) != 0) return false;

    // Members are set only after every check has passed, so an earlier return leaves the column
    // empty, as it was reset at the start.
    m_chars = std::move(*charBuffer);
    m_ends = std::move(*endBuffer);
    m_nulls = std::move(*nullBuffer);
    m_wide = wide;
    m_rows = size_t(rows);
    m_reservedChars = size_t(charBytes / charSize);
    return true;
}

}  // namespace catalog

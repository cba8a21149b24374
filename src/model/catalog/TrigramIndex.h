// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/TextColumn.h"

#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace catalog {

// Where in a column a literal of three characters or more can be: the rows are cut into
// blocks of BlockRows, and for each run of three case-folded characters (a trigram) that a
// text holds, the index knows the blocks with a text that holds it. A text holds a literal
// only if it holds each of the literal's trigrams, so only the blocks that have all of them
// need to be searched; a trigram no text holds answers at once.
//
// Each trigram keeps its blocks as a list or as a bit per block, whichever is smaller: a
// common trigram costs one bit per block, a rare one four bytes per block that holds it.
// Blocks rather than rows keep the index a few bytes a row (a list of rows would take more
// than the names themselves); the few blocks left are searched text by text.
class TrigramIndex {
public:
    static constexpr size_t BlockRows = 32;

    void build(const TextColumn& column);
    bool isBuilt() const { return m_built; }
    size_t blockCount() const { return m_blockCount; }

    // A bit per block (block b is bit b % 64 of word b / 64) for the blocks whose texts
    // hold every trigram of `folded`, a folded literal of at least three units: every text
    // that holds the literal lies in one of them. nullopt when the literal is shorter.
    std::optional<std::vector<uint64_t>> candidateBlocks(QStringView folded) const;

    size_t memoryBytes() const;

private:
    static uint64_t keyOf(char16_t a, char16_t b, char16_t c) {
        return (uint64_t(a) << 32) | (uint64_t(b) << 16) | uint64_t(c);
    }
    // The place of a trigram in m_keys; SIZE_MAX when no text holds it.
    size_t find(uint64_t key) const;
    bool isBitmap(size_t t) const { return m_count[t] & BitmapFlag; }
    size_t countOf(size_t t) const { return m_count[t] & ~BitmapFlag; }
    // Clears the bits of `blocks` for the blocks trigram t is not in.
    void keepBlocksOf(size_t t, std::vector<uint64_t>* blocks) const;

    static constexpr uint32_t BitmapFlag = 0x80000000u;

    bool m_built = false;
    size_t m_blockCount = 0;
    size_t m_wordsPerBitmap = 0;
    std::vector<uint64_t> m_keys;   // every trigram of the texts, ascending
    std::vector<uint32_t> m_start;  // trigram t's blocks: from m_lists or m_bitmaps here
    std::vector<uint32_t> m_count;  // blocks holding trigram t, BitmapFlag for a bitmap
    std::vector<uint32_t> m_lists;  // block numbers, ascending per trigram
    std::vector<uint64_t> m_bitmaps;
};

}  // namespace catalog

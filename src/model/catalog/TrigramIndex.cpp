// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/TrigramIndex.h"

#include "model/catalog/CaseFold.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace catalog {

namespace {

// Calls block(b) as block b begins, then gram(key) for each trigram of its texts, block
// after block. `fold` folds one unit.
template <typename Unit, typename Fold, typename Block, typename Gram>
void eachTrigram(const Unit* units, const uint32_t* ends, size_t rows, Fold&& fold, Block&& block, Gram&& gram) {
    // The texts lie back to back, so the end of one row is the start of the next. Keys are built
    // within a row, never across two rows.
    size_t begin = 0;
    for (size_t r = 0; r < rows; ++r) {
        // Runs before the length check, so a block is announced even if its first text is too
        // short for a trigram. Row 31 is still in block 0; row 32 opens block 1.
        if (r % TrigramIndex::BlockRows == 0) block(uint32_t(r / TrigramIndex::BlockRows));
        const size_t end = ends[r];
        if (end - begin >= 3) {
            uint64_t a = fold(units[begin]), b = fold(units[begin + 1]);
            for (size_t i = begin + 2; i < end; ++i) {
                const uint64_t c = fold(units[i]);
                // The same layout as keyOf: 16 bits per unit, first unit highest. "abc" becomes
                // 0x006100620063, so ascending keys are in the order of their units.
                gram((a << 32) | (b << 16) | c);
                a = b;
                b = c;
            }
        }
        begin = end;
    }
}

// Trigram to a dense number in the order first met: open addressing, grown at half full.
class TrigramNumbers {
public:
    uint32_t numberOf(uint64_t key) {
        // Growing comes before spot(), whose mask needs a table that isn't empty. Keeping half the
        // slots free also guarantees that the probe below ends at an empty one.
        if (2 * (m_keys.size() + 1) > m_slots.size()) grow();
        size_t slot = spot(key);
        while (m_slots[slot] != 0) {
            if (m_keys[m_slots[slot] - 1] == key) return m_slots[slot] - 1;
            slot = (slot + 1) & (m_slots.size() - 1);
        }
        m_keys.push_back(key);
        // The key is already pushed, so the size is its number plus one, which leaves 0 free to
        // mean an empty slot.
        m_slots[slot] = uint32_t(m_keys.size());
        return uint32_t(m_keys.size() - 1);
    }
    const std::vector<uint64_t>& keys() const { return m_keys; }

private:
    // The multiplication spreads the key over the high bits and the shift brings them down to
    // where the mask looks. The mask works only because the table size is a power of two.
    size_t spot(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> 24) & (m_slots.size() - 1); }
    void grow() {
        std::vector<uint32_t> old = std::move(m_slots);
        m_slots.assign(std::max<size_t>(old.size() * 2, size_t(1) << 12), 0);
        for (uint32_t n : old) {
            if (n == 0) continue;
            // The keys are distinct, so finding a free slot is enough; no comparison is needed.
            size_t slot = spot(m_keys[n - 1]);
            while (m_slots[slot] != 0) slot = (slot + 1) & (m_slots.size() - 1);
            m_slots[slot] = n;
        }
    }
    std::vector<uint32_t> m_slots;  // 1 + number, 0 when empty
    std::vector<uint64_t> m_keys;   // by number
};

}  // namespace

// Walks the texts twice: first to count the blocks of each trigram, then, once every list and
// bitmap has its exact place, to fill them in. Both walks must skip repeats alike, or the entries
// would not fit their places.
void TrigramIndex::build(const TextColumn& column) {
    *this = TrigramIndex();
    const size_t rows = column.size();
    m_blockCount = (rows + BlockRows - 1) / BlockRows;
    m_wordsPerBitmap = (m_blockCount + 63) / 64;

    // Runs both passes over the column's texts, in its form.
    auto walk = [&](auto&& block, auto&& gram) {
        if (column.isWide()) {
            eachTrigram(unitsOf(column.wideChars()), column.ends(), rows, foldChar, block, gram);
        } else {
            // A narrow unit has 256 values, so folding becomes a table lookup. The results are
            // char16_t as in the wide form, so candidateBlocks can look up either with the same
            // keys.
            std::array<char16_t, 256> folded;
            for (size_t u = 0; u < folded.size(); ++u) folded[u] = foldChar(char16_t(u));
            eachTrigram(
                unitsOf(column.narrowChars()), column.ends(), rows, [&](uint8_t u) { return folded[u]; }, block, gram);
        }
    };

    // How many blocks hold each trigram (a block counts once), each trigram numbered.
    TrigramNumbers numbers;
    std::vector<uint32_t> count, lastBlock;
    uint32_t current = 0;
    walk([&](uint32_t b) { current = b; },
         [&](uint64_t key) {
             const uint32_t n = numbers.numberOf(key);
             // Numbers are handed out without gaps, so a number equal to the size is a new trigram
             // and both vectors grow by one.
             if (n == count.size()) {
                 count.push_back(0);
                 lastBlock.push_back(UINT32_MAX);
             }
             // Blocks come in ascending order, so remembering the last one is enough to count a
             // trigram once per block.
             if (lastBlock[n] != current) {
                 lastBlock[n] = current;
                 ++count[n];
             }
         });

    // The trigrams in ascending order, each with a list or a bitmap, whichever is smaller
    // (a list entry is 32 bits).
    const size_t distinct = count.size();
    std::vector<uint32_t> byKey(distinct);
    std::iota(byKey.begin(), byKey.end(), 0u);
    std::sort(byKey.begin(), byKey.end(),
              [&](uint32_t a, uint32_t b) { return numbers.keys()[a] < numbers.keys()[b]; });
    m_keys.resize(distinct);
    m_start.resize(distinct);
    m_count.resize(distinct);
    std::vector<uint32_t> next(distinct);  // by number: where its next block goes, or its bitmap
    size_t listed = 0, bitmaps = 0;
    for (size_t t = 0; t < distinct; ++t) {
        const uint32_t n = byKey[t];
        m_keys[t] = numbers.keys()[n];
        // A bitmap word takes as much room as two list entries. With 1000 blocks a bitmap is 16
        // words, so a trigram in 32 blocks or more gets one; a tie goes to the bitmap.
        const bool bitmap = count[n] >= 2 * m_wordsPerBitmap;
        m_count[t] = count[n] | (bitmap ? BitmapFlag : 0);
        m_start[t] = uint32_t(bitmap ? bitmaps : listed);
        next[n] = m_start[t];
        if (bitmap)
            bitmaps += m_wordsPerBitmap;
        else
            listed += count[n];
    }
    // isBitmap takes a place in key order, but the second walk knows trigrams by number, hence
    // this translation.
    std::vector<bool> bitmapOf(distinct);
    for (size_t t = 0; t < distinct; ++t) bitmapOf[byKey[t]] = isBitmap(t);
    m_lists.assign(listed, 0);
    m_bitmaps.assign(bitmaps, 0);
    // Without this reset, a trigram held by a single block would look already entered and be
    // skipped in the second walk.
    std::fill(lastBlock.begin(), lastBlock.end(), UINT32_MAX);
    walk([&](uint32_t b) { current = b; },
         [&](uint64_t key) {
             const uint32_t n = numbers.numberOf(key);
             if (lastBlock[n] == current) return;
             lastBlock[n] = current;
             // For a bitmap, next stays at its first word; for a list it advances with each entry.
             // The blocks come in order, so each list ends up ascending.
             if (bitmapOf[n])
                 m_bitmaps[next[n] + current / 64] |= uint64_t(1) << (current % 64);
             else
                 m_lists[next[n]++] = current;
         });
    // Set last: until then candidateBlocks answers nullopt, also when an allocation above throws.
    m_built = true;
}

size_t TrigramIndex::find(uint64_t key) const {
    const auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
    return it != m_keys.end() && *it == key ? size_t(it - m_keys.begin()) : SIZE_MAX;
}

void TrigramIndex::keepBlocksOf(size_t t, std::vector<uint64_t>* blocks) const {
    if (isBitmap(t)) {
        const uint64_t* bits = m_bitmaps.data() + m_start[t];
        for (size_t w = 0; w < m_wordsPerBitmap; ++w) (*blocks)[w] &= bits[w];
        return;
    }
    // A list is first spread into a bitmap of its own, because clearing the absent blocks needs
    // whole words to AND with.
    std::vector<uint64_t> held(m_wordsPerBitmap, 0);
    const uint32_t* list = m_lists.data() + m_start[t];
    for (size_t i = 0; i < countOf(t); ++i) held[list[i] / 64] |= uint64_t(1) << (list[i] % 64);
    for (size_t w = 0; w < m_wordsPerBitmap; ++w) (*blocks)[w] &= held[w];
}

std::optional<std::vector<uint64_t>> TrigramIndex::candidateBlocks(QStringView folded) const {
    // nullopt means the index cannot narrow the search, unlike a result with no bits set, which
    // means that no block can match.
    if (!m_built || folded.size() < 3) return std::nullopt;
    std::vector<uint64_t> blocks(m_wordsPerBitmap, 0);
    std::vector<size_t> held;
    for (qsizetype i = 0; i + 3 <= folded.size(); ++i) {
        const size_t t = find(keyOf(folded[i].unicode(), folded[i + 1].unicode(), folded[i + 2].unicode()));
        if (t == SIZE_MAX) return blocks;  // no text holds it
        held.push_back(t);
    }
    // The rarest first: it leaves the fewest blocks for the others to clear.
    std::sort(held.begin(), held.end(),
              [&](size_t a, size_t b) { return std::pair(countOf(a), a) < std::pair(countOf(b), b); });
    // Equal trigrams have equal counts and places, so the sort put them side by side. "abcabc"
    // gives abc, bca, cab and abc again; one abc is dropped.
    held.erase(std::unique(held.begin(), held.end()), held.end());
    // There is at least one: three units or more give a trigram, and an unknown one has already
    // returned.
    const size_t first = held.front();
    if (isBitmap(first)) {
        std::copy_n(m_bitmaps.begin() + m_start[first], m_wordsPerBitmap, blocks.begin());
    } else {
        const uint32_t* list = m_lists.data() + m_start[first];
        for (size_t i = 0; i < countOf(first); ++i) blocks[list[i] / 64] |= uint64_t(1) << (list[i] % 64);
    }
    for (size_t k = 1; k < held.size(); ++k) keepBlocksOf(held[k], &blocks);
    return blocks;
}

// Counts capacity rather than size, so reserved but unused room is included.
size_t TrigramIndex::memoryBytes() const {
    return m_keys.capacity() * sizeof(uint64_t) + m_start.capacity() * sizeof(uint32_t) +
           m_count.capacity() * sizeof(uint32_t) + m_lists.capacity() * sizeof(uint32_t) +
           m_bitmaps.capacity() * sizeof(uint64_t);
}

}  // namespace catalog

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/LikePatternCharSet.h"

#include <algorithm>

namespace catalog {

// Splits a set into two stores: characters below 256 become bits, and the rest become ranges that
// seal() sorts and merges for the binary search in containsWide(). A range that crosses the border
// is cut there: 0xF0 to 0x120 sets the bits 0xF0 to 0xFF and stores 0x100 to 0x120.
void LikePatternCharSet::add(char16_t low, char16_t high) {
    if (low < 256) {
        const unsigned last = std::min<unsigned>(high, 255);
        for (unsigned c = low; c <= last; ++c) m_latin1[c >> 6] |= uint64_t(1) << (c & 63);
        if (high < 256) return;
        low = 256;
    }
    m_wide.push_back({low, high});
}

void LikePatternCharSet::seal() {
    std::sort(m_wide.begin(), m_wide.end(), [](const Range& a, const Range& b) { return a.low < b.low; });
    std::vector<Range> merged;
    for (const Range& r : m_wide) {
        // The + 1 also joins ranges that only touch, such as 0x100-0x10F and 0x110-0x120.
        if (!merged.empty() && unsigned(r.low) <= unsigned(merged.back().high) + 1)
            merged.back().high = std::max(merged.back().high, r.high);
        else
            merged.push_back(r);
    }
    merged.shrink_to_fit();
    m_wide = std::move(merged);
}

bool LikePatternCharSet::containsWide(char16_t c) const {
    // The first range starting after c; the one before it is the only one that can hold c.
    auto after =
        std::upper_bound(m_wide.begin(), m_wide.end(), c, [](char16_t value, const Range& r) { return value < r.low; });
    return after != m_wide.begin() && c <= std::prev(after)->high;
}

}  // namespace catalog

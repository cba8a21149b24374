// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace catalog {

// The characters of one [...] of a LIKE pattern, built once per query so that testing a
// character costs the same however long the set is written: a bit per Latin-1 character,
// and the rest as sorted, merged ranges found by binary search.
class LikePatternCharSet {
public:
    explicit LikePatternCharSet(bool negated = false) : m_negated(negated) {}

    // Ranges may come in any order and overlap; call seal() after the last one.
    void add(char16_t low, char16_t high);
    void seal();

    bool contains(char16_t c) const {
        bool in;
        if (c < 256)
            in = (m_latin1[c >> 6] >> (c & 63)) & 1;
        else
            in = containsWide(c);
        return in != m_negated;
    }

private:
    struct Range {
        char16_t low;
        char16_t high;
    };
    bool containsWide(char16_t c) const;

    bool m_negated;
    std::array<uint64_t, 4> m_latin1{};
    std::vector<Range> m_wide;  // after seal(): sorted by low, disjoint, not touching
};

}  // namespace catalog

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/LikePatternCharSet.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace catalog {

// Case folding used on both sides of every text comparison of the query engine: letter
// case is ignored for all letters (also é/É), accents are kept (é is not e).
QString foldCase(QStringView text);
// The same into *folded, in its own buffer when that is large enough.
void foldCaseInto(QStringView text, QString* folded);

// A Jet LIKE pattern: * any run, ? one character, # one digit, [abc] [a-z] [!...] one
// character of (not of) a set, [] nothing; every other character stands for itself.
// Compiled once (with its letters case-folded), matched against stored text, which is
// folded character by character as it is read.
class LikePattern {
public:
    enum class Kind { AnyText, Exact, Prefix, Suffix, Contains, General };

    // nullopt with *error set when the pattern cannot be read (an unclosed '[').
    static std::optional<LikePattern> compile(QStringView pattern, QString* error);

    // The text as stored: UTF-16, or Latin-1 (see TextColumn).
    bool matches(QStringView text) const;
    bool matches(QLatin1StringView text) const;

    Kind kind() const { return m_kind; }
    // The folded literal of Exact, Prefix, Suffix and Contains patterns.
    const QString& literal() const { return m_literal; }

    // For a Contains pattern: the texts stored back to back in `chars` (text r is
    // [ends[r - 1], ends[r]), the first from 0) that hold the literal, their numbers appended
    // to `out` in order. The same as matches() on each, with the anchors tested over many
    // texts at once. `chars` may be read up to 32 bytes past its end (see TextColumnBuffer).
    void containsEach(QLatin1StringView chars, const uint32_t* ends, size_t count, std::vector<int>* out) const;
    void containsEach(QStringView chars, const uint32_t* ends, size_t count, std::vector<int>* out) const;
    // The same as a bit per text: bit r % 64 of bits[r / 64] is set for each text r that
    // holds the literal (bits must hold count bits; others are left as they are).
    void containsEach(QLatin1StringView chars, const uint32_t* ends, size_t count, uint64_t* bits) const;
    void containsEach(QStringView chars, const uint32_t* ends, size_t count, uint64_t* bits) const;
    // The same for the texts first to first + count - 1 alone (their bits at their numbers).
    void containsEachOf(QLatin1StringView chars, const uint32_t* ends, size_t first, size_t count,
                        uint64_t* bits) const;
    void containsEachOf(QStringView chars, const uint32_t* ends, size_t first, size_t count, uint64_t* bits) const;

    // True when every text this pattern matches is also matched by `wider`: lets a query
    // that only narrows the previous one filter the previous rows.
    bool isNarrowingOf(const LikePattern& wider) const;

private:
    struct Token {
        enum Type { Literal, AnyOne, Digit, Set, Star } type;
        char16_t ch = 0;  // Literal: the folded character
        int set = -1;     // Set: index into m_sets
    };
    bool matchesOne(const Token& t, char16_t c) const;
    template <typename Unit>
    bool matchesUnits(const Unit* text, size_t n) const;
    template <typename Unit>
    bool matchesGeneral(const Unit* text, size_t n) const;
    template <typename Unit>
    bool containsLiteral(const Unit* text, size_t n) const;
    template <typename Unit, typename Hit>
    // Text 0 begins at begin0 in `chars` (the others where the text before ends).
    void containsEachText(const Unit* chars, const uint32_t* ends, size_t count, size_t begin0, Hit&& hit) const;
    template <typename Unit, typename Found>
    bool forEachAnchorHit(const Unit* text, size_t from, size_t to, Found&& found) const;
    void classify();
    void chooseAnchors();
    const char16_t* literalData() const { return reinterpret_cast<const char16_t*>(m_literal.constData()); }

    // The tokens between stars (before the first, between two, after the last), each
    // token one character.
    struct Run {
        size_t begin;
        size_t size;
    };
    std::vector<Token> m_tokens;
    std::vector<Run> m_runs;
    size_t m_minLength = 0;  // characters a matching text has at least
    std::vector<LikePatternCharSet> m_sets;
    Kind m_kind = Kind::General;
    QString m_literal;
    QString m_source;
    // For the Contains search: two places in the literal whose character can only be matched
    // by one or two known text characters (an ASCII character and its other case), so eight
    // text positions can be tested at once; -1 when the literal has none.
    int m_anchorA = -1;
    int m_anchorB = -1;
    char16_t m_anchorAChars[2] = {0, 0};
    char16_t m_anchorBChars[2] = {0, 0};
};

}  // namespace catalog

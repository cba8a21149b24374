// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/LikePattern.h"

#include "model/catalog/CaseFold.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace catalog {

namespace {
// Texts of this many units on average and more are searched one by one (see containsEachText).
constexpr size_t LongTextUnits = 64;
}  // namespace

QString foldCase(QStringView text) {
    QString folded;
    foldCaseInto(text, &folded);
    return folded;
}

void foldCaseInto(QStringView text, QString* folded) {
    folded->resize(text.size());
    char16_t* out = reinterpret_cast<char16_t*>(folded->data());
    for (qsizetype i = 0; i < text.size(); ++i) out[i] = foldChar(text[i].unicode());
}

std::optional<LikePattern> LikePattern::compile(QStringView pattern, QString* error) {
    LikePattern p;
    p.m_source = pattern.toString();
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = pattern[i].unicode();
        switch (c) {
        case u'*':
            if (p.m_tokens.empty() || p.m_tokens.back().type != Token::Star) p.m_tokens.push_back({Token::Star});
            break;
        case u'?': p.m_tokens.push_back({Token::AnyOne}); break;
        case u'#': p.m_tokens.push_back({Token::Digit}); break;
        case u'[': {
            qsizetype close = -1;
            // The set ends at the first ']'.
            for (qsizetype j = i + 1; j < n; ++j) {
                if (pattern[j] == u']') {
                    close = j;
                    break;
                }
            }
            if (close < 0) {
                if (error)
                    *error = QStringLiteral("unclosed '[' at position %1 in pattern '%2'").arg(i + 1).arg(pattern);
                return std::nullopt;
            }
            QStringView body = pattern.mid(i + 1, close - i - 1);
            i = close;
            if (body.isEmpty()) break;  // "[]" matches the empty text: it adds nothing to the pattern
            const bool negated = body.front() == u'!' && body.size() > 1;
            if (negated) body = body.mid(1);
            LikePatternCharSet set(negated);
            for (qsizetype k = 0; k < body.size(); ++k) {
                const char16_t lo = foldChar(body[k].unicode());
                if (k + 2 < body.size() && body[k + 1] == u'-') {
                    char16_t hi = foldChar(body[k + 2].unicode());
                    // Both ends are folded like the text, so [A-Z] also takes a to z.
                    char16_t a = lo, b = hi;
                    if (a > b) {
                        if (error)
                            *error = QStringLiteral("range %1-%2 out of order in pattern '%3'")
                                         .arg(body[k])
                                         .arg(body[k + 2])
                                         .arg(pattern);
                        return std::nullopt;
                    }
                    set.add(a, b);
                    k += 2;
                } else {
                    set.add(lo, lo);
                }
            }
            set.seal();
            p.m_sets.push_back(std::move(set));
            p.m_tokens.push_back({Token::Set, 0, int(p.m_sets.size() - 1)});
            break;
        }
        default: p.m_tokens.push_back({Token::Literal, foldChar(c)}); break;
        }
    }
    p.classify();
    return p;
}

void LikePattern::classify() {
    const size_t n = m_tokens.size();
    m_runs.assign(1, Run{0, 0});
    m_minLength = 0;
    for (size_t i = 0; i < n; ++i) {
        if (m_tokens[i].type == Token::Star) {
            m_runs.push_back(Run{i + 1, 0});
        } else {
            ++m_runs.back().size;
            ++m_minLength;
        }
    }
    const bool leadingStar = n > 0 && m_tokens.front().type == Token::Star;
    const bool trailingStar = n > 0 && m_tokens.back().type == Token::Star;
    size_t first = leadingStar ? 1 : 0;
    size_t last = (trailingStar && n > first) ? n - 1 : n;
    m_literal.clear();
    for (size_t i = first; i < last; ++i) {
        if (m_tokens[i].type != Token::Literal) {
            m_kind = Kind::General;
            m_literal.clear();
            return;
        }
        m_literal.append(QChar(m_tokens[i].ch));
    }
    chooseAnchors();
    if (m_literal.isEmpty() && (leadingStar || trailingStar))
        m_kind = Kind::AnyText;
    else if (leadingStar && trailingStar)
        m_kind = Kind::Contains;
    else if (leadingStar)
        m_kind = Kind::Suffix;
    else if (trailingStar)
        m_kind = Kind::Prefix;
    else
        m_kind = Kind::Exact;
}

bool LikePattern::matchesOne(const Token& t, char16_t c) const {
    switch (t.type) {
    case Token::Literal: return t.ch == c;
    case Token::AnyOne: return true;
    case Token::Digit: return c >= u'0' && c <= u'9';
    case Token::Set: return m_sets[size_t(t.set)].contains(c);
    case Token::Star: break;
    }
    return false;
}

// The pattern is runs of one-character tokens between stars. The first run must match at
// the start, the last at the end, and each run between takes its leftmost place after the
// one before: as every token takes exactly one character, no later place can leave more
// room. So the text is walked once per run, never again for each star, and a text shorter
// than the characters the pattern needs is not walked at all.
template <typename Unit>
bool LikePattern::matchesGeneral(const Unit* text, size_t n) const {
    if (m_minLength > n) return false;
    const auto runAt = [&](const Run& run, size_t at) {
        for (size_t i = 0; i < run.size; ++i)
            if (!matchesOne(m_tokens[run.begin + i], foldChar(text[at + i]))) return false;
        return true;
    };
    const Run& first = m_runs.front();
    if (m_runs.size() == 1) return n == first.size && runAt(first, 0);
    const Run& last = m_runs.back();
    if (!runAt(first, 0) || !runAt(last, n - last.size)) return false;
    size_t at = first.size;
    const size_t end = n - last.size;
    for (size_t r = 1; r + 1 < m_runs.size(); ++r) {
        const Run& run = m_runs[r];
        for (;; ++at) {
            if (end - at < run.size) return false;
            if (runAt(run, at)) break;
        }
        at += run.size;
    }
    return true;
}

template <typename Unit>
bool LikePattern::matchesUnits(const Unit* text, size_t n) const {
    const size_t k = size_t(m_literal.size());
    switch (m_kind) {
    case Kind::AnyText: return true;
    case Kind::Exact: return n == k && equalsFolded(text, literalData(), n);
    case Kind::Prefix: return n >= k && equalsFolded(text, literalData(), k);
    case Kind::Suffix: return n >= k && equalsFolded(text + (n - k), literalData(), k);
    case Kind::Contains: return containsLiteral(text, n);
    case Kind::General: break;
    }
    return matchesGeneral(text, n);
}

bool LikePattern::matches(QStringView text) const { return matchesUnits(text.utf16(), size_t(text.size())); }

bool LikePattern::matches(QLatin1StringView text) const { return matchesUnits(unitsOf(text), size_t(text.size())); }

namespace {

// An ASCII character other than k and s (which Unicode also folds from the Kelvin and the
// long-s signs) is matched by exactly itself and its other case.
bool isAnchor(char16_t folded) { return folded < 0x80 && folded != u'k' && folded != u's'; }

}  // namespace

namespace {

// How often a character turns up in Dutch and English text, roughly (higher is more often):
// anchors on rare characters leave few places to compare in full.
int commonness(char16_t folded) {
    constexpr char byFrequency[] = "zqjxkvbywgpfmucdlhrsnioate";  // rarest first
    if (folded == u' ') return 40;
    for (int i = 0; byFrequency[i]; ++i) {
        if (folded == char16_t(byFrequency[i])) return 10 + i;
    }
    return 12;  // digits and punctuation: rare in names and descriptions
}

}  // namespace

void LikePattern::chooseAnchors() {
    // The two rarest anchor characters of the literal (one when it has one).
    m_anchorA = m_anchorB = -1;
    const qsizetype k = m_literal.size();
    for (qsizetype i = 0; i < k; ++i) {
        const char16_t c = m_literal[i].unicode();
        if (!isAnchor(c)) continue;
        if (m_anchorA < 0 || commonness(c) < commonness(m_literal[m_anchorA].unicode())) {
            m_anchorB = m_anchorA;
            m_anchorA = int(i);
        } else if (m_anchorB < 0 || commonness(c) < commonness(m_literal[m_anchorB].unicode())) {
            m_anchorB = int(i);
        }
    }
    if (m_anchorA < 0) return;
    if (m_anchorB < 0) m_anchorB = m_anchorA;
    auto cases = [](char16_t c, char16_t* out) {
        out[0] = c;
        out[1] = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
    };
    cases(m_literal[m_anchorA].unicode(), m_anchorAChars);
    cases(m_literal[m_anchorB].unicode(), m_anchorBChars);
}

namespace {

#if defined(__SSE2__)
// A block of text positions tested at once on the two anchor characters: a bit per position
// where both agree. An ASCII letter and its other case differ only in bit 0x20: setting that
// bit in the text makes one comparison test both (and nothing else); other anchors compare
// as they are.
template <typename Unit>
class AnchorLanes;

inline char16_t caseBit(char16_t c) { return char16_t(c >= u'a' && c <= u'z' ? 0x20 : 0); }

template <>
class AnchorLanes<uint8_t> {
public:
    static constexpr size_t width = 16;
    AnchorLanes(char16_t a, char16_t b)
        : m_maskA(_mm_set1_epi8(char(caseBit(a)))), m_maskB(_mm_set1_epi8(char(caseBit(b)))),
          m_wantA(_mm_set1_epi8(char(a))), m_wantB(_mm_set1_epi8(char(b))) {}
    unsigned hits(const uint8_t* atA, const uint8_t* atB) const {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(atA));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(atB));
        const __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, m_maskA), m_wantA),
                                          _mm_cmpeq_epi8(_mm_or_si128(b, m_maskB), m_wantB));
        return unsigned(_mm_movemask_epi8(hit));
    }

private:
    __m128i m_maskA, m_maskB, m_wantA, m_wantB;
};

template <>
class AnchorLanes<char16_t> {
public:
    static constexpr size_t width = 8;
    AnchorLanes(char16_t a, char16_t b)
        : m_maskA(_mm_set1_epi16(short(caseBit(a)))), m_maskB(_mm_set1_epi16(short(caseBit(b)))),
          m_wantA(_mm_set1_epi16(short(a))), m_wantB(_mm_set1_epi16(short(b))) {}
    unsigned hits(const char16_t* atA, const char16_t* atB) const {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(atA));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(atB));
        const __m128i hit = _mm_and_si128(_mm_cmpeq_epi16(_mm_or_si128(a, m_maskA), m_wantA),
                                          _mm_cmpeq_epi16(_mm_or_si128(b, m_maskB), m_wantB));
        // Each 16-bit result to one byte, so that the mask has one bit per position.
        return unsigned(_mm_movemask_epi8(_mm_packs_epi16(hit, _mm_setzero_si128())));
    }

private:
    __m128i m_maskA, m_maskB, m_wantA, m_wantB;
};
#endif

}  // namespace

// Calls found(i) for each start position i in [from, to] where both anchor characters agree
// (ascending), until it returns true; returns whether one did.
template <typename Unit, typename Found>
bool LikePattern::forEachAnchorHit(const Unit* h, size_t from, size_t to, Found&& found) const {
    const size_t offA = size_t(m_anchorA), offB = size_t(m_anchorB);
    size_t i = from;
#if defined(__SSE2__)
    const AnchorLanes<Unit> lanes(m_anchorAChars[0], m_anchorBChars[0]);
    for (; i + AnchorLanes<Unit>::width <= to + 1; i += AnchorLanes<Unit>::width) {
        for (unsigned mask = lanes.hits(h + i + offA, h + i + offB); mask; mask &= mask - 1) {
            if (found(i + size_t(__builtin_ctz(mask)))) return true;
        }
    }
#endif
    for (; i <= to; ++i) {
        const Unit a = h[i + offA], b = h[i + offB];
        if ((a == m_anchorAChars[0] || a == m_anchorAChars[1]) && (b == m_anchorBChars[0] || b == m_anchorBChars[1]) &&
            found(i))
            return true;
    }
    return false;
}

#if defined(__x86_64__) && defined(__GNUC__)
namespace {

// The long texts of one byte a character on a processor with AVX2: as the loop in
// containsEachText, 32 places a step. `holdsAt(text, mask, at)` says whether the literal
// starts at a place of `mask` (places from `at` on); the intrinsics stay in this function,
// which alone is compiled for AVX2.
template <typename HoldsAt, typename Hit>
__attribute__((target("avx2"))) void searchLongTextsAvx2(const uint8_t* chars, const uint32_t* ends, size_t count,
                                                         size_t begin0, size_t k, size_t offA, size_t offB, char16_t a,
                                                         char16_t b, HoldsAt&& holdsAt, Hit&& hit) {
    const __m256i maskA = _mm256_set1_epi8(char(caseBit(a))), wantA = _mm256_set1_epi8(char(a));
    const __m256i maskB = _mm256_set1_epi8(char(caseBit(b))), wantB = _mm256_set1_epi8(char(b));
    constexpr size_t W = 32;
    constexpr size_t Ahead = 16;  // texts whose first block is asked for ahead of time
    size_t begin = begin0;
    for (size_t r = 0; r < count; ++r) {
        const size_t end = ends[r];
        if (r + Ahead < count) _mm_prefetch(reinterpret_cast<const char*>(chars + ends[r + Ahead - 1]), _MM_HINT_T0);
        bool found = false;
        if (end - begin >= k) {
            const size_t places = end - begin - k + 1;
            const uint8_t* text = chars + begin;
            for (size_t i = 0; i < places && !found; i += W) {
                const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i + offA));
                const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i + offB));
                uint32_t mask = uint32_t(
                    _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(x, maskA), wantA),
                                                          _mm256_cmpeq_epi8(_mm256_or_si256(y, maskB), wantB))));
                if (places - i < W) mask &= (uint32_t(1) << (places - i)) - 1;  // places past the text's last
                if (mask != 0) found = holdsAt(text, mask, i);
            }
        }
        hit(r, found);
        begin = end;
    }
}

// The bit per place of a run of short texts of one byte a character (see containsEachText),
// 32 places a step: a word of 64 places in two compares where SSE2 takes four.
__attribute__((target("avx2"))) void anchorPlaceBitsAvx2(const uint8_t* run, size_t places, size_t offA, size_t offB,
                                                         char16_t a, char16_t b, uint64_t* bits) {
    const __m256i maskA = _mm256_set1_epi8(char(caseBit(a))), wantA = _mm256_set1_epi8(char(a));
    const __m256i maskB = _mm256_set1_epi8(char(caseBit(b))), wantB = _mm256_set1_epi8(char(b));
    const size_t words = (places + 63) / 64;
    for (size_t w = 0; w < words; ++w) {
        uint64_t word = 0;
        // A block is read only where a place of it is one, as the SSE2 loop does.
        for (size_t at = 0; at < 64 && w * 64 + at < places; at += 32) {
            const uint8_t* p = run + w * 64 + at;
            const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + offA));
            const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + offB));
            const __m256i hit = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(x, maskA), wantA),
                                                 _mm256_cmpeq_epi8(_mm256_or_si256(y, maskB), wantB));
            word |= uint64_t(uint32_t(_mm256_movemask_epi8(hit))) << at;
        }
        bits[w] = word;
    }
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

}  // namespace
#endif

// The literal anywhere in the text, letter case ignored. With anchors, a block of text
// positions is tested at once on the two anchor characters; the full comparison runs only
// where both agree. Without anchors (a literal of accented letters only), one by one.
template <typename Unit>
bool LikePattern::containsLiteral(const Unit* h, size_t n) const {
    const size_t k = size_t(m_literal.size());
    const char16_t* needle = literalData();
    if (n < k) return false;
    if (k == 1 && m_anchorA == 0) {
        // One ASCII character: a plain loop over a short text (names), the C library's
        // vectorised search once per letter case over a long one.
        const char16_t c0 = m_anchorAChars[0], c1 = m_anchorAChars[1];
        if (n < 48) {
            for (size_t i = 0; i < n; ++i) {
                if (h[i] == c0 || h[i] == c1) return true;
            }
            return false;
        }
        if constexpr (sizeof(Unit) == 1) {
            return std::memchr(h, c0, n) || (c1 != c0 && std::memchr(h, c1, n));
        } else {
            const QStringView text(h, qsizetype(n));
            return text.indexOf(QChar(c0)) >= 0 || (c1 != c0 && text.indexOf(QChar(c1)) >= 0);
        }
    }
    if (m_anchorA >= 0) return forEachAnchorHit(h, 0, n - k, [&](size_t i) { return equalsFolded(h + i, needle, k); });
    const char16_t first = needle[0];
    for (size_t i = 0; i + k <= n; ++i) {
        if (foldChar(h[i]) == first && equalsFolded(h + i, needle, k)) return true;
    }
    return false;
}

// Many short texts at once, in two passes over a run of whole texts: first a bit per place
// of the run where both anchor characters agree, 16 bytes or 8 units at a time; then each
// text looks at the bits of its own places (one unaligned 64-bit read for a text of up to
// 56 places) and compares the literal in full only where one is set, and not even there
// when the anchors are the whole literal. Without anchors (a literal of accented letters
// only), one text after the other.
template <typename Unit, typename Hit>
void LikePattern::containsEachText(const Unit* chars, const uint32_t* ends, size_t count, size_t begin0,
                                   Hit&& hit) const {
    const size_t k = size_t(m_literal.size());
    const char16_t* needle = literalData();
    auto textBegin = [&](size_t r) { return r == 0 ? begin0 : size_t(ends[r - 1]); };
    if (m_anchorA < 0 || k == 0) {
        for (size_t r = 0; r < count; ++r) hit(r, containsLiteral(chars + textBegin(r), ends[r] - textBegin(r)));
        return;
    }
    const bool anchorsAreAll = k == 1 || (k == 2 && m_anchorA != m_anchorB);
    const size_t offA = size_t(m_anchorA), offB = size_t(m_anchorB);
#if defined(__SSE2__)
    // Long texts (descriptions): each text on its own, a block of places at a time, up to
    // its first hit. A common literal is found within the first blocks of most texts, so
    // most of their characters are never read; a rare one reads each text once, as the
    // run below does.
    if (count > 0 && ends[count - 1] - begin0 >= LongTextUnits * count) {
#if defined(__x86_64__) && defined(__GNUC__)
        if constexpr (sizeof(Unit) == 1) {
            if (hasAvx2()) {
                auto holdsAt = [&](const uint8_t* text, uint32_t mask, size_t at) {
                    if (anchorsAreAll) return true;
                    for (; mask; mask &= mask - 1)
                        if (equalsFolded(text + at + size_t(__builtin_ctz(mask)), needle, k)) return true;
                    return false;
                };
                searchLongTextsAvx2(chars, ends, count, begin0, k, offA, offB, m_anchorAChars[0], m_anchorBChars[0],
                                    holdsAt, hit);
                return;
            }
        }
#endif
        const AnchorLanes<Unit> lanes(m_anchorAChars[0], m_anchorBChars[0]);
        constexpr size_t W = AnchorLanes<Unit>::width;
        size_t b = begin0;
        constexpr size_t Ahead = 16;  // texts whose first block is asked for ahead of time
        for (size_t r = 0; r < count; ++r) {
            const size_t e = ends[r];
            // The first blocks of the texts are far apart: asked for ahead, their reads
            // overlap instead of waiting for memory one after the other.
            if (r + Ahead < count)
                _mm_prefetch(reinterpret_cast<const char*>(chars + ends[r + Ahead - 1]), _MM_HINT_T0);
            bool found = false;
            if (e - b >= k) {
                const size_t places = e - b - k + 1;
                const Unit* text = chars + b;
                // Whether the literal starts at a place of `mask` (places from `at` on).
                auto holdsAt = [&](unsigned mask, size_t at) {
                    if (anchorsAreAll) return mask != 0;
                    for (; mask; mask &= mask - 1)
                        if (equalsFolded(text + at + size_t(__builtin_ctz(mask)), needle, k)) return true;
                    return false;
                };
                // Two whole blocks a step, tested together: a rare literal's anchors rarely
                // agree, so most steps take one branch.
                size_t i = 0;
                for (; i + 2 * W <= places && !found; i += 2 * W) {
                    const unsigned first = lanes.hits(text + i + offA, text + i + offB);
                    const unsigned second = lanes.hits(text + i + W + offA, text + i + W + offB);
                    if ((first | second) != 0) found = holdsAt(first, i) || holdsAt(second, i + W);
                }
                for (; i < places && !found; i += W) {
                    unsigned mask = lanes.hits(text + i + offA, text + i + offB);
                    if (places - i < W) mask &= (1u << (places - i)) - 1;  // places past the text's last
                    found = holdsAt(mask, i);
                }
            }
            hit(r, found);
            b = e;
        }
        return;
    }
#endif
    constexpr size_t RunChars = 32768;  // the run's bits stay in the first-level cache
    std::vector<uint64_t> bits;
    for (size_t first = 0; first < count;) {
        const size_t runBegin = textBegin(first);
        // The texts that end within RunChars of the run's begin, at least one (the ends
        // ascend).
        const size_t end = size_t(std::upper_bound(ends + first + 1, ends + count, runBegin + RunChars) - ends);
        const size_t length = ends[end - 1] - runBegin;
        // The places where the literal can start; one word more, which a text's 64-bit
        // read may reach into.
        const size_t places = length >= k ? length - k + 1 : 0;
        const size_t words = (places + 63) / 64;
        bits.resize(std::max(bits.size(), words + 1));
        const Unit* run = chars + runBegin;
#if defined(__SSE2__)
        const AnchorLanes<Unit> lanes(m_anchorAChars[0], m_anchorBChars[0]);
        constexpr size_t W = AnchorLanes<Unit>::width;
        // A block that starts at a place reads less than W + k units from it, so less than W
        // units past the run's end, which the column allows; the places past the last are
        // never looked at. One anchor (a single letter) is read once a block.
        auto placeBits = [&](auto oneAnchor) {
            for (size_t w = 0; w < words; ++w) {
                uint64_t word = 0;
                for (size_t at = 0; at < 64 && w * 64 + at < places; at += W) {
                    const Unit* p = run + w * 64 + at;
                    word |= uint64_t(lanes.hits(p + offA, oneAnchor ? p + offA : p + offB)) << at;
                }
                bits[w] = word;
            }
        };
        // Texts of one byte a character, 32 places a step where the processor has AVX2.
        auto placedByAvx2 = [&] {
#if defined(__x86_64__) && defined(__GNUC__)
            if constexpr (sizeof(Unit) == 1) {
                if (hasAvx2()) {
                    anchorPlaceBitsAvx2(run, places, offA, offB, m_anchorAChars[0], m_anchorBChars[0], bits.data());
                    return true;
                }
            }
#endif
            return false;
        };
        if (!placedByAvx2()) {
            if (offA == offB)
                placeBits(std::true_type());
            else
                placeBits(std::false_type());
        }
#else
        std::fill(bits.begin(), bits.begin() + words, 0);
        for (size_t i = 0; i < places; ++i) {
            const Unit a = run[i + offA], b = run[i + offB];
            if ((a == m_anchorAChars[0] || a == m_anchorAChars[1]) &&
                (b == m_anchorBChars[0] || b == m_anchorBChars[1]))
                bits[i >> 6] |= uint64_t(1) << (i & 63);
        }
#endif
        bits[words] = 0;
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(bits.data());
        // Each text in turn, with the choice of anchorsAreAll made once for the run.
        auto eachText = [&](auto anchorsAreEverything) {
            constexpr bool all = decltype(anchorsAreEverything)::value;
            size_t b = textBegin(first) - runBegin;
            for (size_t r = first; r < end; ++r) {
                const size_t e = ends[r] - runBegin;
                bool found = false;
                if (e - b >= k) {
                    const size_t n = e - b - k + 1;  // places where the literal can start in this text
                    if (n <= 56) {
                        uint64_t word;
                        std::memcpy(&word, bytes + (b >> 3), sizeof word);
                        word = (word >> (b & 7)) & ((uint64_t(1) << n) - 1);
                        if constexpr (all)
                            found = word != 0;
                        else
                            for (; word && !found; word &= word - 1)
                                found = equalsFolded(run + b + size_t(__builtin_ctzll(word)), needle, k);
                    } else {
                        const size_t last = b + n - 1;
                        for (size_t w = b >> 6; w <= (last >> 6) && !found; ++w) {
                            uint64_t word = bits[w];
                            if (w == (b >> 6)) word &= ~uint64_t(0) << (b & 63);
                            if (w == (last >> 6) && (last & 63) != 63) word &= (uint64_t(1) << ((last & 63) + 1)) - 1;
                            if constexpr (all)
                                found = word != 0;
                            else
                                for (; word && !found; word &= word - 1)
                                    found = equalsFolded(run + w * 64 + size_t(__builtin_ctzll(word)), needle, k);
                        }
                    }
                }
                hit(r, found);
                b = e;
            }
        };
        if (anchorsAreAll)
            eachText(std::true_type());
        else
            eachText(std::false_type());
        first = end;
    }
}

void LikePattern::containsEach(QLatin1StringView chars, const uint32_t* ends, size_t count,
                               std::vector<int>* out) const {
    containsEachText(unitsOf(chars), ends, count, 0, [out](size_t r, bool yes) {
        if (yes) out->push_back(int(r));
    });
}

void LikePattern::containsEach(QStringView chars, const uint32_t* ends, size_t count, std::vector<int>* out) const {
    containsEachText(chars.utf16(), ends, count, 0, [out](size_t r, bool yes) {
        if (yes) out->push_back(int(r));
    });
}

void LikePattern::containsEach(QLatin1StringView chars, const uint32_t* ends, size_t count, uint64_t* bits) const {
    containsEachText(unitsOf(chars), ends, count, 0,
                     [bits](size_t r, bool yes) { bits[r >> 6] |= uint64_t(yes) << (r & 63); });
}

void LikePattern::containsEach(QStringView chars, const uint32_t* ends, size_t count, uint64_t* bits) const {
    containsEachText(chars.utf16(), ends, count, 0,
                     [bits](size_t r, bool yes) { bits[r >> 6] |= uint64_t(yes) << (r & 63); });
}

void LikePattern::containsEachOf(QLatin1StringView chars, const uint32_t* ends, size_t first, size_t count,
                                 uint64_t* bits) const {
    containsEachText(
        unitsOf(chars), ends + first, count, first == 0 ? 0 : size_t(ends[first - 1]),
        [bits, first](size_t r, bool yes) { bits[(first + r) >> 6] |= uint64_t(yes) << ((first + r) & 63); });
}

void LikePattern::containsEachOf(QStringView chars, const uint32_t* ends, size_t first, size_t count,
                                 uint64_t* bits) const {
    containsEachText(
        chars.utf16(), ends + first, count, first == 0 ? 0 : size_t(ends[first - 1]),
        [bits, first](size_t r, bool yes) { bits[(first + r) >> 6] |= uint64_t(yes) << ((first + r) & 63); });
}

bool LikePattern::isNarrowingOf(const LikePattern& wider) const {
    if (wider.m_kind == Kind::AnyText) return true;
    if (m_source == wider.m_source) return true;
    if (wider.m_kind == Kind::Contains) {
        switch (m_kind) {
        case Kind::Exact:
        case Kind::Prefix:
        case Kind::Suffix:
        case Kind::Contains: return m_literal.contains(wider.m_literal);
        default: return false;
        }
    }
    if (wider.m_kind == Kind::Prefix && (m_kind == Kind::Prefix || m_kind == Kind::Exact))
        return m_literal.startsWith(wider.m_literal);
    return false;
}

}  // namespace catalog

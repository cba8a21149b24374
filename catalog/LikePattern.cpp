// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/LikePattern.h"

#include "catalog/CaseFold.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace catalog {

QString foldCase(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = foldChar(text[i].unicode());
    return folded;
}

std::optional<LikePattern> LikePattern::compile(QStringView pattern, QString* error)
{
    LikePattern p;
    p.m_source = pattern.toString();
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = pattern[i].unicode();
        switch (c) {
        case u'*':
            if (p.m_tokens.empty() || p.m_tokens.back().type != Token::Star)
                p.m_tokens.push_back({Token::Star});
            break;
        case u'?':
            p.m_tokens.push_back({Token::AnyOne});
            break;
        case u'#':
            p.m_tokens.push_back({Token::Digit});
            break;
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
            if (body.isEmpty())
                break;  // "[]" matches the empty text: it adds nothing to the pattern
            const bool negated = body.front() == u'!' && body.size() > 1;
            if (negated)
                body = body.mid(1);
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
                                         .arg(body[k]).arg(body[k + 2]).arg(pattern);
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
        default:
            p.m_tokens.push_back({Token::Literal, foldChar(c)});
            break;
        }
    }
    p.classify();
    return p;
}

void LikePattern::classify()
{
    const size_t n = m_tokens.size();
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

bool LikePattern::matchesOne(const Token& t, char16_t c) const
{
    switch (t.type) {
    case Token::Literal:
        return t.ch == c;
    case Token::AnyOne:
        return true;
    case Token::Digit:
        return c >= u'0' && c <= u'9';
    case Token::Set:
        return m_sets[size_t(t.set)].contains(c);
    case Token::Star:
        break;
    }
    return false;
}

// Greedy matching with one back-tracking point: each token but the star takes exactly one
// character, so returning to the last star is enough (never recursive).
template <typename Unit>
bool LikePattern::matchesGeneral(const Unit* text, size_t n) const
{
    const size_t m = m_tokens.size();
    size_t t = 0, p = 0;
    size_t starP = SIZE_MAX, starT = 0;
    while (t < n) {
        if (p < m && m_tokens[p].type == Token::Star) {
            starP = p++;
            starT = t;
        } else if (p < m && matchesOne(m_tokens[p], foldChar(text[t]))) {
            ++p;
            ++t;
        } else if (starP != SIZE_MAX) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < m && m_tokens[p].type == Token::Star)
        ++p;
    return p == m;
}

template <typename Unit>
bool LikePattern::matchesUnits(const Unit* text, size_t n) const
{
    const size_t k = size_t(m_literal.size());
    switch (m_kind) {
    case Kind::AnyText:
        return true;
    case Kind::Exact:
        return n == k && equalsFolded(text, literalData(), n);
    case Kind::Prefix:
        return n >= k && equalsFolded(text, literalData(), k);
    case Kind::Suffix:
        return n >= k && equalsFolded(text + (n - k), literalData(), k);
    case Kind::Contains:
        return containsLiteral(text, n);
    case Kind::General:
        break;
    }
    return matchesGeneral(text, n);
}

bool LikePattern::matches(QStringView text) const
{
    return matchesUnits(text.utf16(), size_t(text.size()));
}

bool LikePattern::matches(QLatin1StringView text) const
{
    return matchesUnits(unitsOf(text), size_t(text.size()));
}

namespace {

// An ASCII character other than k and s (which Unicode also folds from the Kelvin and the
// long-s signs) is matched by exactly itself and its other case.
bool isAnchor(char16_t folded)
{
    return folded < 0x80 && folded != u'k' && folded != u's';
}

}  // namespace

namespace {

// How often a character turns up in Dutch and English text, roughly (higher is more often):
// anchors on rare characters leave few places to compare in full.
int commonness(char16_t folded)
{
    constexpr char byFrequency[] = "zqjxkvbywgpfmucdlhrsnioate";  // rarest first
    if (folded == u' ')
        return 40;
    for (int i = 0; byFrequency[i]; ++i) {
        if (folded == char16_t(byFrequency[i]))
            return 10 + i;
    }
    return 12;  // digits and punctuation: rare in names and descriptions
}

}  // namespace

void LikePattern::chooseAnchors()
{
    // The two rarest anchor characters of the literal (one when it has one).
    m_anchorA = m_anchorB = -1;
    const qsizetype k = m_literal.size();
    for (qsizetype i = 0; i < k; ++i) {
        const char16_t c = m_literal[i].unicode();
        if (!isAnchor(c))
            continue;
        if (m_anchorA < 0 || commonness(c) < commonness(m_literal[m_anchorA].unicode())) {
            m_anchorB = m_anchorA;
            m_anchorA = int(i);
        } else if (m_anchorB < 0 || commonness(c) < commonness(m_literal[m_anchorB].unicode())) {
            m_anchorB = int(i);
        }
    }
    if (m_anchorA < 0)
        return;
    if (m_anchorB < 0)
        m_anchorB = m_anchorA;
    auto cases = [](char16_t c, char16_t* out) {
        out[0] = c;
        out[1] = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
    };
    cases(m_literal[m_anchorA].unicode(), m_anchorAChars);
    cases(m_literal[m_anchorB].unicode(), m_anchorBChars);
}

// The literal anywhere in the text, letter case ignored. With anchors, a block of text
// positions is tested at once on the two anchor characters (SSE2); the full comparison runs
// only where both agree. Without anchors (a literal of accented letters only), one by one.
template <typename Unit>
bool LikePattern::containsLiteral(const Unit* h, size_t n) const
{
    const size_t k = size_t(m_literal.size());
    const char16_t* needle = literalData();
    if (n < k)
        return false;
    if (k == 1 && m_anchorA == 0) {
        // One ASCII character: a plain loop over a short text (names), the C library's
        // vectorised search once per letter case over a long one.
        const char16_t c0 = m_anchorAChars[0], c1 = m_anchorAChars[1];
        if (n < 48) {
            for (size_t i = 0; i < n; ++i) {
                if (h[i] == c0 || h[i] == c1)
                    return true;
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
    const size_t last = n - k;  // the last start position
    size_t i = 0;
#if defined(__SSE2__)
    if (m_anchorA >= 0) {
        // An ASCII letter and its other case differ only in bit 0x20: setting that bit in
        // the text makes one comparison test both (and nothing else). Other anchors compare
        // as they are.
        auto caseBit = [](char16_t c) { return char16_t(c >= u'a' && c <= u'z' ? 0x20 : 0); };
        const size_t offA = size_t(m_anchorA), offB = size_t(m_anchorB);
        if constexpr (sizeof(Unit) == 1) {
            const __m128i maskA = _mm_set1_epi8(char(caseBit(m_anchorAChars[0])));
            const __m128i maskB = _mm_set1_epi8(char(caseBit(m_anchorBChars[0])));
            const __m128i wantA = _mm_set1_epi8(char(m_anchorAChars[0]));
            const __m128i wantB = _mm_set1_epi8(char(m_anchorBChars[0]));
            for (; i + 16 <= last + 1; i += 16) {
                const __m128i atA = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + offA));
                const __m128i atB = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + offB));
                const __m128i hitA = _mm_cmpeq_epi8(_mm_or_si128(atA, maskA), wantA);
                const __m128i hitB = _mm_cmpeq_epi8(_mm_or_si128(atB, maskB), wantB);
                for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(hitA, hitB))); mask; mask &= mask - 1) {
                    if (equalsFolded(h + i + size_t(__builtin_ctz(mask)), needle, k))
                        return true;
                }
            }
        } else {
            const __m128i maskA = _mm_set1_epi16(short(caseBit(m_anchorAChars[0])));
            const __m128i maskB = _mm_set1_epi16(short(caseBit(m_anchorBChars[0])));
            const __m128i wantA = _mm_set1_epi16(short(m_anchorAChars[0]));
            const __m128i wantB = _mm_set1_epi16(short(m_anchorBChars[0]));
            for (; i + 8 <= last + 1; i += 8) {
                const __m128i atA = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + offA));
                const __m128i atB = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + offB));
                const __m128i hitA = _mm_cmpeq_epi16(_mm_or_si128(atA, maskA), wantA);
                const __m128i hitB = _mm_cmpeq_epi16(_mm_or_si128(atB, maskB), wantB);
                unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(hitA, hitB)));
                while (mask) {
                    const int bit = __builtin_ctz(mask);  // two bits per character
                    if (equalsFolded(h + i + size_t(bit / 2), needle, k))
                        return true;
                    mask &= ~(3u << bit);
                }
            }
        }
    }
#endif
    if (m_anchorA >= 0) {
        const Unit* atA = h + m_anchorA;
        for (; i <= last; ++i) {
            if ((atA[i] == m_anchorAChars[0] || atA[i] == m_anchorAChars[1]) && equalsFolded(h + i, needle, k))
                return true;
        }
        return false;
    }
    const char16_t first = needle[0];
    for (; i <= last; ++i) {
        if (foldChar(h[i]) == first && equalsFolded(h + i, needle, k))
            return true;
    }
    return false;
}

bool LikePattern::isNarrowingOf(const LikePattern& wider) const
{
    if (wider.m_kind == Kind::AnyText)
        return true;
    if (m_source == wider.m_source)
        return true;
    if (wider.m_kind == Kind::Contains) {
        switch (m_kind) {
        case Kind::Exact:
        case Kind::Prefix:
        case Kind::Suffix:
        case Kind::Contains:
            return m_literal.contains(wider.m_literal);
        default:
            return false;
        }
    }
    if (wider.m_kind == Kind::Prefix && (m_kind == Kind::Prefix || m_kind == Kind::Exact))
        return m_literal.startsWith(wider.m_literal);
    return false;
}

}  // namespace catalog

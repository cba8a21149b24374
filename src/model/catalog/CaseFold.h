// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QLatin1StringView>
#include <QStringView>

#include <algorithm>
#include <cstdint>

namespace catalog {

// The one case folding of the query engine, used on texts and patterns alike, one UTF-16
// unit at a time (so '?' still takes one character): every letter loses its case, accents
// stay. ASCII takes the short way; the rest asks Qt's Unicode tables.
inline char16_t foldChar(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return char16_t(QChar::toCaseFolded(char32_t(c)));
}

// The code units of a stored text: Latin-1 bytes or UTF-16 units (see TextColumn).
inline const uint8_t* unitsOf(QLatin1StringView text) { return reinterpret_cast<const uint8_t*>(text.data()); }
inline const char16_t* unitsOf(QStringView text) { return text.utf16(); }

// True when `text` folded equals `folded` (already folded), compared unit by unit.
template <typename Unit>
inline bool equalsFolded(const Unit* text, const char16_t* folded, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (foldChar(text[i]) != folded[i]) return false;
    }
    return true;
}

// Order of the folded texts (by UTF-16 unit): for lookups, not for display. Each side is a
// QStringView or a QLatin1StringView.
template <typename A, typename B>
inline int compareFolded(A a, B b) {
    const auto* ua = unitsOf(a);
    const auto* ub = unitsOf(b);
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t fa = foldChar(ua[i]), fb = foldChar(ub[i]);
        if (fa != fb) return fa < fb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace catalog

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/CollationRanks.h"

#include "model/catalog/TextColumnBuffer.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <type_traits>

namespace catalog {

namespace {

struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// As QCollator sets up ICU's collator for a locale, letter case ignored: canonical
// equivalents equal (normalization on), case and only case ignored (secondary strength),
// digits as characters, punctuation not ignored.
std::unique_ptr<UCollator, CollatorCloser> caseInsensitiveCollator(const QLocale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCollator, CollatorCloser> collator(ucol_open(locale.name().toLatin1().constData(), &status));
    ucol_setAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(collator.get(), UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    if (U_FAILURE(status) || !collator) throw std::runtime_error("no collator for the catalog's locale");
    return collator;
}

}  // namespace

std::vector<uint32_t> collationRanks(const TextColumn& column, const QLocale& locale) {
    const size_t n = column.size();
    std::vector<uint32_t> ranks(n, 0);  // NULL sorts before every text
    if (n == 0) return ranks;
    const auto collator = caseInsensitiveCollator(locale);

    // Every row's key back to back; keyEnd[row] is where it ends (a NULL's key is empty).
    TextColumnBuffer keys;
    std::vector<uint32_t> keyEnd(n);
    std::vector<UChar> text;
    std::vector<uint8_t> key(256);
    for (size_t row = 0; row < n; ++row) {
        if (!column.isNull(row)) {
            column.visit(row, [&](auto view) {  // in UTF-16, as ICU takes it
                text.resize(size_t(view.size()));
                if constexpr (std::is_same_v<decltype(view), QLatin1StringView>) {
                    for (qsizetype i = 0; i < view.size(); ++i) text[size_t(i)] = UChar(uchar(view.data()[i]));
                } else {
                    std::copy(view.utf16(), view.utf16() + view.size(), text.begin());
                }
            });
            int32_t size =
                ucol_getSortKey(collator.get(), text.data(), int32_t(text.size()), key.data(), int32_t(key.size()));
            if (size > int32_t(key.size())) {
                key.resize(size_t(size));
                size = ucol_getSortKey(collator.get(), text.data(), int32_t(text.size()), key.data(), size);
            }
            if (keys.size() + size_t(size) > UINT32_MAX) throw std::length_error("sort keys larger than 4 GB");
            std::memcpy(keys.extend(size_t(size)), key.data(), size_t(size));
        }
        keyEnd[row] = uint32_t(keys.size());
    }
    auto keyOf = [&](uint32_t row) {
        const uint32_t begin = row == 0 ? 0 : keyEnd[row - 1];
        return std::pair<const uint8_t*, uint32_t>(keys.data() + begin, keyEnd[row] - begin);
    };
    // ICU's keys compare byte by byte; a key that is the beginning of another sorts first.
    auto compare = [&](uint32_t a, uint32_t b) {
        const auto [ka, na] = keyOf(a);
        const auto [kb, nb] = keyOf(b);
        const int c = std::memcmp(ka, kb, std::min(na, nb));
        return c != 0 ? c : (na < nb ? -1 : na > nb ? 1 : 0);
    };

    std::vector<uint32_t> byKey;
    byKey.reserve(n);
    for (size_t row = 0; row < n; ++row)
        if (!column.isNull(row)) byKey.push_back(uint32_t(row));
    std::sort(byKey.begin(), byKey.end(), [&](uint32_t a, uint32_t b) { return compare(a, b) < 0; });
    uint32_t rank = 0;
    for (size_t i = 0; i < byKey.size(); ++i) {
        if (i == 0 || compare(byKey[i - 1], byKey[i]) != 0) ++rank;
        ranks[byKey[i]] = rank;
    }
    return ranks;
}

}  // namespace catalog

#pragma once

#include <QChar>

namespace catalog {

// The one case folding of the query engine, used on texts and patterns alike, one UTF-16
// unit at a time (so '?' still takes one character): every letter loses its case, accents
// stay. ASCII takes the short way; the rest asks Qt's Unicode tables.
inline char16_t foldChar(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return char16_t(QChar::toCaseFolded(char32_t(c)));
}

}  // namespace catalog

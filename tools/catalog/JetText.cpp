// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/catalog/JetText.h"

#include <array>

namespace catalogtool {

namespace {

// Code page 1252 at 0x80..0x9F; zero where the code page leaves a byte undefined.
// Every other byte is the Latin-1 character of the same number.
constexpr std::array<char16_t, 32> Cp1252High = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::optional<char> cp1252Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (size_t i = 0; i < Cp1252High.size(); ++i) {
        if (Cp1252High[i] != 0 && Cp1252High[i] == c) return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

void appendUcs2(QByteArray& out, char16_t c) {
    out.append(static_cast<char>(c & 0xFF));
    out.append(static_cast<char>(c >> 8));
}

}  // namespace

std::optional<QByteArray> encodeCp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const auto b = cp1252Byte(ch.unicode());
        if (!b) return std::nullopt;
        out.append(*b);
    }
    return out;
}

QByteArray encodeJet4Text(const QString& text, bool allowCompression) {
    QByteArray plain;
    plain.reserve(text.size() * 2);
    for (QChar ch : text) appendUcs2(plain, ch.unicode());
    if (!allowCompression) return plain;

    // A character whose low byte is zero cannot be written in either mode without
    // looking like a mode switch, so such a text stays uncompressed.
    QByteArray packed("\xFF\xFE", 2);
    bool oneByteMode = true;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if ((c & 0xFF) == 0) return plain;
        const bool fitsOneByte = c <= 0xFF;
        if (fitsOneByte != oneByteMode) {
            packed.append('\0');
            oneByteMode = fitsOneByte;
        }
        if (fitsOneByte)
            packed.append(static_cast<char>(c));
        else
            appendUcs2(packed, c);
    }
    return packed.size() < plain.size() ? packed : plain;
}

}  // namespace catalogtool

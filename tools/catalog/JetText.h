// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace catalogtool {

// Text as Jet 3 stores it: one byte per character in Windows code page 1252. Empty when
// a character has no place in that code page.
std::optional<QByteArray> encodeCp1252(const QString& text);

// Text as Jet 4 stores it: UCS-2 little endian, or, when `allowCompression` is set and it
// is shorter, the compressed form (0xFF 0xFE, then one byte per character whose high byte
// is zero, a zero byte switching to and from two-byte characters).
QByteArray encodeJet4Text(const QString& text, bool allowCompression);

}  // namespace catalogtool

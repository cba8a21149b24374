// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo/StoredZip.h"

#include <array>

namespace demo {

namespace {

// 1 June 1997, 12:00, in MS-DOS form.
constexpr quint16 DosDate = ((1997 - 1980) << 9) | (6 << 5) | 1;
// The hour sits in the bits from 11 up; minutes and seconds below it are zero.
constexpr quint16 DosTime = 12 << 11;

// Writes the low byte first, as ZIP requires, and drops anything above 16 bits.
void u16(QByteArray& b, quint32 v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}

void u32(QByteArray& b, quint32 v) {
    u16(b, v & 0xFFFF);
    u16(b, v >> 16);
}

// Entry n is the CRC remainder of the single byte n, worked out bit by bit with the reflected
// CRC-32 polynomial.
std::array<quint32, 256> crcTable() {
    std::array<quint32, 256> t{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}

}  // namespace

quint32 crc32(const QByteArray& data) {
    static const std::array<quint32, 256> table = crcTable();  // constant, not state
    // Starting with all ones and inverting at the end is part of the standard CRC-32; empty data
    // gives 0.
    quint32 c = 0xFFFFFFFFu;
    for (char ch : data) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void StoredZip::add(const QString& name, const QByteArray& data) {
    // The checksum is taken here, so bytes() can be called repeatedly without reading the data
    // again for it. Members keep the order of the calls.
    m_members.push_back({name.toLatin1(), data, crc32(data)});
}

// Builds the member records and the central directory side by side, then joins them. One member
// "a.txt" of 3 bytes takes 30 + 5 + 3 = 38 bytes, its directory entry 46 + 5 = 51 and the end
// record 22, 111 in all.
QByteArray StoredZip::bytes() const {
    QByteArray out;
    QByteArray directory;
    for (const Member& m : m_members) {
        // Must be read before the local header is written, because the directory entry points to
        // that header's first byte.
        const auto offset = static_cast<quint32>(out.size());
        // Both headers contain this run of fields in the same order. The size appears twice, as
        // packed and unpacked size, which are equal for stored data.
        auto common = [&](QByteArray& b) {
            u16(b, 10);  // version needed: 1.0, stored
            u16(b, 0);   // flags
            u16(b, 0);   // method: stored
            u16(b, DosTime);
            u16(b, DosDate);
            u32(b, m.crc);
            u32(b, static_cast<quint32>(m.data.size()));
            u32(b, static_cast<quint32>(m.data.size()));
            u16(b, static_cast<quint32>(m.name.size()));
            u16(b, 0);  // extra field
        };
        u32(out, 0x04034B50);
        common(out);
        out.append(m.name);
        out.append(m.data);

        u32(directory, 0x02014B50);
        u16(directory, 20);  // made by: MS-DOS, 2.0
        common(directory);
        u16(directory, 0);  // comment
        u16(directory, 0);  // disk
        u16(directory, 0);  // internal attributes
        u32(directory, 0);  // external attributes
        u32(directory, offset);
        directory.append(m.name);
    }
    const auto directoryOffset = static_cast<quint32>(out.size());
    out.append(directory);
    u32(out, 0x06054B50);
    u16(out, 0);
    u16(out, 0);
    // The entry count for this disk and for the whole archive, each a 16-bit field.
    u16(out, static_cast<quint32>(m_members.size()));
    u16(out, static_cast<quint32>(m_members.size()));
    u32(out, static_cast<quint32>(directory.size()));
    u32(out, directoryOffset);
    u16(out, 0);
    return out;
}

}  // namespace demo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A run of bytes of an Access file (a page, a row, a field, a memo header) that the loader
// reads only through its checked calls: every offset and length comes from the file, and a
// read that would leave the run is Damage, never a read past it.

#include <QString>

#include <cstdint>

namespace catalog::jet {

// A file that is not what the format says; `reason` completes "het bestand is beschadigd".
struct Damage {
    QString reason;
};

class Bytes {
public:
    // What a run is, for the message when a read would leave it.
    enum class Kind { Page, Row, Field, MemoHeader };

    Bytes() = default;
    Bytes(const unsigned char* data, int size, Kind kind, std::uint32_t pageNumber)
        : m_data(data), m_size(size < 0 ? 0 : size), m_kind(kind), m_page(pageNumber) {}

    int size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::uint32_t pageNumber() const { return m_page; }
    // The first byte, for a caller that hands the whole run on (a text to decode).
    const unsigned char* data() const { return m_data; }

    bool contains(qint64 at, qint64 size) const { return at >= 0 && size >= 0 && at + size <= m_size; }

    std::uint8_t u8(qint64 at) const {
        check(at, 1);
        return m_data[at];
    }
    std::uint16_t u16(qint64 at) const {
        check(at, 2);
        return std::uint16_t(m_data[at] | (m_data[at + 1] << 8));
    }
    std::uint32_t u32(qint64 at) const {
        check(at, 4);
        return std::uint32_t(m_data[at]) | (std::uint32_t(m_data[at + 1]) << 8) |
               (std::uint32_t(m_data[at + 2]) << 16) | (std::uint32_t(m_data[at + 3]) << 24);
    }
    // The bytes [at, at + size) of this run, as a run of the given kind.
    Bytes sub(qint64 at, qint64 size, Kind kind) const {
        check(at, size);
        return Bytes(m_data + at, int(size), kind, m_page);
    }
    Bytes from(qint64 at, Kind kind) const { return sub(at, m_size - at, kind); }

private:
    void check(qint64 at, qint64 size) const {
        if (!contains(at, size)) throw outside(at, size);
    }
    Damage outside(qint64 at, qint64 size) const;

    const unsigned char* m_data = nullptr;
    int m_size = 0;
    Kind m_kind = Kind::Page;
    std::uint32_t m_page = 0;
};

}  // namespace catalog::jet

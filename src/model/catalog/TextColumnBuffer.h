// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace catalog {

// The bytes of one text column: a private anonymous mapping. Reserving takes address space
// only (pages cost memory once written), growing past the reserve moves the pages instead
// of copying them (mremap), and shrinking gives the unused tail back in place. So a column
// filled row by row from a file is never copied and never holds twice its size.
class TextColumnBuffer {
public:
    // Bytes past the end that may always be read (not written): a vector search over the
    // last text can load whole blocks.
    static constexpr size_t ReadSlack = 32;

    TextColumnBuffer() = default;
    ~TextColumnBuffer();
    TextColumnBuffer(TextColumnBuffer&& other) noexcept;
    TextColumnBuffer& operator=(TextColumnBuffer&& other) noexcept;
    TextColumnBuffer(const TextColumnBuffer& other);
    TextColumnBuffer& operator=(const TextColumnBuffer& other);

    void reserve(size_t bytes);
    // Room for `bytes` more at the end (size() grows by `bytes`); returns where they go.
    uint8_t* extend(size_t bytes);
    void shrinkToFit();

    const uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }
    // Bytes of memory the column can occupy: its size rounded up to whole pages.
    size_t residentBytes() const;

private:
    void remap(size_t capacity);
    void release();

    uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;  // bytes mapped, a whole number of pages
};

}  // namespace catalog

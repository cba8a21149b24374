// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/OwnedFd.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace catalog {

// The bytes of one part of a text column (its characters, its row ends, its NULL bits):
// a mapping of their own. Reserving takes address space only (pages cost memory once
// written), growing past the reserve moves the pages instead of copying them (mremap), and
// shrinking gives the unused tail back in place. So a column filled row by row from a file
// is never copied and never holds twice its size.
//
// The memory is private to the process, or shared: a memfd, which the catalog reader
// fills and then seals (no one can change, shrink or grow it any more) and hands to the
// program, which maps the same pages read only. So the rows are written once, and held
// once.
class TextColumnBuffer {
public:
    // Bytes past the end that may always be read (not written): a vector search over the
    // last text can load whole blocks.
    static constexpr size_t ReadSlack = 32;

    TextColumnBuffer() = default;  // private memory
    // Empty, in memory that seal() hands to another process without a copy.
    static TextColumnBuffer shared();
    ~TextColumnBuffer();
    TextColumnBuffer(TextColumnBuffer&& other) noexcept;
    TextColumnBuffer& operator=(TextColumnBuffer&& other) noexcept;
    // A copy is private memory.
    TextColumnBuffer(const TextColumnBuffer& other);
    TextColumnBuffer& operator=(const TextColumnBuffer& other);

    // Empty, in the same kind of memory as this one (private or shared); never of a
    // sealed buffer, which does not change.
    TextColumnBuffer emptyLike() const;

    void reserve(size_t bytes);
    // Room for `bytes` more at the end (size() grows by `bytes`); returns where they go.
    uint8_t* extend(size_t bytes);
    void shrinkToFit();

    const uint8_t* data() const { return m_data; }
    // The bytes to change in place; never of a sealed buffer.
    uint8_t* writableData();
    size_t size() const { return m_size; }
    // Bytes of memory the column can occupy: its size rounded up to whole pages.
    size_t residentBytes() const;

    // The bytes for another process: a memfd of exactly size() bytes, sealed against
    // shrinking, growing and writing; the buffer is empty afterwards. Shared memory is
    // handed over as it is, private memory is copied into a memfd. An invalid descriptor
    // when the system refuses.
    OwnedFd seal();
    // Bytes another process sealed, mapped read only (a sealed buffer takes no more bytes):
    // nullopt unless `fd` is a memfd with every seal that seal() sets and exactly `size`
    // bytes long. Once that holds, nobody can change them, so what is checked of them
    // afterwards stays true.
    static std::optional<TextColumnBuffer> mapSealed(int fd, size_t size);

private:
    enum class Kind { Private, Shared, Sealed };
    explicit TextColumnBuffer(Kind kind) : m_kind(kind) {}
    void remap(size_t capacity);
    void release();

    uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;  // bytes mapped, a whole number of pages (shared: the memfd's size)
    Kind m_kind = Kind::Private;
    OwnedFd m_memfd;  // shared memory only
};

}  // namespace catalog

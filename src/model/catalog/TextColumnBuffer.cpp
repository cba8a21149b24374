// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/TextColumnBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace catalog {

namespace {

size_t pageSize() {
    static const size_t size = size_t(sysconf(_SC_PAGESIZE));
    return size;
}

size_t wholePages(size_t bytes) {
    const size_t p = pageSize();
    return (bytes + p - 1) / p * p;
}

}  // namespace

TextColumnBuffer::~TextColumnBuffer() { release(); }

TextColumnBuffer::TextColumnBuffer(TextColumnBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)) {}

TextColumnBuffer& TextColumnBuffer::operator=(TextColumnBuffer&& other) noexcept {
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

TextColumnBuffer::TextColumnBuffer(const TextColumnBuffer& other) {
    if (other.m_size > 0) std::memcpy(extend(other.m_size), other.m_data, other.m_size);
}

TextColumnBuffer& TextColumnBuffer::operator=(const TextColumnBuffer& other) {
    if (this != &other) *this = TextColumnBuffer(other);
    return *this;
}

void TextColumnBuffer::release() {
    if (m_data) munmap(m_data, m_capacity);
    m_data = nullptr;
    m_size = m_capacity = 0;
}

void TextColumnBuffer::remap(size_t capacity) {
    capacity = wholePages(std::max<size_t>(capacity, 1));
    if (capacity == m_capacity) return;
    void* p;
    if (!m_data)
        p = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    else
        p = mremap(m_data, m_capacity, capacity, MREMAP_MAYMOVE);
    if (p == MAP_FAILED) throw std::bad_alloc();
    m_data = static_cast<uint8_t*>(p);
    m_capacity = capacity;
}

void TextColumnBuffer::reserve(size_t bytes) {
    if (bytes + ReadSlack > m_capacity) remap(bytes + ReadSlack);
}

uint8_t* TextColumnBuffer::extend(size_t bytes) {
    if (m_size + bytes + ReadSlack > m_capacity)
        remap(std::max(m_size + bytes + ReadSlack, m_capacity * 2));  // pages move, nothing is copied
    uint8_t* at = m_data + m_size;
    m_size += bytes;
    return at;
}

void TextColumnBuffer::shrinkToFit() {
    if (!m_data) return;
    if (m_size == 0) {
        release();
        return;
    }
    remap(m_size + ReadSlack);
}

size_t TextColumnBuffer::residentBytes() const { return m_size == 0 ? 0 : wholePages(m_size); }

}  // namespace catalog

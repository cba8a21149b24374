// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/TextColumnBuffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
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

// Every change to the bytes is refused once these are set, by whoever holds the memfd.
constexpr int Seals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;

OwnedFd newMemfd() { return OwnedFd(::memfd_create("korvalis-catalog", MFD_CLOEXEC | MFD_ALLOW_SEALING)); }

bool resize(int fd, size_t bytes) {
    int r;
    while ((r = ::ftruncate(fd, off_t(bytes))) < 0 && errno == EINTR) {}
    return r == 0;
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

}  // namespace

TextColumnBuffer TextColumnBuffer::shared() { return TextColumnBuffer(Kind::Shared); }

TextColumnBuffer TextColumnBuffer::emptyLike() const {
    if (m_kind == Kind::Sealed) throw std::logic_error("a sealed catalog column cannot change");
    return TextColumnBuffer(m_kind);
}

TextColumnBuffer::~TextColumnBuffer() { release(); }

TextColumnBuffer::TextColumnBuffer(TextColumnBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)), m_kind(other.m_kind), m_memfd(std::move(other.m_memfd)) {}

TextColumnBuffer& TextColumnBuffer::operator=(TextColumnBuffer&& other) noexcept {
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_kind = other.m_kind;
        m_memfd = std::move(other.m_memfd);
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
    m_memfd.reset();
}

void TextColumnBuffer::remap(size_t capacity) {
    if (m_kind == Kind::Sealed) throw std::logic_error("a sealed catalog column cannot change");
    capacity = wholePages(std::max<size_t>(capacity, 1));
    if (capacity == m_capacity) return;
    void* p;
    if (m_kind == Kind::Private) {
        if (!m_data)
            p = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        else
            p = mremap(m_data, m_capacity, capacity, MREMAP_MAYMOVE);
    } else {
        // The memfd is as long as the mapping: a sparse file, whose pages cost memory once
        // written, like the private mapping's.
        if (!m_memfd.valid()) m_memfd = newMemfd();
        if (!m_memfd.valid()) throw std::bad_alloc();
        if (capacity > m_capacity && !resize(m_memfd.get(), capacity)) throw std::bad_alloc();
        if (!m_data)
            p = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_NORESERVE, m_memfd.get(), 0);
        else
            p = mremap(m_data, m_capacity, capacity, MREMAP_MAYMOVE);
        if (p != MAP_FAILED && capacity < m_capacity) resize(m_memfd.get(), capacity);
    }
    if (p == MAP_FAILED) throw std::bad_alloc();
    m_data = static_cast<uint8_t*>(p);
    m_capacity = capacity;
}

void TextColumnBuffer::reserve(size_t bytes) {
    if (bytes + ReadSlack > m_capacity) remap(bytes + ReadSlack);
}

uint8_t* TextColumnBuffer::writableData() {
    if (m_kind == Kind::Sealed) throw std::logic_error("a sealed catalog column cannot change");
    return m_data;
}

uint8_t* TextColumnBuffer::extend(size_t bytes) {
    if (m_kind == Kind::Sealed) throw std::logic_error("a sealed catalog column cannot change");
    if (m_size + bytes + ReadSlack > m_capacity)
        remap(std::max(m_size + bytes + ReadSlack, m_capacity * 2));  // pages move, nothing is copied
    uint8_t* at = m_data + m_size;
    m_size += bytes;
    return at;
}

void TextColumnBuffer::shrinkToFit() {
    if (!m_data || m_kind == Kind::Sealed) return;
    if (m_size == 0) {
        release();
        return;
    }
    remap(m_size + ReadSlack);
}

size_t TextColumnBuffer::residentBytes() const { return m_size == 0 ? 0 : wholePages(m_size); }

OwnedFd TextColumnBuffer::seal() {
    OwnedFd fd;
    if (m_kind == Kind::Shared && m_memfd.valid()) {
        // No writable mapping may be left for the write seal: the pages stay in the memfd.
        munmap(m_data, m_capacity);
        m_data = nullptr;
        fd = std::move(m_memfd);
        if (!resize(fd.get(), m_size)) fd.reset();
    } else {
        fd = newMemfd();
        if (fd.valid() && !writeAll(fd.get(), m_data, m_size)) fd.reset();
    }
    release();
    if (fd.valid() && ::fcntl(fd.get(), F_ADD_SEALS, Seals | F_SEAL_SEAL) != 0) fd.reset();
    return fd;
}

std::optional<TextColumnBuffer> TextColumnBuffer::mapSealed(int fd, size_t size) {
    // The seals first: once they hold, the size read next cannot change.
    const int seals = ::fcntl(fd, F_GET_SEALS);
    if (seals < 0 || (seals & Seals) != Seals) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 || uint64_t(info.st_size) != size)
        return std::nullopt;
    // The memfd's pages, then zeros for the read slack: address space of our own below the
    // mapped file, so that no read within size() + ReadSlack lies past the file's last page.
    TextColumnBuffer buffer(Kind::Sealed);
    buffer.m_capacity = wholePages(size + ReadSlack);
    void* base = mmap(nullptr, buffer.m_capacity, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED) return std::nullopt;
    buffer.m_data = static_cast<uint8_t*>(base);
    if (size > 0) {
        // MAP_POPULATE: the pages are the reader's, already there; mapping them all now, on
        // the loading thread, spares the first search a fault per page.
        void* file = mmap(base, wholePages(size), PROT_READ, MAP_SHARED | MAP_FIXED | MAP_POPULATE, fd, 0);
        if (file == MAP_FAILED) return std::nullopt;
    }
    buffer.m_size = size;
    return buffer;
}

}  // namespace catalog

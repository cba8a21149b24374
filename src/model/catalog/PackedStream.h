// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Raw buffers to and from a file descriptor (a socket or a pipe): how the answer of a
// process of our own comes back, with descriptors beside the bytes over a socket (the
// memory a catalog lies in, see TextColumnBuffer). Counts come first; the reader takes none
// larger than the stream may hold, and fills its buffers only as the bytes arrive.

#include "model/catalog/OwnedFd.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <sys/types.h>
#include <vector>

namespace catalog {

class PackedWriter {
public:
    explicit PackedWriter(int fd) : m_fd(fd) {}
    void bytes(const void* data, size_t size);
    void u64(uint64_t value) { bytes(&value, sizeof value); }
    template <class T>
    void array(const std::vector<T>& values) {
        u64(values.size());
        bytes(values.data(), values.size() * sizeof(T));
    }
    // Bytes with descriptors that go along with them (SCM_RIGHTS): the descriptors arrive
    // with the first of the bytes. A socket only.
    void bytesWithDescriptors(const void* data, size_t size, const std::vector<int>& descriptors);
    // False once a write failed; everything after it is dropped.
    bool ok() const { return m_ok; }

private:
    int m_fd;
    bool m_ok = true;
};

class PackedReader {
public:
    // limit: the most bytes the stream may hold (and the memory its descriptors may
    // bring); deadline: when a stream that is still open but sends nothing counts as stuck.
    PackedReader(int fd, uint64_t limit, std::chrono::steady_clock::time_point deadline)
        : m_fd(fd), m_limit(limit), m_left(limit), m_deadline(deadline) {}
    uint64_t limit() const { return m_limit; }
    bool bytes(void* data, size_t size);
    bool u64(uint64_t* value) { return bytes(value, sizeof *value); }
    // A count of things of `unit` bytes each, that the stream can still hold.
    bool count(uint64_t* n, size_t unit) { return u64(n) && *n <= m_left / unit; }
    // How much a growing buffer takes at a time: a count that lies costs no more memory
    // than the bytes that really follow it, plus this.
    static constexpr size_t Chunk = size_t(4) << 20;
    template <class T>
    bool array(std::vector<T>* values) {
        uint64_t n = 0;
        if (!count(&n, sizeof(T))) return false;
        values->clear();
        values->reserve(size_t(n));  // address space only, until it is filled
        while (values->size() < n) {
            const size_t at = values->size();
            const size_t more = size_t(std::min<uint64_t>(Chunk / sizeof(T), n - at));
            preparePages(values->data() + at, more * sizeof(T));
            values->resize(at + more);
            if (!bytes(values->data() + at, more * sizeof(T))) return false;
        }
        return true;
    }
    // Megabytes of a buffer fill faster when their pages are there before the bytes come,
    // made in one call instead of a page fault per 4 kB, in 2 MB pages where the system
    // has them (a third off the receiving side's time for the 50,000-row fixture). Only
    // hints; a part of the buffer at a time, just before its bytes.
    static void preparePages(void* data, size_t size);
    // True when the stream ends here (the writer closed it, nothing more follows).
    bool atEnd();
    bool timedOut() const { return m_timedOut; }
    // The descriptors that came with the bytes read so far, in their order; each is given
    // once. At most MaxDescriptors are kept: the rest are closed, and descriptorsLost().
    static constexpr size_t MaxDescriptors = 64;
    std::vector<OwnedFd> takeDescriptors() { return std::move(m_descriptors); }
    bool descriptorsLost() const { return m_descriptorsLost; }
    // While waiting for data: once `fd` is readable (the writing process has ended),
    // `then` runs, once.
    void endWhenReadable(int fd, std::function<void()> then) {
        m_watched = fd;
        m_then = std::move(then);
    }

private:
    bool waitForData();
    ssize_t receive(void* data, size_t size);
    int m_watched = -1;
    std::function<void()> m_then;

    int m_fd;
    bool m_socket = true;  // until a receive says otherwise
    std::vector<OwnedFd> m_descriptors;
    bool m_descriptorsLost = false;
    uint64_t m_limit;
    uint64_t m_left;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_timedOut = false;
};

}  // namespace catalog

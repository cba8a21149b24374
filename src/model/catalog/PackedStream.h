// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Raw buffers to and from a file descriptor (a pipe): how a catalog read in another
// process comes back, in the form it has in memory. The writer puts each buffer out in
// one write; the reader reads it straight into its place, while the writer still writes.
// Counts come first; the reader takes none larger than the stream may hold, and fills its
// buffers only as the bytes arrive.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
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
    // As array, but a pipe takes the buffer's pages by reference (vmsplice) instead of a
    // copy: the buffer must stay as it is until the writing process ends.
    template <class T>
    void lentArray(const std::vector<T>& values) {
        u64(values.size());
        lend(values.data(), values.size() * sizeof(T));
    }
    // Bytes a pipe takes by reference (vmsplice); they must stay as they are until the
    // writing process ends.
    void lend(const void* data, size_t size);
    // False once a write failed; everything after it is dropped.
    bool ok() const { return m_ok; }

private:
    int m_fd;
    bool m_ok = true;
};

class PackedReader {
public:
    // limit: the most bytes the stream may hold; deadline: when a stream that is still
    // open but sends nothing counts as stuck.
    PackedReader(int fd, uint64_t limit, std::chrono::steady_clock::time_point deadline)
        : m_fd(fd), m_left(limit), m_deadline(deadline) {}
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
    // While waiting for data: once `fd` is readable (the writing process has ended),
    // `then` runs, once.
    void endWhenReadable(int fd, std::function<void()> then) {
        m_watched = fd;
        m_then = std::move(then);
    }

private:
    bool waitForData();
    int m_watched = -1;
    std::function<void()> m_then;

    int m_fd;
    uint64_t m_left;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_timedOut = false;
};

}  // namespace catalog

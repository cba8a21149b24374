// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/PackedStream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <poll.h>
#include <unistd.h>

namespace catalog {

void PackedWriter::bytes(const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (m_ok && size > 0) {
        const ssize_t n = ::write(m_fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_ok = false;
            break;
        }
        p += n;
        size -= size_t(n);
    }
}

void PackedWriter::lend(const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (m_ok && size > 0) {
        iovec part{const_cast<char*>(p), size};
        const ssize_t n = ::vmsplice(m_fd, &part, 1, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EINVAL || errno == EBADF)) {
            bytes(p, size);  // not a pipe: copy
            return;
        }
        if (n <= 0) {
            m_ok = false;
            break;
        }
        p += n;
        size -= size_t(n);
    }
}

void PackedReader::preparePages(void* data, size_t size) {
    if (size < (size_t(256) << 10)) return;
    constexpr uintptr_t Large = uintptr_t(2) << 20;
    const uintptr_t largeBegin = (reinterpret_cast<uintptr_t>(data) + Large - 1) & ~(Large - 1);
    const uintptr_t largeEnd = (reinterpret_cast<uintptr_t>(data) + size) & ~(Large - 1);
    if (largeEnd > largeBegin) ::madvise(reinterpret_cast<void*>(largeBegin), largeEnd - largeBegin, MADV_HUGEPAGE);
    constexpr uintptr_t Page = 4096;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + Page - 1) & ~(Page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(Page - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

bool PackedReader::waitForData() {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            m_timedOut = true;
            return false;
        }
        pollfd ready[2] = {{m_fd, POLLIN, 0}, {m_watched, POLLIN, 0}};
        const int n = ::poll(ready, m_watched >= 0 ? 2 : 1, int(std::min<long long>(left.count(), 60'000)) + 1);
        if (n < 0 && errno != EINTR) return false;
        if (n > 0 && m_watched >= 0 && ready[1].revents != 0) {
            m_watched = -1;
            if (m_then) m_then();
        }
        if (n > 0 && ready[0].revents != 0) return true;
    }
}

bool PackedReader::bytes(void* data, size_t size) {
    if (size > m_left) return false;
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        if (!waitForData()) return false;
        const ssize_t n = ::read(m_fd, p, size);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
        m_left -= uint64_t(n);
    }
    return true;
}

bool PackedReader::atEnd() {
    char more = 0;
    for (;;) {
        if (!waitForData()) return false;
        const ssize_t n = ::read(m_fd, &more, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return n == 0;
    }
}

}  // namespace catalog

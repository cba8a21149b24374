// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/PackedStream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <poll.h>
#include <unistd.h>

namespace catalog {

// Moves raw bytes through a descriptor and, over a socket, lets open descriptors travel beside
// them. The writer loops until everything is written and latches its first failure, so a caller
// can issue a series of writes and check ok() once at the end. On the reading side bytes() and
// atEnd() both alternate waitForData(), which keeps the deadline, with receive(), which takes what
// has come and gathers arriving descriptors in m_descriptors until they are taken.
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

void PackedWriter::bytesWithDescriptors(const void* data, size_t size, const std::vector<int>& descriptors) {
    if (!m_ok) return;
    // Descriptors need at least one byte to travel with, and the reader has control room for
    // MaxDescriptors; other calls fail the writer before anything is sent.
    if (size == 0 || descriptors.empty() || descriptors.size() > PackedReader::MaxDescriptors) {
        m_ok = false;
        return;
    }
    std::vector<char> control(CMSG_SPACE(sizeof(int) * descriptors.size()), 0);
    iovec part{const_cast<void*>(data), size};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control.data();
    message.msg_controllen = control.size();
    cmsghdr* rights = CMSG_FIRSTHDR(&message);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int) * descriptors.size());
    std::memcpy(CMSG_DATA(rights), descriptors.data(), sizeof(int) * descriptors.size());
    ssize_t n;
    while ((n = ::sendmsg(m_fd, &message, MSG_NOSIGNAL)) < 0 && errno == EINTR) {}
    if (n <= 0) {
        m_ok = false;
        return;
    }
    bytes(static_cast<const char*>(data) + n, size - size_t(n));  // the descriptors went with the first
}

void PackedReader::preparePages(void* data, size_t size) {
    if (size < (size_t(256) << 10)) return;
    constexpr uintptr_t Large = uintptr_t(2) << 20;
    // Rounds inwards to whole 2 MB pages: 3 MB starting at address 1 MB give 2 MB to 4 MB, one
    // large page. The advice must precede the populating below, which brings the pages in.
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
        // The remaining time was cut to whole milliseconds, so one is added: with 5.7 ms left poll
        // waits up to 6, and the next pass finds the deadline over. The cap of about a minute per
        // wait keeps the value within an int.
        const int n = ::poll(ready, m_watched >= 0 ? 2 : 1, int(std::min<long long>(left.count(), 60'000)) + 1);
        if (n < 0 && errno != EINTR) return false;
        if (n > 0 && m_watched >= 0 && ready[1].revents != 0) {
            // Cleared before the call, since a descriptor that stays readable would wake every
            // later poll and run the callback again.
            m_watched = -1;
            if (m_then) m_then();
        }
        if (n > 0 && ready[0].revents != 0) return true;
    }
}

ssize_t PackedReader::receive(void* data, size_t size) {
    if (m_socket) {
        iovec part{data, size};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * MaxDescriptors)];
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(m_fd, &message, MSG_CMSG_CLOEXEC | MSG_DONTWAIT);
        // A pipe ends up here on its first receive; nothing was consumed, so read() takes over
        // from then on.
        if (n < 0 && errno == ENOTSOCK) {
            m_socket = false;
            return receive(data, size);
        }
        // What did not fit the room for descriptors the kernel has closed.
        if (message.msg_flags & MSG_CTRUNC) m_descriptorsLost = true;
        for (cmsghdr* c = n < 0 ? nullptr : CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
            const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (size_t i = 0; i < count; ++i) {
                int fd = -1;
                std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
                OwnedFd owned(fd);
                if (m_descriptors.size() < MaxDescriptors)
                    m_descriptors.push_back(std::move(owned));
                else
                    m_descriptorsLost = true;
            }
        }
        return n;
    }
    return ::read(m_fd, data, size);
}

// Succeeds only with all of size delivered, so an early end of the stream fails. A request above
// what is left of the limit is refused before reading; a later failure leaves data partly filled.
bool PackedReader::bytes(void* data, size_t size) {
    if (size > m_left) return false;
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        if (!waitForData()) return false;
        const ssize_t n = receive(p, size);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
        m_left -= uint64_t(n);
    }
    return true;
}

// Has to read to find out, so a byte that is there is lost: call it after the last read. A timeout
// or an error gives false too.
bool PackedReader::atEnd() {
    char more = 0;
    for (;;) {
        if (!waitForData()) return false;
        const ssize_t n = receive(&more, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return n == 0;
    }
}

}  // namespace catalog

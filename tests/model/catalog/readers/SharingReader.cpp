// SPDX-License-Identifier: GPL-3.0-or-later
// A catalog reader that answers with two rows in memfds, as the real one does, written
// here by hand, and lies about them as $KORVALIS_FAKE_SHARING says (see lies below;
// "sound" tells the truth). Every field of both rows holds "a" and "bc".

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int AnswerFd = 3;
constexpr int Fields = 9;
constexpr uint64_t Rows = 2;

int memfdWith(const void* data, size_t size, size_t length) {
    const int fd = ::memfd_create("fake-catalog", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0 || ::ftruncate(fd, off_t(length)) != 0) std::exit(10);
    if (size > 0 && ::pwrite(fd, data, size, 0) != ssize_t(size)) std::exit(11);
    return fd;
}

void seal(int fd, int seals) {
    if (seals != 0 && ::fcntl(fd, F_ADD_SEALS, seals) != 0) std::exit(12);
}

constexpr int AllSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;

}  // namespace

int main() {
    const char* how = std::getenv("KORVALIS_FAKE_SHARING");
    const std::string lie = how ? how : "sound";

    const char chars[] = "abc";
    uint32_t ends[Rows] = {1, 3};
    uint64_t nulls = 0;
    uint64_t charBytes = 3, charsLength = 3;
    int charSeals = AllSeals;
    if (lie == "end past the characters") ends[1] = 5000;
    if (lie == "ends that fall") ends[0] = 5000;
    if (lie == "a NULL bit past the last row") nulls = uint64_t(1) << 40;
    if (lie == "more characters than the memfd has") {
        charBytes = 3000;
        ends[1] = 3000;
    }
    if (lie == "a memfd larger than it says") charsLength = 8192;
    if (lie == "unsealed") charSeals = 0;
    if (lie == "not sealed against writing") charSeals = F_SEAL_SHRINK | F_SEAL_GROW;
    if (lie == "not sealed against shrinking") charSeals = F_SEAL_GROW | F_SEAL_WRITE;
    if (lie == "sealed against later writes only") charSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_FUTURE_WRITE;

    std::vector<int> fds;
    int charsOfFirst = -1, endsOfFirst = -1;
    for (int f = 0; f < Fields; ++f) {
        const int c = memfdWith(chars, 3, charsLength);
        const int e = memfdWith(ends, sizeof ends, sizeof ends);
        const int n = memfdWith(&nulls, sizeof nulls, sizeof nulls);
        if (f == 0) {
            charsOfFirst = c;
            endsOfFirst = e;
        }
        seal(c, f == 0 ? charSeals : AllSeals);
        seal(e, AllSeals);
        seal(n, AllSeals);
        fds.insert(fds.end(), {c, e, n});
    }
    // A writable mapping of the first row ends, kept past the sending: only the write seal
    // refuses it, and with a seal against later writes only, it still writes.
    uint32_t* liveEnds = nullptr;
    if (lie == "sealed against later writes only") {
        ::close(endsOfFirst);
        const int e = memfdWith(ends, sizeof ends, sizeof ends);
        void* p = ::mmap(nullptr, sizeof ends, PROT_READ | PROT_WRITE, MAP_SHARED, e, 0);
        if (p == MAP_FAILED) return 13;
        liveEnds = static_cast<uint32_t*>(p);
        seal(e, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_FUTURE_WRITE);
        fds[1] = e;
    }
    if (lie == "a pipe for the characters") {
        int p[2];
        if (::pipe(p) != 0) return 14;
        fds[0] = p[0];
    }
    if (lie == "one descriptor too few") fds.pop_back();
    if (lie == "one descriptor too many") fds.push_back(fds.back());

    std::vector<uint64_t> shape{1, Rows};
    for (int f = 0; f < Fields; ++f) shape.insert(shape.end(), {1, charBytes});
    std::vector<char> answer{'K', 'o', 'r', 'v', 'C', 'a', 't', '2'};
    answer.resize(answer.size() + shape.size() * sizeof(uint64_t));
    std::memcpy(answer.data() + 8, shape.data(), shape.size() * sizeof(uint64_t));

    std::vector<char> control(CMSG_SPACE(sizeof(int) * fds.size()), 0);
    iovec part{answer.data(), answer.size()};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control.data();
    message.msg_controllen = control.size();
    cmsghdr* rights = CMSG_FIRSTHDR(&message);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int) * fds.size());
    std::memcpy(CMSG_DATA(rights), fds.data(), sizeof(int) * fds.size());
    if (::sendmsg(AnswerFd, &message, 0) != ssize_t(answer.size())) return 15;

    // What is changed once the program has its copy, while the answer is still open.
    if (lie == "not sealed against shrinking" || lie == "sealed against later writes only" ||
        lie == "not sealed against writing") {
        ::usleep(300'000);
        if (lie == "not sealed against shrinking" && ::ftruncate(charsOfFirst, 0) != 0) return 16;
        if (lie == "not sealed against writing" && ::pwrite(charsOfFirst, "\xff\xff\xff", 3, 0) != 3) return 17;
        if (liveEnds) liveEnds[1] = 1u << 30;
    }
    ::close(AnswerFd);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the programs the menus start (ZIP program, viewer, browser): it appends
// the arguments it was given to the file named by KORVALIS_RECORD and ends. One call
// writes one block: "call" , one "arg <text>" line per argument, "end". An argument that
// names a regular file this program can read is followed by "bytes <hex>", its contents
// (up to 1 MiB) as the program found them when it ran: a test sees that the started
// program got a real file, not only a path.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

constexpr size_t MaxRecordedBytes = size_t(1) << 20;

// "bytes <hex>\n" for a readable regular file, "" for anything else.
std::string bytesLine(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    std::string content;
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char buffer[65536];
    while (regular && content.size() < MaxRecordedBytes) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) regular = false;
        if (got <= 0) break;
        content.append(buffer, size_t(got));
    }
    ::close(fd);
    if (!regular) return {};
    static const char digits[] = "0123456789abcdef";
    std::string line = "bytes ";
    for (const unsigned char c : content) {
        line += digits[c >> 4];
        line += digits[c & 15];
    }
    return line + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    const char* file = std::getenv("KORVALIS_RECORD");
    if (!file || !*file) return 2;
    std::string block = "call\n";
    for (int i = 1; i < argc; ++i) block += std::string("arg ") + argv[i] + "\n" + bytesLine(argv[i]);
    block += "end\n";
    const int fd = ::open(file, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return 3;
    // One write with O_APPEND: blocks of programs started together do not interleave.
    const bool ok = ::write(fd, block.data(), block.size()) == ssize_t(block.size());
    ::close(fd);
    return ok ? 0 : 4;
}

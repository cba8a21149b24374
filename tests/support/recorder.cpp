// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the programs the menus start (ZIP program, viewer, browser): it appends
// the arguments it was given to the file named by KORVALIS_RECORD and ends. One call
// writes one block: "call" , one "arg <text>" line per argument, "end".
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* file = std::getenv("KORVALIS_RECORD");
    if (!file || !*file) return 2;
    std::string block = "call\n";
    for (int i = 1; i < argc; ++i) block += std::string("arg ") + argv[i] + "\n";
    block += "end\n";
    const int fd = ::open(file, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return 3;
    // One write with O_APPEND: blocks of programs started together do not interleave.
    const bool ok = ::write(fd, block.data(), block.size()) == ssize_t(block.size());
    ::close(fd);
    return ok ? 0 : 4;
}

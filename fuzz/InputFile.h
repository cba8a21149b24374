// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fuzz input as a file for code that opens files by their names (the catalog loader,
// the image reader), as it opens one on a disc: one file in memory for the whole run,
// rewritten for each input, made with `memoryName` at the first call; the path given is
// /proc/self/fd/N. Aborts when it cannot be written.

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace fuzzing {

inline const QString& inputAsFile(const char* memoryName, const uint8_t* data, size_t size) {
    static const int fd = ::memfd_create(memoryName, 0);
    static const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != ssize_t(size)) std::abort();
    return path;
}

}  // namespace fuzzing

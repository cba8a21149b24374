// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/MappedRange.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace catalog {

// Checks a byte range against the size of its file and maps the pages that cover it. Afterwards
// either error() holds a reason and there is no mapping, or data() points at the first byte of the
// range. The descriptor is closed on every path, since a mapping stays valid without it; the
// destructor releases the mapping.
MappedRange::MappedRange(const FileRange& range) {
    const int fd = ::open(QFile::encodeName(range.file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        m_error = errno == ENOENT ? QStringLiteral("het bestand bestaat niet")
                                  : QStringLiteral("het bestand kan niet worden geopend (%1)")
                                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        m_error = QStringLiteral("het is geen bestand");
        return;
    }
    const qint64 fileSize = qint64(info.st_size);
    const qint64 length = range.length < 0 ? fileSize - range.offset : range.length;
    // Comparing with what remains after the offset avoids offset + length, which could overflow.
    if (range.offset < 0 || range.offset > fileSize || length < 0 || length > fileSize - range.offset) {
        ::close(fd);
        m_error = QStringLiteral("de %1 bytes vanaf byte %2 liggen niet binnen \"%3\" (%4 bytes)")
                      .arg(length)
                      .arg(range.offset)
                      .arg(range.file)
                      .arg(fileSize);
        return;
    }
    m_size = length;
    // mmap refuses a length of zero, so an empty range keeps a null data() without an error.
    if (length > 0) {
        static const qint64 pageBytes = ::sysconf(_SC_PAGESIZE);
        // mmap needs a page-aligned offset. With 4096-byte pages, offset 10000 and length 500 give
        // start 8192, 2308 mapped bytes and data() 1808 bytes in.
        const qint64 start = range.offset - range.offset % pageBytes;
        m_mappedBytes = size_t(range.offset - start + length);
        m_mapping = ::mmap(nullptr, m_mappedBytes, PROT_READ, MAP_PRIVATE, fd, off_t(start));
        if (m_mapping == MAP_FAILED) {
            // MAP_FAILED is not null, so without this reset the destructor would try to unmap it.
            m_mapping = nullptr;
            m_size = 0;
            m_error = QStringLiteral("het bestand kan niet worden gelezen (%1)")
                          .arg(QString::fromLocal8Bit(std::strerror(errno)));
        } else {
            m_data = static_cast<const unsigned char*>(m_mapping) + (range.offset - start);
            ::madvise(m_mapping, m_mappedBytes, MADV_SEQUENTIAL);
        }
    }
    ::close(fd);
}

MappedRange::~MappedRange() {
    if (m_mapping) ::munmap(m_mapping, m_mappedBytes);
}

void MappedRange::letGo() const {
    if (m_mapping) ::madvise(m_mapping, m_mappedBytes, MADV_DONTNEED);
}

}  // namespace catalog

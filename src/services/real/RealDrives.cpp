// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/RealDrives.h"

#include "services/real/MountInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform {

namespace {

// The whole file from its start: /proc files report size 0, so read until the end.
QByteArray readFromStart(int fd) {
    QByteArray text;
    if (::lseek(fd, 0, SEEK_SET) < 0) return text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, n);
    }
    return text;
}

}  // namespace

RealDrives::RealDrives(QStringList configuredRoots, QString mountInfoFile) : m_mountInfoFile(std::move(mountInfoFile)) {
    for (const QString& root : configuredRoots)
        m_configured.append(QDir::cleanPath(QFileInfo(root).absoluteFilePath()));
}

RealDrives::~RealDrives() {
    if (m_fd >= 0) ::close(m_fd);
}

bool RealDrives::tableChanged() const {
    if (!m_read || !m_pollable) return true;
    // The kernel marks /proc/self/mountinfo with POLLPRI (and POLLERR) after every
    // mount or unmount, until it is read again.
    pollfd watch{m_fd, POLLPRI, 0};
    return ::poll(&watch, 1, 0) > 0 && (watch.revents & (POLLPRI | POLLERR));
}

QStringList RealDrives::cdRoots() const {
    if (!m_configured.isEmpty()) return m_configured;
    if (m_fd < 0) {
        m_fd = ::open(QFile::encodeName(m_mountInfoFile).constData(), O_RDONLY | O_CLOEXEC);
        // Not readable (no /proc): no optical drive can be told, so there is none.
        if (m_fd < 0) return {};
        m_pollable = m_mountInfoFile.startsWith(QLatin1String("/proc/"));
    }
    if (!tableChanged()) return m_roots;
    m_read = true;
    m_roots = m_drives.update(opticalMounts(readFromStart(m_fd)));
    return m_roots;
}

}  // namespace platform

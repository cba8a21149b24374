// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/RealDrives.h"

#include "services/DiscImages.h"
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

RealDrives::RealDrives(QStringList configuredRoots, QString mountInfoFile)
    : RealDrives(std::move(configuredRoots), std::move(mountInfoFile), cd::programImages()) {}

RealDrives::RealDrives(QStringList configuredRoots, QString mountInfoFile, cd::DiscImages& images)
    : m_images(&images), m_mountInfoFile(std::move(mountInfoFile)) {
    for (const QString& root : configuredRoots)
        m_configured.append(QDir::cleanPath(QFileInfo(root).absoluteFilePath()));
}

void RealDrives::checkConfiguredImages() const {
    // A folder is a folder; a file is a CD image, or was one while it is gone.
    for (const QString& root : m_configured)
        if (!QFileInfo(root).isDir()) m_images->check(root);
    for (const QString& image : m_inserted) m_images->check(image);
}

bool RealDrives::insertImage(const QString& image) {
    const QString path = QDir::cleanPath(QFileInfo(image).absoluteFilePath());
    if (!m_configured.isEmpty()) {
        for (QString& root : m_configured) {
            const QFileInfo info(root);
            const bool holdsADisc = info.isDir() || (info.isFile() && m_images->check(root));
            if (!holdsADisc) {
                root = path;
                m_images->check(path);
                return true;
            }
        }
        if (m_configured.size() >= 2) return false;
        m_configured.append(path);
        m_images->check(path);
        return true;
    }
    if (cdRoots().size() >= 2) return false;
    m_inserted.append(path);
    m_images->check(path);
    return true;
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
    if (!m_configured.isEmpty()) {
        checkConfiguredImages();
        return m_configured;
    }
    if (m_fd < 0) {
        m_fd = ::open(QFile::encodeName(m_mountInfoFile).constData(), O_RDONLY | O_CLOEXEC);
        // Not readable (no /proc): no optical drive can be told, so there is none.
        if (m_fd < 0) {
            checkConfiguredImages();
            return m_inserted;
        }
        m_pollable = m_mountInfoFile.startsWith(QLatin1String("/proc/"));
    }
    if (tableChanged()) {
        m_read = true;
        m_roots = m_drives.update(opticalMounts(readFromStart(m_fd)));
    }
    if (m_inserted.isEmpty()) return m_roots;
    checkConfiguredImages();
    return m_roots + m_inserted;
}

}  // namespace platform

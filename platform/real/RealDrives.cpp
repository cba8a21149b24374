// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/real/RealDrives.h"

#include "platform/real/MountInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

RealDrives::RealDrives(QStringList configuredRoots, QString mountInfoFile)
    : m_mountInfoFile(std::move(mountInfoFile)) {
    for (const QString& root : configuredRoots)
        m_configured.append(QDir::cleanPath(QFileInfo(root).absoluteFilePath()));
}

QStringList RealDrives::cdRoots() const {
    if (!m_configured.isEmpty()) return m_configured;
    QFile file(m_mountInfoFile);
    // Not readable (no /proc): no optical drive can be told, so there is none.
    if (!file.open(QIODevice::ReadOnly)) return {};
    // /proc files report size 0: read to the end rather than by size.
    return opticalMountPoints(file.readAll());
}

}  // namespace platform

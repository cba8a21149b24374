// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

namespace platform {

// The CD drive roots: the folders given with --cd when there are any, else the mount
// points of the optical drives, read afresh on every call (a disc may have been
// mounted since).
class RealDrives final : public DriveRoots {
public:
    explicit RealDrives(QStringList configuredRoots,
                        QString mountInfoFile = QStringLiteral("/proc/self/mountinfo"));
    QStringList cdRoots() const override;

private:
    QStringList m_configured;
    QString m_mountInfoFile;
};

}  // namespace platform

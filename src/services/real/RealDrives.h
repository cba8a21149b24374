// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"
#include "services/real/OpticalDrives.h"

namespace platform {

// The CD drive roots: the folders given with --cd when there are any (each keeps its
// place, also while it does not exist: a drive without its disc), else the CDs mounted
// now (see OpticalDrives). The
// mount table is read again only when the kernel says it changed (poll() on
// /proc/self/mountinfo), so asking on every CD check costs one system call.
class RealDrives final : public DriveRoots {
public:
    explicit RealDrives(QStringList configuredRoots, QString mountInfoFile = QStringLiteral("/proc/self/mountinfo"));
    ~RealDrives() override;
    RealDrives(const RealDrives&) = delete;
    RealDrives& operator=(const RealDrives&) = delete;

    QStringList cdRoots() const override;

private:
    // True when the mount table may differ from the one read last (and on the first call).
    bool tableChanged() const;

    QStringList m_configured;
    QString m_mountInfoFile;
    mutable int m_fd = -1;  // the open mount table, polled for changes
    mutable bool m_pollable = false;
    mutable bool m_read = false;
    mutable OpticalDrives m_drives;
    mutable QStringList m_roots;
};

}  // namespace platform

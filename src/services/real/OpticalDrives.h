// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/real/MountInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// The CD drives of one run, as Windows has them: a drive is a device, whether or not a
// disc is in it, and keeps its place for the whole run. First the optical drives
// (/dev/sr0, /dev/sr1, ...), then loop devices that hold a CD image, then FUSE mounts of
// CD images, each kind in the order it was first seen; a drive seen later comes after
// the drives known so far. A drive's root is wherever its disc is mounted now.
class OpticalDrives {
public:
    // The roots of the drives in drive order, after the machine's optical devices
    // (names such as "sr0") and the optical mounts of the mount table now. A drive with
    // no disc mounted has its device as its root ("/dev/sr0"): no file lies below a
    // device, so every lookup on it fails, as on an empty drive.
    QStringList update(const QStringList& opticalDevices, const QList<OpticalMount>& mounts);

private:
    struct Drive {
        OpticalMount::Kind kind;
        QString name;  // the device, or for a FUSE image its mount point
    };
    void add(OpticalMount::Kind kind, const QString& name);

    QList<Drive> m_drives;
};

}  // namespace platform

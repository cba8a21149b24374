// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/real/MountInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// The CD drives at one check: the CDs mounted now, discs in optical drives first, then CD
// images (on loop devices or through FUSE), each group in the order its mounts came. A
// drive is a mounted disc, not a device or a folder: when a disc is taken out or an image
// unmounted, the drives after it move up; a disc mounted again, wherever, comes after
// those of its group already there. CDs that came in the same look at the table are
// taken in device order (/dev/sr0 before /dev/sr1, /dev/loop2 before /dev/loop10), FUSE
// images in the table's order.
class OpticalDrives {
public:
    // The roots (mount points) of the drives in drive order, after the optical mounts of
    // the mount table now.
    QStringList update(const QList<OpticalMount>& mounts);

private:
    QList<OpticalMount> m_present;  // in the order they came
};

}  // namespace platform

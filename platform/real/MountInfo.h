// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>

namespace platform {

// Mount points of optical media in a /proc/self/mountinfo text, sorted and without
// repeats. A mount counts when its device has major number 11 (SCSI CD-ROM), its source
// is a /dev/sr* device, or its file system is iso9660 or udf; the last also catches
// ISO images mounted through a loop device.
QStringList opticalMountPoints(const QByteArray& mountInfoText);

// Undoes the octal escapes mountinfo writes for blanks, tabs, newlines and
// backslashes ("/media/CD\0401" -> "/media/CD 1"). Works on bytes: a mount point is a
// file name, decoded only once it is whole.
QByteArray unescapeMountField(const QByteArray& field);

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// A mounted CD: a disc in an optical drive, a CD image on a loop device, or a CD image
// mounted through FUSE.
struct OpticalMount {
    enum class Kind { Drive, Loop, Fuse };
    Kind kind = Kind::Drive;
    QString device;  // "/dev/sr0", "/dev/loop3"; a FUSE image has none: its mount point
    QString mountPoint;
    friend bool operator==(const OpticalMount&, const OpticalMount&) = default;
};

// The CDs mounted in a /proc/self/mountinfo text, in the table's order, each device once
// (at its first mount point). A disc in a drive: device major 11 (SCSI CD-ROM) or a
// /dev/sr* source, any file system. An image on a loop device: major 7 or /dev/loop*,
// with iso9660 or udf. A FUSE image: fuseiso, fuseiso9660 or archivemount. Other
// devices with a CD file system (a USB stick holding an ISO image) are no CD drive,
// as Windows does not count them as one either.
QList<OpticalMount> opticalMounts(const QByteArray& mountInfoText);

// Undoes the octal escapes mountinfo writes for blanks, tabs, newlines and
// backslashes ("/media/CD\0401" -> "/media/CD 1"). Works on bytes: a mount point is a
// file name, decoded only once it is whole.
QByteArray unescapeMountField(const QByteArray& field);

}  // namespace platform

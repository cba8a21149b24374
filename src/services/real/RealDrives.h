// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"
#include "services/real/OpticalDrives.h"

namespace cd {
class DiscImages;
}

namespace platform {

// The CD drive roots: the folders and CD images given on the command line when there are
// any (each keeps its place, also while it does not exist: a drive without its disc),
// else the CDs mounted now (see OpticalDrives). A given image is checked at every call:
// one moved away is a disc taken out, one replaced or changed is listed anew. The
// mount table is read again only when the kernel says it changed (poll() on
// /proc/self/mountinfo), so asking on every CD check costs one system call.
class RealDrives final : public DriveRoots {
public:
    explicit RealDrives(QStringList configuredRoots, QString mountInfoFile = QStringLiteral("/proc/self/mountinfo"));
    // The same with the images of `images` instead of the program's.
    RealDrives(QStringList configuredRoots, QString mountInfoFile, cd::DiscImages& images);
    ~RealDrives() override;
    RealDrives(const RealDrives&) = delete;
    RealDrives& operator=(const RealDrives&) = delete;

    QStringList cdRoots() const override;
    // Into the first given drive without its disc (a folder not there, an image gone or
    // damaged), else as a drive of its own while there are fewer than two; without given
    // drives, after the CDs mounted.
    bool insertImage(const QString& image) override;

private:
    // True when the mount table may differ from the one read last (and on the first call).
    bool tableChanged() const;

    void checkConfiguredImages() const;

    QStringList m_configured;
    QStringList m_inserted;  // images put in while no drives were given
    cd::DiscImages* m_images;
    QString m_mountInfoFile;
    mutable int m_fd = -1;  // the open mount table, polled for changes
    mutable bool m_pollable = false;
    mutable bool m_read = false;
    mutable OpticalDrives m_drives;
    mutable QStringList m_roots;
};

}  // namespace platform

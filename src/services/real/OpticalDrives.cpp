// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/OpticalDrives.h"

#include <algorithm>

namespace platform {

namespace {

// "/dev/sr10" after "/dev/sr9": the number counts, not the text.
bool inDeviceOrder(const QString& a, const QString& b) {
    auto split = [](const QString& name) {
        qsizetype digits = name.size();
        while (digits > 0 && name.at(digits - 1).isDigit()) --digits;
        return std::pair{name.left(digits), name.mid(digits).toLongLong()};
    };
    return split(a) < split(b);
}

}  // namespace

void OpticalDrives::add(OpticalMount::Kind kind, const QString& name) {
    const bool known = std::any_of(m_drives.cbegin(), m_drives.cend(), [&](const Drive& d) { return d.name == name; });
    if (!known) m_drives.append({kind, name});
}

QStringList OpticalDrives::update(const QStringList& opticalDevices, const QList<OpticalMount>& mounts) {
    // The drives not seen before, in their kinds' order, then by device number.
    QList<Drive> fresh;
    for (const QString& device : opticalDevices)
        fresh.append({OpticalMount::Kind::Drive, QStringLiteral("/dev/") + device});
    for (const OpticalMount& m : mounts) fresh.append({m.kind, m.device});
    std::stable_sort(fresh.begin(), fresh.end(), [](const Drive& a, const Drive& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.kind != OpticalMount::Kind::Fuse && inDeviceOrder(a.name, b.name);
    });
    for (const Drive& d : fresh) add(d.kind, d.name);

    QStringList roots;
    for (const Drive& d : m_drives) {
        const auto mount =
            std::find_if(mounts.cbegin(), mounts.cend(), [&](const OpticalMount& m) { return m.device == d.name; });
        roots.append(mount != mounts.cend() ? mount->mountPoint : d.name);
    }
    return roots;
}

}  // namespace platform

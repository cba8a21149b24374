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
        // "/dev/sr10" becomes {"/dev/sr", 10} and sorts after {"/dev/sr", 9}; a name without
        // digits at its end counts as 0.
        return std::pair{name.left(digits), name.mid(digits).toLongLong()};
    };
    return split(a) < split(b);
}

bool isImage(const OpticalMount& m) { return m.kind != OpticalMount::Kind::Drive; }

}  // namespace

QStringList OpticalDrives::update(const QList<OpticalMount>& mounts) {
    // The whole mount is compared, not only its device: a disc now mounted at another point leaves
    // here and joins the arrivals below.
    m_present.removeIf([&](const OpticalMount& m) { return !mounts.contains(m); });
    QList<OpticalMount> arrived;
    for (const OpticalMount& m : mounts)
        if (!m_present.contains(m)) arrived.append(m);
    // Two FUSE images compare as equal, so only a stable sort keeps them in the table's order.
    std::stable_sort(arrived.begin(), arrived.end(), [](const OpticalMount& a, const OpticalMount& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.kind != OpticalMount::Kind::Fuse && inDeviceOrder(a.device, b.device);
    });
    m_present.append(arrived);
    // Discs in drives before images, each group as it came.
    QList<OpticalMount> inOrder = m_present;
    // Done on a copy, so m_present keeps the order of arrival for the next update.
    std::stable_partition(inOrder.begin(), inOrder.end(), [](const OpticalMount& m) { return !isImage(m); });
    QStringList roots;
    for (const OpticalMount& m : inOrder) roots.append(m.mountPoint);
    return roots;
}

}  // namespace platform

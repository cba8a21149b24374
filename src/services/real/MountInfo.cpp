// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/MountInfo.h"

#include <QFile>

#include <algorithm>
#include <optional>
#include <utility>

namespace platform {

namespace {

// Turns the text of a mount table into the list of mounted CDs. opticalMounts() goes line by line:
// parseLine() cuts out the fields that matter, opticalMount() decides from device number, source
// and file system whether they describe a CD, and a device already listed is dropped. A line that
// fails either step is skipped without ending the walk.
bool isOctalDigit(char c) { return c >= '0' && c <= '7'; }

struct MountLine {
    QByteArray device;  // "major:minor"
    QByteArray mountPoint;
    QByteArray fsType;
    QByteArray source;
};

// Fields: id parent major:minor root mount-point options [optional...] - type source super
bool parseLine(const QByteArray& line, MountLine& out) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 9) return false;
    // The optional fields vary in number, so the separator is searched for from index 6 on: with
    // one optional field it stands at 7, the type at 8 and the source at 9.
    const qsizetype dash = fields.indexOf(QByteArray("-"), 6);
    if (dash < 0 || dash + 2 >= fields.size()) return false;
    out.device = fields.at(2);
    // Unescaped only after the split, or a blank in the mount point would cut it into two fields.
    out.mountPoint = unescapeMountField(fields.at(4));
    out.fsType = fields.at(dash + 1);
    out.source = unescapeMountField(fields.at(dash + 2));
    return true;
}

// The device number's major and minor ("11:0").
std::pair<int, int> deviceNumber(const QByteArray& device) {
    const qsizetype colon = device.indexOf(':');
    if (colon < 0) return {-1, -1};
    bool okMajor = false, okMinor = false;
    const int major = device.left(colon).toInt(&okMajor);
    const int minor = device.mid(colon + 1).toInt(&okMinor);
    return okMajor && okMinor ? std::pair{major, minor} : std::pair{-1, -1};
}

constexpr int CdRomMajor = 11, LoopMajor = 7;

std::optional<OpticalMount> opticalMount(const MountLine& m) {
    const QString point = QFile::decodeName(m.mountPoint);
    const QString source = QFile::decodeName(m.source);
    const auto [major, minor] = deviceNumber(m.device);
    if (major == CdRomMajor || m.source.startsWith("/dev/sr")) {
        // The major number can match while the source has another name; the path is then built
        // from the minor, so 11:1 gives /dev/sr1.
        const QString device =
            source.startsWith(QLatin1String("/dev/sr")) ? source : QStringLiteral("/dev/sr%1").arg(minor);
        return OpticalMount{OpticalMount::Kind::Drive, device, point};
    }
    const bool cdFileSystem = m.fsType == "iso9660" || m.fsType == "udf";
    if (cdFileSystem && (major == LoopMajor || m.source.startsWith("/dev/loop"))) {
        const QString device =
            source.startsWith(QLatin1String("/dev/loop")) ? source : QStringLiteral("/dev/loop%1").arg(minor);
        return OpticalMount{OpticalMount::Kind::Loop, device, point};
    }
    // The mount point doubles as the device, which keeps two FUSE images apart when
    // opticalMounts() compares devices.
    if (m.fsType == "fuse.fuseiso" || m.fsType == "fuse.fuseiso9660" || m.fsType == "fuse.archivemount")
        return OpticalMount{OpticalMount::Kind::Fuse, point, point};
    return std::nullopt;
}

}  // namespace

QByteArray unescapeMountField(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // A backslash without three octal digits behind it is copied as it stands. For \040 the
        // digits give 32, a blank, and i moves past all four characters.
        const bool escape = field.at(i) == '\\' && i + 3 < field.size() && isOctalDigit(field.at(i + 1)) &&
                            isOctalDigit(field.at(i + 2)) && isOctalDigit(field.at(i + 3));
        if (escape) {
            out.append(char(field.mid(i + 1, 3).toInt(nullptr, 8)));
            i += 3;
        } else {
            out.append(field.at(i));
        }
    }
    return out;
}

QList<OpticalMount> opticalMounts(const QByteArray& mountInfoText) {
    QList<OpticalMount> mounts;
    for (const QByteArray& line : mountInfoText.split('\n')) {
        MountLine m;
        if (!parseLine(line, m)) continue;
        const std::optional<OpticalMount> mount = opticalMount(m);
        if (!mount) continue;
        const bool known = std::any_of(mounts.cbegin(), mounts.cend(),
                                       [&](const OpticalMount& o) { return o.device == mount->device; });
        if (!known) mounts.append(*mount);
    }
    return mounts;
}

}  // namespace platform

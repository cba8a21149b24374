// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/real/MountInfo.h"

#include <QFile>

#include <algorithm>

namespace platform {

namespace {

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
    // Nine is the least that works: six fixed fields, the dash, the type and the source.
    if (fields.size() < 9) return false;
    // The optional fields vary in number, so the dash is searched for. Starting at 6 passes over
    // the fixed fields, where a mount point could itself be "-".
    const qsizetype dash = fields.indexOf(QByteArray("-"), 6);
    if (dash < 0 || dash + 2 >= fields.size()) return false;
    out.device = fields.at(2);
    out.mountPoint = unescapeMountField(fields.at(4));
    out.fsType = fields.at(dash + 1);
    out.source = unescapeMountField(fields.at(dash + 2));
    return true;
}

bool isOptical(const MountLine& m) {
    // The colon keeps out majors that merely begin with 11, such as "116:0".
    return m.device.startsWith("11:") || m.source.startsWith("/dev/sr") || m.fsType == "iso9660" ||
           m.fsType == "udf";
}

}  // namespace

QByteArray unescapeMountField(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const bool escape = field.at(i) == '\\' && i + 3 < field.size() &&
                            isOctalDigit(field.at(i + 1)) && isOctalDigit(field.at(i + 2)) &&
                            isOctalDigit(field.at(i + 3));
        if (escape) {
            // "\040" gives octal 040 = 32, a blank.
            out.append(char(field.mid(i + 1, 3).toInt(nullptr, 8)));
            // Skips the three digits; the loop's own step passes the backslash. Decoded bytes are
            // not looked at again, so "\134040" becomes the text "\040", not a blank.
            i += 3;
        } else {
            out.append(field.at(i));
        }
    }
    return out;
}

QStringList opticalMountPoints(const QByteArray& mountInfoText) {
    QStringList points;
    for (const QByteArray& line : mountInfoText.split('\n')) {
        MountLine m;
        // The empty piece after the last line end fails to parse and drops out here.
        if (!parseLine(line, m) || !isOptical(m)) continue;
        const QString point = QFile::decodeName(m.mountPoint);
        // Mounts stacked on one folder repeat its path.
        if (!points.contains(point)) points.append(point);
    }
    std::sort(points.begin(), points.end());
    return points;
}

}  // namespace platform

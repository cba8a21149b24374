// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/cd/ImageKind.h"

#include "model/cd/DiscImageListing.h"

#include <QByteArray>
#include <QFile>

namespace cd {

namespace {

QByteArray readAt(QFile& file, qint64 offset, qint64 size) {
    if (!file.seek(offset)) return {};
    return file.read(size);
}

bool isText(const QByteArray& bytes) {
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\n' && c != '\r' && c != '\t') return false;
    }
    return true;
}

// A CUE sheet: text whose statements include FILE and TRACK (CD-ROM cue sheets of the
// time also open with REM, TITLE, PERFORMER or CATALOG).
bool looksLikeCueSheet(QByteArray head) {
    if (head.startsWith("\xEF\xBB\xBF")) head.remove(0, 3);
    if (head.isEmpty() || !isText(head)) return false;
    bool file = false, track = false;
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray word = line.trimmed().split(' ').value(0).toUpper();
        file = file || word == "FILE";
        track = track || word == "TRACK";
    }
    return file && track;
}

}  // namespace

ImageKind imageKindOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ImageKind::None;
    const qint64 size = file.size();
    // The primary volume descriptor, sector 16: "CD001" after its type byte.
    if (readAt(file, 16 * SectorDataBytes + 1, 5) == "CD001") return ImageKind::Iso;
    if (size >= 12 && (readAt(file, size - 12, 4) == "NER5" || readAt(file, size - 8, 4) == "NERO"))
        return ImageKind::Nrg;
    if (looksLikeCueSheet(readAt(file, 0, 4096))) return ImageKind::Cue;
    return ImageKind::None;
}

}  // namespace cd

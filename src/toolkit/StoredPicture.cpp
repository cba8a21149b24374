// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/StoredPicture.h"

#include <QFile>
#include <QResource>

#include <cstring>

namespace platform {

namespace {

// Four separate characters rather than a string literal, so sizeof Mark is 4 and no closing zero
// reaches the file or the comparison.
constexpr char Mark[4] = {'K', 'P', 'I', 'X'};
constexpr qsizetype HeaderBytes = 16;
// Far beyond any face at any scaling (1440 x 1080 at 200 %), and small enough that the
// sizes below cannot overflow.
constexpr quint32 MaxSide = 16384;

// All three formats take four bytes a pixel; the writer and the reader both count on that when
// they use width * 4 as the row length.
bool storable(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Copied rather than read through a cast pointer, since the bytes may start at an address not
// aligned for a 32-bit number. The caller checks that the four bytes are there.
quint32 word(const QByteArray& bytes, qsizetype at) {
    quint32 value = 0;
    std::memcpy(&value, bytes.constData() + at, sizeof value);
    return value;
}

void appendWord(QByteArray& bytes, quint32 value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }

}  // namespace

QByteArray storedPictureBytes(const QImage& picture) {
    QImage image = picture;
    if (!storable(image.format()))
        image =
            image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    QByteArray bytes;
    bytes.reserve(HeaderBytes + rowBytes * image.height());
    bytes.append(Mark, sizeof Mark);
    appendWord(bytes, quint32(image.width()));
    appendWord(bytes, quint32(image.height()));
    appendWord(bytes, quint32(image.format()));
    // Row by row, because a QImage's lines may lie further apart than width * 4, while the stored
    // form has no gaps.
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    return bytes;
}

bool writeStoredPicture(const QImage& picture, const QString& path) {
    QFile file(path);
    const QByteArray bytes = storedPictureBytes(picture);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

QImage storedPicture(QByteArray bytes) {
    if (bytes.size() < HeaderBytes || std::memcmp(bytes.constData(), Mark, sizeof Mark) != 0) return {};
    const quint32 width = word(bytes, 4), height = word(bytes, 8);
    const auto format = QImage::Format(word(bytes, 12));
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide || !storable(format)) return {};
    const qsizetype rowBytes = qsizetype(width) * 4;
    // The length must match exactly: a 2 x 3 picture needs 16 + 8 * 3 = 40 bytes. So no row can be
    // read past the end of the bytes.
    if (bytes.size() != HeaderBytes + rowBytes * qsizetype(height)) return {};
    const uchar* pixels = reinterpret_cast<const uchar*>(bytes.constData()) + HeaderBytes;
    // The QImage made here only borrows the bytes, which go when this function returns, so copy()
    // must give it pixels of its own.
    if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) != 0)  // the rows are read as 32-bit words
        return QImage(pixels, int(width), int(height), rowBytes, format).copy();
    // The picture reads the bytes where they are, and keeps them until it goes; one that
    // is painted on takes a copy first.
    auto* kept = new QByteArray(std::move(bytes));
    return QImage(
        reinterpret_cast<const uchar*>(kept->constData()) + HeaderBytes, int(width), int(height), rowBytes, format,
        [](void* info) { delete static_cast<QByteArray*>(info); }, kept);
}

QImage storedPictureResource(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid()) return {};
    return storedPicture(resource.uncompressedData());
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/PictureLoader.h"

#include "services/DiscImages.h"
#include "toolkit/FaceResources.h"
#include "toolkit/png/PngReader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

namespace platform {

namespace {

// Screenshots on the CDs are small; anything far beyond this is not a screenshot and is
// not read into memory.
constexpr qint64 MaxPictureFileBytes = 64 * 1024 * 1024;

bool isJpeg(const QByteArray& data) {
    return data.size() >= 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF;
}

// A JPEG whose data stops early still decodes: the decoder fills the missing part with
// grey and only warns. So the file is walked instead: the marker segments up to the
// first start of scan, then the scan data must reach an end-of-image marker. Bytes after
// that marker (some writers pad) do no harm.
bool jpegIsComplete(const QByteArray& data) {
    const auto byte = [&data](qsizetype i) { return uchar(data[i]); };
    const qsizetype n = data.size();
    qsizetype i = 2;  // after SOI
    for (;;) {
        if (i + 1 >= n || byte(i) != 0xFF) return false;
        while (i < n && byte(i) == 0xFF) ++i;  // fill bytes before a marker
        if (i >= n) return false;
        const uchar marker = byte(i++);
        if (marker == 0xD9) return false;                                    // end of image before any scan
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (i + 1 >= n) return false;
        const qsizetype length = (qsizetype(byte(i)) << 8) | byte(i + 1);
        if (length < 2 || i + length > n) return false;
        i += length;
        if (marker == 0xDA) break;  // start of scan: entropy-coded data follows
    }
    // In scan data a 0xFF is followed by 0x00 (stuffing), a restart marker, or a marker
    // of a further segment (progressive files have several scans); 0xFF 0xD9 ends it.
    for (; i + 1 < n; ++i)
        if (byte(i) == 0xFF && byte(i + 1) == 0xD9) return true;
    return false;
}

// A BMP that stops before its last row still decodes: Qt's reader gives the rows it
// has and leaves the rest as they were in memory. So an uncompressed one (the kind a
// screenshot is) must hold all its rows; a run-length compressed one has no size to
// check and is left to the reader.
bool bmpIsComplete(const QByteArray& data) {
    const auto u16 = [&data](qsizetype at) { return qFromLittleEndian<quint16>(data.constData() + at); };
    const auto u32 = [&data](qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); };
    if (data.size() < 26) return false;
    const qint64 pixelsAt = u32(10);
    const quint32 headerBytes = u32(14);
    qint64 width = 0, height = 0, bitsPerPixel = 0;
    quint32 compression = 0;
    if (headerBytes == 12) {  // the OS/2 header: 16-bit sizes, never compressed
        width = u16(18);
        height = u16(20);
        bitsPerPixel = u16(24);
    } else {
        if (headerBytes < 40 || data.size() < 34) return false;
        width = qint32(u32(18));
        height = qint32(u32(22));
        bitsPerPixel = u16(28);
        compression = u32(30);
    }
    constexpr quint32 Rgb = 0, Bitfields = 3, AlphaBitfields = 6;
    if (compression != Rgb && compression != Bitfields && compression != AlphaBitfields) return true;
    const qint64 rowBytes = (qAbs(width) * bitsPerPixel + 31) / 32 * 4, rows = qAbs(height);
    if (pixelsAt > data.size()) return false;
    return rows == 0 || rowBytes <= (data.size() - pixelsAt) / rows;
}

// The file's bytes, from the machine or from inside a CD image (read from the image
// straight, without a copy).
QByteArray pictureFile(const QString& path) {
    if (const auto place = cd::programImages().placeOf(path)) {
        const cd::ImageEntry* entry = place->tree ? place->tree->find(place->inside) : nullptr;
        return entry ? place->tree->read(*entry, MaxPictureFileBytes).value_or(QByteArray()) : QByteArray();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxPictureFileBytes) return {};
    return file.readAll();
}

}  // namespace

QImage loadPicture(const QString& path, QSize shownDevicePixels) {
    if (path.isEmpty()) return {};
    QByteArray data = pictureFile(path);
    if (data.isEmpty()) return {};
    const bool jpeg = isJpeg(data);
    if (jpeg && !jpegIsComplete(data)) return {};
    if (data.startsWith("BM") && !bmpIsComplete(data)) return {};
    const bool sized = shownDevicePixels.isValid() && !shownDevicePixels.isEmpty();
    if (png::isPng(data)) {
        // Scaled as Qt's reader scales a PNG, from the 8-bit picture.
        const QImage whole = png::readPng(data);
        if (!whole.isNull())
            return sized && whole.size() != shownDevicePixels
                       ? whole.scaled(shownDevicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       : whole;
    }

    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // A JPEG goes straight to its decoder; anything else is recognised by its contents.
    QImageReader reader(&buffer, jpeg ? QByteArrayLiteral("jpeg") : QByteArray());
    if (!reader.canRead()) return {};
    if (sized) reader.setScaledSize(shownDevicePixels);
    return reader.read();  // null when the decoder gives up
}

QImage resourcePicture(int id) { return skin::builtInPicture(id); }

}  // namespace platform

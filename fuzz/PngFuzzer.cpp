// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: the screenshots' PNG reader on a file of any bytes (scripts/fuzz png
// SECONDS), with both inflaters. Whatever the bytes, it gives nothing or a picture of
// the two formats it makes whose premultiplied colours never exceed their alpha, the same
// from either inflater; a crash, a read or write out of bounds (the row filters move whole
// words past a row's end), a hang or memory out of proportion is a finding.
//
// The checksums would stop almost every changed input at its first chunk, so the input is
// read one of two ways (its first byte says which): as a file whose chunks' checksums are
// made right, or as a header's fields and the image data unpacked, which are packed into a
// file with a palette and alpha for it, so that any size, kind, filter and row reaches the
// filters and the conversion.

#include "toolkit/png/PngReader.h"

#include <QByteArray>
#include <QtEndian>

#include <zlib.h>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray chunk(const char* type, const QByteArray& data) {
    QByteArray bytes(4, '\0');
    qToBigEndian(quint32(data.size()), bytes.data());
    bytes += QByteArray(type, 4) + data + QByteArray(4, '\0');
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData() + 4), uInt(data.size() + 4));
    qToBigEndian(quint32(crc), bytes.data() + bytes.size() - 4);
    return bytes;
}

// The bytes with every whole chunk's checksum set to what its type and data give.
QByteArray withChecksumsRight(QByteArray file) {
    for (qsizetype at = 8; at + 12 <= file.size();) {
        const quint32 length = qFromBigEndian<quint32>(file.constData() + at);
        if (length > quint32(file.size() - at - 12)) break;
        const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(file.constData() + at + 4), uInt(length + 4));
        qToBigEndian(quint32(crc), file.data() + at + 8 + length);
        at += 12 + qsizetype(length);
    }
    return file;
}

// Width and height (16 bits each), depth, colour type, interlace, then the unpacked data.
QByteArray packed(const uint8_t* data, size_t size) {
    if (size < 7) return {};
    QByteArray header(13, '\0');
    qToBigEndian(quint32(qFromBigEndian<quint16>(data)), header.data());
    qToBigEndian(quint32(qFromBigEndian<quint16>(data + 2)), header.data() + 4);
    header[8] = char(data[4]);
    header[9] = char(data[5]);
    header[12] = char(data[6] & 1);
    const QByteArray raw(reinterpret_cast<const char*>(data + 7), qsizetype(size - 7));
    uLongf bound = compressBound(uLong(raw.size()));
    QByteArray stream(qsizetype(bound), '\0');
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &bound, reinterpret_cast<const Bytef*>(raw.constData()),
                  uLong(raw.size()), 1) != Z_OK)
        return {};
    stream.resize(qsizetype(bound));
    QByteArray palette(256 * 3, '\0'), alpha(256, '\0');
    for (int i = 0; i < 256; ++i) {
        palette[3 * i] = char(i);
        palette[3 * i + 1] = char(255 - i);
        palette[3 * i + 2] = char(i * 7);
        alpha[i] = char(i * 13);
    }
    const bool withPalette = data[5] == 3;
    return QByteArray::fromHex("89504e470d0a1a0a") + chunk("IHDR", header) +
           (withPalette ? chunk("PLTE", palette) + chunk("tRNS", alpha) : QByteArray()) + chunk("IDAT", stream) +
           chunk("IEND", {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const QByteArray file =
        data[0] & 1 ? packed(data + 1, size - 1)
                    : withChecksumsRight(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    const QImage fast = png::readPng(file, png::Inflater::Fastest);
    const QImage zlib = png::readPng(file, png::Inflater::Zlib);
    if (fast != zlib) std::abort();
    if (fast.isNull()) return 0;
    if (fast.format() != QImage::Format_RGB32 && fast.format() != QImage::Format_ARGB32_Premultiplied) std::abort();
    for (int y = 0; y < fast.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(fast.constScanLine(y));
        for (int x = 0; x < fast.width(); ++x) {
            const QRgb p = row[x];
            if (qRed(p) > qAlpha(p) || qGreen(p) > qAlpha(p) || qBlue(p) > qAlpha(p)) std::abort();
            if (fast.format() == QImage::Format_RGB32 && qAlpha(p) != 255) std::abort();
        }
    }
    return 0;
}

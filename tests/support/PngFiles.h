// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// PNG files written here, byte by byte, so that a test can choose what Qt's writer does
// not: the filter of every row, the colour type and depth, where the image data is cut
// into chunks, and any damage.

#include <QByteArray>
#include <QtEndian>

#include <zlib.h>

#include <cstdlib>
#include <functional>

namespace testing {

inline QByteArray pngWord(quint32 v) {
    QByteArray bytes(4, '\0');
    qToBigEndian(v, bytes.data());
    return bytes;
}

// A chunk: its length, type, data and checksum.
inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    const QByteArray typeAndData = type + data;
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(typeAndData.constData()), uInt(typeAndData.size()));
    return pngWord(quint32(data.size())) + typeAndData + pngWord(quint32(crc));
}

inline QByteArray zlibStream(const QByteArray& raw) {
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray packed(qsizetype(size), '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
                  uLong(raw.size()), 6) != Z_OK)
        qFatal("cannot compress a PNG's data");
    packed.resize(qsizetype(size));
    return packed;
}

struct PngLayout {
    quint32 width = 0, height = 0;
    uchar colour = 2, depth = 8, interlace = 0;
    int channels() const { return colour == 0 || colour == 3 ? 1 : colour == 4 ? 2 : colour == 2 ? 3 : 4; }
    // The bytes the filters look back by: a pixel's, at least one.
    int pixelBytes() const { return qMax(1, channels() * depth / 8); }
    qsizetype rowBytes() const { return (qsizetype(width) * channels() * depth + 7) / 8; }
};

inline QByteArray pngHeader(const PngLayout& l) {
    return pngWord(l.width) + pngWord(l.height) + QByteArray(1, char(l.depth)) + QByteArray(1, char(l.colour)) +
           QByteArray(2, '\0') + QByteArray(1, char(l.interlace));
}

// The rows of samples (`rows`, rowBytes() each) with filter `filterOfRow(y)` before each,
// the way a PNG writer filters them: each byte less the filter's prediction.
inline QByteArray filteredRows(const PngLayout& l, const QByteArray& rows, const std::function<int(int)>& filterOfRow) {
    const qsizetype n = l.rowBytes();
    const int bpp = l.pixelBytes();
    QByteArray out;
    const QByteArray zeros(n, '\0');
    for (quint32 y = 0; y < l.height; ++y) {
        const auto* row = reinterpret_cast<const uchar*>(rows.constData() + y * n);
        const auto* prior = reinterpret_cast<const uchar*>(y > 0 ? rows.constData() + (y - 1) * n : zeros.constData());
        const int filter = filterOfRow(int(y));
        out.append(char(filter));
        for (qsizetype i = 0; i < n; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0, b = prior[i], c = i >= bpp ? prior[i - bpp] : 0;
            int prediction = 0;
            if (filter == 1)
                prediction = a;
            else if (filter == 2)
                prediction = b;
            else if (filter == 3)
                prediction = (a + b) / 2;
            else if (filter == 4) {
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                prediction = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            out.append(char(uchar(row[i] - prediction)));
        }
    }
    return out;
}

// A whole file: the header, a palette and transparency when given, the zlib stream cut
// into IDAT chunks of `piece` bytes (all in one when 0), the end chunk.
inline QByteArray pngFile(const PngLayout& l, const QByteArray& stream, const QByteArray& palette = {},
                          const QByteArray& transparency = {}, qsizetype piece = 0) {
    QByteArray file = QByteArray::fromHex("89504e470d0a1a0a") + pngChunk("IHDR", pngHeader(l));
    if (!palette.isEmpty()) file += pngChunk("PLTE", palette);
    if (!transparency.isEmpty()) file += pngChunk("tRNS", transparency);
    if (piece <= 0) piece = qMax<qsizetype>(stream.size(), 1);
    for (qsizetype at = 0; at < stream.size(); at += piece) file += pngChunk("IDAT", stream.mid(at, piece));
    return file + pngChunk("IEND", {});
}

}  // namespace testing

// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/png/PngReader.h"

#include "toolkit/png/Filters.h"
#include "toolkit/png/PixelRows.h"

#include <QImageReader>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace png {

namespace {

constexpr qsizetype MaxUnpackedBytes = qsizetype(256) * 1024 * 1024;

constexpr uchar Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct Header {
    quint32 width = 0, height = 0;
    uchar depth = 0, colour = 0, interlace = 0;
};

// The kinds read here (see the header); compression and filter method 0 are checked by
// the caller.
bool readsKind(const Header& h) {
    if (h.interlace != 0 || channelsOf(h.colour) == 0) return false;
    return h.colour == Palette ? h.depth == 8 : h.depth == 8 || h.depth == 16;
}

quint32 bigEndian(const uchar* p) { return qFromBigEndian<quint32>(p); }

// The chunks that make the picture, found and checked.
struct Chunks {
    Header header;
    std::array<QRgb, 256> palette{};  // entries the file leaves out are opaque black
    bool transparentPalette = false;
    std::vector<std::pair<const uchar*, quint32>> data;  // the IDAT chunks' bytes, in order
    qsizetype dataBytes = 0;
};

bool crcMatches(const uchar* typeAndData, quint32 length) {
    const uLong crc = crc32_z(crc32_z(0L, Z_NULL, 0), typeAndData, size_t(length) + 4);
    return crc == bigEndian(typeAndData + 4 + length);
}

std::optional<Chunks> readChunks(const QByteArray& file) {
    const auto* p = reinterpret_cast<const uchar*>(file.constData());
    const qsizetype n = file.size();
    Chunks chunks;
    chunks.palette.fill(qRgb(0, 0, 0));
    bool header = false, palette = false;
    for (qsizetype at = sizeof Signature;;) {
        if (n - at < 12) return std::nullopt;  // cut short before the end chunk
        const quint32 length = bigEndian(p + at);
        if (length > 0x7FFFFFFFu || qsizetype(length) > n - at - 12) return std::nullopt;
        const uchar* type = p + at + 4;
        const uchar* data = type + 4;
        at += 12 + qsizetype(length);
        const auto is = [type](const char* name) { return std::memcmp(type, name, 4) == 0; };
        const bool critical = (type[0] & 0x20) == 0;
        if (!header && !is("IHDR")) return std::nullopt;
        if (!critical && !is("tRNS")) continue;  // text, times, colour notes: not needed to show it
        if (!crcMatches(type, length)) return std::nullopt;
        if (is("IHDR")) {
            if (header || length != 13) return std::nullopt;
            Header& h = chunks.header;
            h.width = bigEndian(data);
            h.height = bigEndian(data + 4);
            h.depth = data[8];
            h.colour = data[9];
            h.interlace = data[12];
            if (data[10] != 0 || data[11] != 0) return std::nullopt;
            if (h.width == 0 || h.height == 0 || h.width > 0x7FFFFFFFu || h.height > 0x7FFFFFFFu) return std::nullopt;
            if (!readsKind(h)) return std::nullopt;
            header = true;
        } else if (is("PLTE")) {
            if (palette || length % 3 != 0 || length / 3 > 256 || !chunks.data.empty()) return std::nullopt;
            for (quint32 i = 0; i < length / 3; ++i)
                chunks.palette[i] = qRgb(data[3 * i], data[3 * i + 1], data[3 * i + 2]);
            palette = true;
        } else if (is("tRNS")) {
            // Alpha for palette entries; a grey or RGB colour key is left to Qt's reader.
            if (chunks.header.colour != Palette) return std::nullopt;
            if (!palette || length > 256 || !chunks.data.empty()) return std::nullopt;
            for (quint32 i = 0; i < length; ++i)
                chunks.palette[i] = qPremultiply(
                    qRgba(qRed(chunks.palette[i]), qGreen(chunks.palette[i]), qBlue(chunks.palette[i]), data[i]));
            chunks.transparentPalette = length > 0;
        } else if (is("IDAT")) {
            chunks.data.emplace_back(data, length);
            chunks.dataBytes += length;
        } else if (is("IEND")) {
            break;
        } else {
            return std::nullopt;  // a critical chunk of a later kind of PNG
        }
    }
    if (chunks.data.empty() || (chunks.header.colour == Palette && !palette)) return std::nullopt;
    return chunks;
}

}  // namespace

bool isPng(const QByteArray& file) {
    return file.size() >= qsizetype(sizeof Signature) &&
           std::memcmp(file.constData(), Signature, sizeof Signature) == 0;
}

QImage readPng(const QByteArray& file, Inflater with) {
    if (!isPng(file)) return {};
    const std::optional<Chunks> chunks = readChunks(file);
    if (!chunks) return {};
    const Header& h = chunks->header;
    // Qt's reader refuses pictures that need more than its allocation limit; this one
    // leaves those to it, and any beyond 256 MiB of unpacked data.
    const qsizetype qtLimit = qsizetype(QImageReader::allocationLimit()) * 1024 * 1024;
    const qsizetype limit = qtLimit > 0 ? std::min(qtLimit, MaxUnpackedBytes) : MaxUnpackedBytes;
    if (qsizetype(h.width) * h.height > limit / 8) return {};
    const int pixelBytes = channelsOf(h.colour) * h.depth / 8;
    const qsizetype rowBytes = qsizetype(h.width) * pixelBytes;
    const qsizetype rawBytes = qsizetype(h.height) * (rowBytes + 1);  // a filter byte before each row
    // Deflate packs at most 1032 bytes into one: a small file that claims a large picture
    // is refused before anything is allocated for it.
    if (rawBytes > chunks->dataBytes * 1032 + 1032) return {};

    // The image data as one stream: most files have it in one chunk, read where it is.
    QByteArray joined;
    const uchar* stream = chunks->data.front().first;
    if (chunks->data.size() > 1) {
        joined.reserve(chunks->dataBytes);
        for (const auto& [bytes, length] : chunks->data) joined.append(reinterpret_cast<const char*>(bytes), length);
        stream = reinterpret_cast<const uchar*>(joined.constData());
    }
    const auto raw = std::make_unique_for_overwrite<uchar[]>(size_t(rawBytes + RowSlack));
    if (!inflateExactly(stream, chunks->dataBytes, raw.get(), rawBytes, with)) return {};

    const bool alpha = h.colour == GreyAlpha || h.colour == Rgba || chunks->transparentPalette;
    QImage image(int(h.width), int(h.height), alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull()) return {};
    // Two rows, the one being unfiltered and the one above it, zeros above the first.
    std::vector<uchar> rows(size_t(2 * (rowBytes + RowSlack)), 0);
    uchar* row = rows.data();
    uchar* prior = row + rowBytes + RowSlack;
    for (quint32 y = 0; y < h.height; ++y) {
        const uchar* filtered = raw.get() + qsizetype(y) * (rowBytes + 1);
        if (!unfilterRow(filtered[0], filtered + 1, row, prior, rowBytes, pixelBytes)) return {};
        convertRow(h.colour, h.depth, row, reinterpret_cast<QRgb*>(image.scanLine(int(y))), h.width, chunks->palette);
        std::swap(row, prior);
    }
    return image;
}

}  // namespace png

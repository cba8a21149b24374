// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/png/PixelRows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace png {

namespace {

// A sample of 16 bits to 8, rounded as Qt rounds it (x / 257).
uint to8(const uchar* p) {
    const uint x = (uint(p[0]) << 8) | p[1];
    return (x - (x >> 8) + 0x80) >> 8;
}

quint32 load32(const uchar* p) {
    quint32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

#if defined(__SSE2__)
// Two pixels as 16-bit lanes R G B A R G B A, each 0 .. 255, to B G R A with the colour
// premultiplied by the alpha (rounded as qPremultiply rounds), still in 16-bit lanes.
__m128i premultipliedBgra(__m128i rgba) {
    const __m128i bgra =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(rgba, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    const __m128i alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(rgba, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m128i t = _mm_mullo_epi16(bgra, alpha);
    t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    return _mm_or_si128(_mm_and_si128(alphaLanes, bgra), _mm_andnot_si128(alphaLanes, t));
}

// Big-endian 16-bit samples to 8-bit values in 16-bit lanes, rounded as to8().
__m128i samplesTo8(__m128i bigEndian) {
    const __m128i x = _mm_or_si128(_mm_slli_epi16(bigEndian, 8), _mm_srli_epi16(bigEndian, 8));
    return _mm_srli_epi16(_mm_add_epi16(_mm_sub_epi16(x, _mm_srli_epi16(x, 8)), _mm_set1_epi16(0x80)), 8);
}

void store16(QRgb* out, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v); }
__m128i load16(const uchar* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
__m128i load8(const uchar* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
#endif

qsizetype rgba16(const uchar* in, QRgb* out, qsizetype width) {
    qsizetype x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= width; x += 4, in += 32) {
        const __m128i first = premultipliedBgra(samplesTo8(load16(in)));
        const __m128i second = premultipliedBgra(samplesTo8(load16(in + 16)));
        store16(out + x, _mm_packus_epi16(first, second));
    }
#endif
    return x;
}

qsizetype rgb16(const uchar* in, QRgb* out, qsizetype width) {
    qsizetype x = 0;
#if defined(__SSE2__)
    // Each pixel's 6 bytes and the 2 after them, whose lane becomes the opaque alpha.
    const __m128i opaque = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m128i colours = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const auto two = [&](const uchar* p) {
        const __m128i rgbx = samplesTo8(_mm_unpacklo_epi64(load8(p), load8(p + 6)));
        const __m128i bgrx =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(rgbx, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        return _mm_or_si128(_mm_and_si128(bgrx, colours), opaque);
    };
    for (; x + 4 <= width; x += 4, in += 24) store16(out + x, _mm_packus_epi16(two(in), two(in + 12)));
#endif
    return x;
}

qsizetype rgba8(const uchar* in, QRgb* out, qsizetype width) {
    qsizetype x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= width; x += 4, in += 16) {
        const __m128i v = load16(in);
        const __m128i first = premultipliedBgra(_mm_unpacklo_epi8(v, zero));
        const __m128i second = premultipliedBgra(_mm_unpackhi_epi8(v, zero));
        store16(out + x, _mm_packus_epi16(first, second));
    }
#endif
    return x;
}

}  // namespace

int channelsOf(uchar colour) {
    switch (colour) {
    case Grey:
    case Palette: return 1;
    case GreyAlpha: return 2;
    case Rgb: return 3;
    case Rgba: return 4;
    default: return 0;
    }
}

void convertRow(uchar colour, int depth, const uchar* in, QRgb* out, qsizetype width,
                const std::array<QRgb, 256>& palette) {
    // The pixels several at a time first, where there is a way; the rest one by one.
    qsizetype x = 0;
    if (depth == 8) {
        switch (colour) {
        case Grey:
            for (; x < width; ++x) out[x] = 0xFF000000u | (uint(in[x]) * 0x010101u);
            return;
        case Palette:
            for (; x < width; ++x) out[x] = palette[in[x]];
            return;
        case GreyAlpha:
            for (; x < width; ++x) out[x] = qPremultiply(qRgba(in[2 * x], in[2 * x], in[2 * x], in[2 * x + 1]));
            return;
        case Rgb:
            // R G B and the next byte as a little-endian word, turned round: R G B in
            // the places of QRgb.
            for (; x < width; ++x) out[x] = 0xFF000000u | (__builtin_bswap32(load32(in + 3 * x)) >> 8);
            return;
        case Rgba:
            for (x = rgba8(in, out, width); x < width; ++x) {
                const uchar* p = in + 4 * x;
                out[x] = qPremultiply(qRgba(p[0], p[1], p[2], p[3]));
            }
            return;
        }
        return;
    }
    switch (colour) {
    case Grey:
        for (; x < width; ++x) out[x] = 0xFF000000u | (to8(in + 2 * x) * 0x010101u);
        return;
    case GreyAlpha:
        for (; x < width; ++x) {
            const uint v = to8(in + 4 * x);
            out[x] = qPremultiply(qRgba(v, v, v, to8(in + 4 * x + 2)));
        }
        return;
    case Rgb:
        for (x = rgb16(in, out, width); x < width; ++x) {
            const uchar* p = in + 6 * x;
            out[x] = qRgb(to8(p), to8(p + 2), to8(p + 4));
        }
        return;
    case Rgba:
        for (x = rgba16(in, out, width); x < width; ++x) {
            const uchar* p = in + 8 * x;
            out[x] = qPremultiply(qRgba(to8(p), to8(p + 2), to8(p + 4), to8(p + 6)));
        }
        return;
    }
}

}  // namespace png

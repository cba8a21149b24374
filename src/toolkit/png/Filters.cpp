// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/png/Filters.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace png {

namespace {

// These are the PNG filter type numbers as they stand in front of each scanline. unfilterRow
// compares the raw byte with them, so they must not be renumbered.
enum Filter : uchar { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

// Independent bytes, 16 at a time.
void upBytes(const uchar* in, uchar* row, const uchar* prior, qsizetype bytes) {
    // The index is shared by both loops: of 37 bytes the vector loop takes 32 and the plain loop
    // the last 5. Without SSE2 the plain loop takes them all.
    qsizetype i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= bytes; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i));
        // The lanes wrap modulo 256 just as the uchar cast below does: 200 + 100 gives 44.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi8(x, b));
    }
#endif
    for (; i < bytes; ++i) row[i] = uchar(in[i] + prior[i]);
}

// The byte-at-a-time forms, for every pixel size.
void subBytes(const uchar* in, uchar* row, qsizetype bytes, int n) {
    // Reads back bytes already restored in `row`, so it must run from left to right. The first
    // pixel has no left neighbour and counts it as 0.
    for (qsizetype i = 0; i < bytes; ++i) row[i] = uchar(in[i] + (i >= n ? row[i - n] : 0));
}

void averageBytes(const uchar* in, uchar* row, const uchar* prior, qsizetype bytes, int n) {
    for (qsizetype i = 0; i < bytes; ++i) {
        const int left = i >= n ? row[i - n] : 0;
        // The sum is taken in int, so its ninth bit survives the halving: (200 + 101) >> 1 is 150.
        row[i] = uchar(in[i] + ((left + prior[i]) >> 1));
    }
}

int paethPredictor(int a, int b, int c) {
    // The distances from a + b - c to a, b and c, with the common terms cancelled. Ties go to a,
    // then b, then c, an order PNG prescribes. For a = 10, b = 20, c = 5 they are 15, 5 and 20, so
    // b is chosen.
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

void paethBytes(const uchar* in, uchar* row, const uchar* prior, qsizetype bytes, int n) {
    for (qsizetype i = 0; i < bytes; ++i) {
        const int a = i >= n ? row[i - n] : 0, c = i >= n ? prior[i - n] : 0;
        row[i] = uchar(in[i] + paethPredictor(a, prior[i], c));
    }
}

#if defined(__SSE2__)
// A pixel in the low bytes of a register, with the bytes after it (the slack allows the
// read), and back with whatever follows it, which the next pixel overwrites.
__m128i load8(const uchar* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
// Writes 8 bytes whatever the pixel size, so with 3-byte pixels the last store reaches 5 bytes
// past the row. It also means `in` and `row` must not overlap, as a store would destroy filtered
// bytes not yet read.
void store8(uchar* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }

// The pixel's N bytes of a word widened to 16-bit lanes, the other lanes zero (the
// predictions need sums past 255).
template <int N>
__m128i widen(__m128i v) {
    const __m128i lanes = _mm_unpacklo_epi8(v, _mm_setzero_si128());
    if constexpr (N == 8) return lanes;
    // Leaves ones in the low 2 * N bytes: for N = 3 the shift is 10 bytes, which keeps 6 bytes, or
    // three lanes.
    const __m128i keep = _mm_srli_si128(_mm_set1_epi32(-1), 16 - 2 * N);
    return _mm_and_si128(lanes, keep);
}

// The lanes of `yes` where `mask` is set, of `no` elsewhere.
__m128i select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// SSE2 has no 16-bit absolute value, so the larger of v and -v is taken. The differences here stay
// within 510 either way, far from the one value that has no negative.
__m128i abs16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

template <int N>
void subPixels(const uchar* in, uchar* row, qsizetype bytes) {
    __m128i a = _mm_setzero_si128();
    for (qsizetype i = 0; i < bytes; i += N) {
        // Bytes above the pixel's own N hold leftovers in `a`, but byte lanes do not carry into
        // each other and the next store overwrites them.
        a = _mm_add_epi8(load8(in + i), a);
        store8(row + i, a);
    }
}

template <int N>
void averagePixels(const uchar* in, uchar* row, const uchar* prior, qsizetype bytes) {
    __m128i a = _mm_setzero_si128();
    for (qsizetype i = 0; i < bytes; i += N) {
        const __m128i mean = _mm_srli_epi16(_mm_add_epi16(a, widen<N>(load8(prior + i))), 1);
        const __m128i x = _mm_add_epi8(load8(in + i), _mm_packus_epi16(mean, mean));
        store8(row + i, x);
        // Widening again clears the lanes beyond the pixel, so the bytes of the following one do
        // not enter the next mean.
        a = widen<N>(x);
    }
}

template <int N>
void paethPixels(const uchar* in, uchar* row, const uchar* prior, qsizetype bytes) {
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
    for (qsizetype i = 0; i < bytes; i += N) {
        const __m128i b = widen<N>(load8(prior + i));
        const __m128i towardsB = _mm_sub_epi16(b, c), towardsA = _mm_sub_epi16(a, c);
        const __m128i pa = abs16(towardsB), pb = abs16(towardsA), pc = abs16(_mm_add_epi16(towardsB, towardsA));
        const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        // Testing pa first and pb second keeps the tie order of paethPredictor; both paths must
        // restore identical bytes.
        const __m128i nearest = select(_mm_cmpeq_epi16(smallest, pa), a, select(_mm_cmpeq_epi16(smallest, pb), b, c));
        const __m128i x = _mm_add_epi8(load8(in + i), _mm_packus_epi16(nearest, nearest));
        store8(row + i, x);
        a = widen<N>(x);
        // The pixel above becomes the upper left one of the next step, which saves a second load
        // from `prior`.
        c = b;
    }
}

template <int N>
void pixelsAtOnce(uchar type, const uchar* in, uchar* row, const uchar* prior, qsizetype bytes) {
    // The last branch takes whatever is neither Sub nor Average; unfilterRow lets only Paeth get
    // that far.
    if (type == Sub)
        subPixels<N>(in, row, bytes);
    else if (type == Average)
        averagePixels<N>(in, row, prior, bytes);
    else
        paethPixels<N>(in, row, prior, bytes);
}
#endif

}  // namespace

bool unfilterRow(uchar type, const uchar* filtered, uchar* row, const uchar* prior, qsizetype bytes, int pixelBytes) {
    switch (type) {
    case None: std::memcpy(row, filtered, size_t(bytes)); return true;
    case Up: upBytes(filtered, row, prior, bytes); return true;
    case Sub:
    case Average:
    case Paeth: break;
    // An unknown type is reported before `row` is touched.
    default: return false;
    }
#if defined(__SSE2__)
    // Other pixel sizes, such as 1 or 2 bytes, go on to the byte forms below.
    switch (pixelBytes) {
    case 3: pixelsAtOnce<3>(type, filtered, row, prior, bytes); return true;
    case 4: pixelsAtOnce<4>(type, filtered, row, prior, bytes); return true;
    case 6: pixelsAtOnce<6>(type, filtered, row, prior, bytes); return true;
    case 8: pixelsAtOnce<8>(type, filtered, row, prior, bytes); return true;
    default: break;
    }
#endif
    if (type == Sub)
        subBytes(filtered, row, bytes, pixelBytes);
    else if (type == Average)
        averageBytes(filtered, row, prior, bytes, pixelBytes);
    else
        paethBytes(filtered, row, prior, bytes, pixelBytes);
    return true;
}

}  // namespace png

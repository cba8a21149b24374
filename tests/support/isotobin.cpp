// SPDX-License-Identifier: GPL-3.0-or-later
// isotobin ISO BIN CUE: writes each 2048-byte sector of ISO as a raw 2,352-byte Mode 1
// sector into BIN, as a CD drive reads it (sync bytes, header with the sector's address,
// the data, the EDC checksum, eight bytes of zero, the P and Q error-correction codes), and
// a CUE sheet of one MODE1/2352 track naming BIN. No Debian tool writes such a pair; the
// tests make theirs from ISO images so that the image reader meets raw sectors as a
// ripped disc has them.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Multiplication by 2 in GF(2^8) with the polynomial x^8 + x^4 + x^3 + x^2 + 1 (eccF),
// and the inverse of multiplication by 3 (eccB), for the Reed-Solomon product code; the
// table of the 32-bit EDC checksum, reflected polynomial 0xD8018001.
uint8_t eccF[256], eccB[256];
uint32_t edcTable[256];

void initTables() {
    for (uint32_t i = 0; i < 256; ++i) {
        const uint32_t j = (i << 1) ^ (i & 0x80 ? 0x11D : 0);
        eccF[i] = uint8_t(j);
        eccB[i ^ j] = uint8_t(i);
        uint32_t edc = i;
        for (int k = 0; k < 8; ++k) edc = (edc >> 1) ^ (edc & 1 ? 0xD8018001 : 0);
        edcTable[i] = edc;
    }
}

uint32_t edcOf(const uint8_t* p, size_t n) {
    uint32_t edc = 0;
    while (n--) edc = (edc >> 8) ^ edcTable[(edc ^ *p++) & 0xFF];
    return edc;
}

// One of the two error-correction codes over the sector from its header on: P (86 columns
// of 24 bytes) or Q (52 diagonals of 43 bytes), written to `dest` in two halves.
void eccBlock(const uint8_t* src, uint32_t majorCount, uint32_t minorCount, uint32_t majorMult, uint32_t minorInc,
              uint8_t* dest) {
    const uint32_t size = majorCount * minorCount;
    for (uint32_t major = 0; major < majorCount; ++major) {
        uint32_t index = (major >> 1) * majorMult + (major & 1);
        uint8_t a = 0, b = 0;
        for (uint32_t minor = 0; minor < minorCount; ++minor) {
            const uint8_t t = src[index];
            index += minorInc;
            if (index >= size) index -= size;
            a ^= t;
            b ^= t;
            a = eccF[a];
        }
        a = eccB[eccF[a] ^ b];
        dest[major] = a;
        dest[major + majorCount] = a ^ b;
    }
}

uint8_t bcd(int v) { return uint8_t((v / 10) << 4 | (v % 10)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: isotobin ISO BIN CUE\n");
        return 2;
    }
    initTables();
    FILE* in = std::fopen(argv[1], "rb");
    FILE* out = std::fopen(argv[2], "wb");
    if (!in || !out) return 1;
    uint8_t s[2352];
    for (long lba = 0;; ++lba) {
        std::memset(s, 0, sizeof s);
        if (std::fread(s + 16, 1, 2048, in) != 2048) break;
        std::memset(s + 1, 0xFF, 10);
        const long at = lba + 150;  // the address as minutes, seconds, frames, after the 2 s pregap
        s[12] = bcd(int(at / 4500));
        s[13] = bcd(int(at / 75 % 60));
        s[14] = bcd(int(at % 75));
        s[15] = 1;
        const uint32_t edc = edcOf(s, 2064);
        for (int i = 0; i < 4; ++i) s[2064 + i] = uint8_t(edc >> (8 * i));
        eccBlock(s + 12, 86, 24, 2, 86, s + 2076);
        eccBlock(s + 12, 52, 43, 86, 88, s + 2076 + 172);
        if (std::fwrite(s, 1, sizeof s, out) != sizeof s) return 1;
    }
    std::fclose(in);
    if (std::fclose(out) != 0) return 1;
    std::string name = argv[2];
    name = name.substr(name.find_last_of('/') + 1);
    FILE* cue = std::fopen(argv[3], "w");
    if (!cue) return 1;
    std::fprintf(cue, "FILE \"%s\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n", name.c_str());
    return std::fclose(cue) == 0 ? 0 : 1;
}

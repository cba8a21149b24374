// SPDX-License-Identifier: GPL-3.0-or-later
// isotonrg ISO NRG [--v1]: writes an NRG image of an ISO image, as no Debian tool does.
// The layout is Nero's track-at-once image of one Mode 1 data track: the disc's 2048-byte
// sectors from the file's start, as they lie on the disc; behind them Nero's chunks
// (four-letter id, 32-bit length, data; every number big-endian): the track table, the
// session's track count and the end mark; then the footer that points at the first
// chunk. By default as Nero 5.5 and later write it (an "ETN2" table with 64-bit offsets,
// footer "NER5" + 64-bit offset), with --v1 as the versions before ("ETNF" with 32-bit
// offsets, footer "NERO" + 32-bit offset).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t Mode1 = 0;  // the track table's mode of 2048-byte data sectors

void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char(v >> shift);
}
void put64(std::string& out, uint64_t v) {
    put32(out, uint32_t(v >> 32));
    put32(out, uint32_t(v));
}
void chunk(std::string& out, const char* id, const std::string& data) {
    out += id;
    put32(out, uint32_t(data.size()));
    out += data;
}

// The chunks and the footer for one data track of `bytes` bytes from the file's start.
std::string neroTail(uint64_t bytes, bool v1) {
    const uint64_t start = 0;
    std::string track;
    if (v1) {
        put32(track, uint32_t(start));  // where the track's data lies in the file
        put32(track, uint32_t(bytes));  // its length in bytes
        put32(track, Mode1);
        put32(track, 0);  // its first sector on the disc
        put32(track, 0);
    } else {
        put64(track, start);
        put64(track, bytes);
        put32(track, Mode1);
        put32(track, 0);
        put64(track, 0);
    }
    std::string session;
    put32(session, 1);  // tracks in the session
    std::string tail;
    chunk(tail, v1 ? "ETNF" : "ETN2", track);
    chunk(tail, "SINF", session);
    chunk(tail, "END!", {});
    const uint64_t firstChunk = start + bytes;
    if (v1) {
        put32(tail, 0);  // the 12-byte footer's unused first word
        tail += "NERO";
        put32(tail, uint32_t(firstChunk));
    } else {
        tail += "NER5";
        put64(tail, firstChunk);
    }
    return tail;
}

}  // namespace

int main(int argc, char** argv) {
    const bool v1 = argc == 4 && std::strcmp(argv[3], "--v1") == 0;
    if (argc != 3 && !v1) {
        std::fprintf(stderr, "usage: isotonrg ISO NRG [--v1]\n");
        return 2;
    }
    FILE* in = std::fopen(argv[1], "rb");
    FILE* out = std::fopen(argv[2], "wb");
    if (!in || !out) return 1;
    std::vector<char> buffer(1 << 16);
    uint64_t bytes = 0;
    for (size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0; bytes += got)
        if (std::fwrite(buffer.data(), 1, got, out) != got) return 1;
    std::fclose(in);
    if (bytes % 2048 != 0) {
        std::fprintf(stderr, "isotonrg: %s is no whole number of 2048-byte sectors\n", argv[1]);
        return 1;
    }
    const std::string tail = neroTail(bytes, v1);
    if (std::fwrite(tail.data(), 1, tail.size(), out) != tail.size()) return 1;
    return std::fclose(out) == 0 ? 0 : 1;
}

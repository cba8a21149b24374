// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a CD image file holds, as the image reader (korvalis-catalog-reader --image) hands
// it over: every file and folder with its size and the sector where its bytes begin, and
// where the sectors' data lie in the file that holds them. The program reads a file's
// bytes from there by offset; it never reads the image's own structures.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace catalog {
class PackedReader;
}

namespace cd {

constexpr int SectorDataBytes = 2048;

// Sector n's 2048 data bytes lie at firstSector + n * sectorSize + dataOffset of
// dataFile: the image itself for an ISO or NRG image, the BIN file of a CUE sheet.
struct SectorLayout {
    QString dataFile;
    int64_t firstSector = 0;
    int sectorSize = 2048;
    int dataOffset = 0;
    friend bool operator==(const SectorLayout&, const SectorLayout&) = default;
};

struct ImageEntry {
    QString path;  // below the disc's root, "/"-separated, names as on the disc ("ZIPDAT/000/000.ZIP;1")
    bool directory = false;
    uint64_t size = 0;
    uint32_t sector = 0;  // where the file's bytes begin
    friend bool operator==(const ImageEntry&, const ImageEntry&) = default;
};

struct DiscImageListing {
    bool ok = false;
    QString error;  // why not, naming the image, when !ok (imageFailure)
    SectorLayout layout;
    std::vector<ImageEntry> entries;  // folders before what they hold
};

// "Het cd-image "PATH" kan niet worden gelezen: REASON." -- one form for every failure.
QString imageFailure(const QString& path, const QString& reason);

// The most a listing may hold, however large the image: a collection CD has a few
// thousand files; a directory tree beyond these is damaged or hostile.
constexpr size_t MaxImageEntries = 500'000;
constexpr int MaxImageDepth = 32;

// A name as a case-blind system compares it: letter case ignored and an ISO 9660 version
// suffix dropped ("000.ZIP;1" and "000.zip" are one name, "README.;1" is "readme").
QString foldedDiscName(QStringView name);
// A path below a disc's root ("/" or "\" separated) with each name folded so.
QString foldedDiscPath(QStringView path);

// The first `bytes` bytes of a file (all of them when it has fewer), read from where the
// layout says its sectors lie; nullopt when the data file cannot be read so (moved,
// replaced by a shorter one).
std::optional<QByteArray> readImageFile(const SectorLayout& layout, const ImageEntry& file, qint64 bytes);
// The whole file written to `fd`; where its sectors lie back to back (an ISO file) the
// kernel copies them without a pass through this process's memory. False when the data
// file cannot be read so or fd cannot take the bytes.
bool copyImageFile(const SectorLayout& layout, const ImageEntry& file, int fd);

// False when the listing could not be written whole.
bool writeImageListing(int fd, const DiscImageListing& listing);
// nullopt unless the stream holds exactly one listing and then ends.
std::optional<DiscImageListing> readImageListing(catalog::PackedReader& in);

}  // namespace cd

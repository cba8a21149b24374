// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/cd/DiscImageListing.h"

#include "model/catalog/PackedStream.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>

namespace cd {

namespace {

constexpr char Mark[8] = {'K', 'o', 'r', 'v', 'I', 'm', 'g', '1'};
constexpr uint64_t Listing = 1, Refusal = 2;
// Shares a 64-bit field with the entry's size, which therefore has to stay below 2^63.
constexpr uint64_t DirectoryBit = uint64_t(1) << 63;

// Writes the UTF-16 units as they are, without conversion, so readText gets back the same string.
void writeText(catalog::PackedWriter& out, const QString& text) {
    out.array(std::vector<char16_t>(text.utf16(), text.utf16() + text.size()));
}

bool readText(catalog::PackedReader& in, QString* text) {
    std::vector<char16_t> chars;
    if (!in.array(&chars)) return false;
    *text = QString(reinterpret_cast<const QChar*>(chars.data()), qsizetype(chars.size()));
    return true;
}

QStringView withoutVersion(QStringView name) {
    const qsizetype semicolon = name.lastIndexOf(QLatin1Char(';'));
    // A semicolon at the very start or end is part of the name: ";1" and "A;" stay whole. So does
    // a name with anything but digits after its last semicolon.
    if (semicolon <= 0 || semicolon == name.size() - 1) return name;
    for (qsizetype i = semicolon + 1; i < name.size(); ++i)
        if (!name.at(i).isDigit()) return name;
    QStringView bare = name.left(semicolon);
    if (bare.size() > 1 && bare.endsWith(QLatin1Char('.'))) bare.chop(1);  // "README.;1": a name without extension
    return bare;
}

}  // namespace

QString imageFailure(const QString& path, const QString& reason) {
    // Both values go into one arg() call, so a "%2" inside the path is not taken for the place of
    // the reason.
    return QStringLiteral("Het cd-image \"%1\" kan niet worden gelezen: %2.").arg(path, reason);
}

QString foldedDiscName(QStringView name) { return withoutVersion(name).toString().toCaseFolded(); }

QString foldedDiscPath(QStringView path) {
    QString out;
    out.reserve(path.size());
    qsizetype start = 0;
    // Runs one step past the last character, so the final name is closed off like those before a
    // separator.
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path.at(i) != QLatin1Char('/') && path.at(i) != QLatin1Char('\\')) continue;
        // Empty names are dropped, so leading, doubled and trailing separators vanish:
        // "/ZIPDAT//000.ZIP;1" becomes "zipdat/000.zip".
        if (i > start) {
            if (!out.isEmpty()) out.append(QLatin1Char('/'));
            out.append(foldedDiscName(path.mid(start, i - start)));
        }
        start = i + 1;
    }
    return out;
}

namespace {
constexpr qint64 DataBytes = 2048;  // of a sector
}  // namespace

std::optional<QByteArray> readImageFile(const SectorLayout& layout, const ImageEntry& file, qint64 wanted) {
    if (file.directory) return std::nullopt;
    // A negative request counts as 0, and a request beyond the file's end is cut to its size.
    const qint64 size = std::min<qint64>(qint64(file.size), std::max<qint64>(wanted, 0));
    QFile data(layout.dataFile);
    if (!data.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    // Sectors of 2048 bytes lie back to back in an ISO file: one read. Raw sectors carry
    // a header and error correction around each 2048 bytes: they are read in runs of
    // whole sectors, and each sector's 2048 bytes taken out of the run.
    if (layout.sectorSize == DataBytes) {
        if (size > 0 && (!data.seek(layout.firstSector + qint64(file.sector) * DataBytes + layout.dataOffset) ||
                         data.read(bytes.data(), size) != size))
            return std::nullopt;
        return bytes;
    }
    constexpr qint64 SectorsPerRun = 64;
    QByteArray run;
    qint64 done = 0;
    for (qint64 sector = file.sector; done < size; sector += SectorsPerRun) {
        // Rounded up, so a partly used last sector is read too: 5000 bytes take 3 sectors.
        const qint64 sectors = std::min<qint64>(SectorsPerRun, (size - done + DataBytes - 1) / DataBytes);
        const qint64 first = layout.firstSector + sector * layout.sectorSize;
        // The run stops after the data of its last sector, so the data file need not hold what
        // would follow there. Three sectors of 2352 bytes with the data at 16 make 2 * 2352 + 16 +
        // 2048 = 6768 bytes.
        const qint64 runBytes = (sectors - 1) * layout.sectorSize + layout.dataOffset + DataBytes;
        if (!data.seek(first)) return std::nullopt;
        run = data.read(runBytes);
        if (run.size() != runBytes) return std::nullopt;
        for (qint64 i = 0; i < sectors && done < size; ++i) {
            // The last sector may be used in part: of 5000 bytes, 4096 come from the first two
            // sectors and 904 from the third.
            const qint64 part = std::min<qint64>(DataBytes, size - done);
            std::memcpy(bytes.data() + done, run.constData() + i * layout.sectorSize + layout.dataOffset, size_t(part));
            done += part;
        }
    }
    return bytes;
}

bool copyImageFile(const SectorLayout& layout, const ImageEntry& file, int fd) {
    if (file.directory) return false;
    if (layout.sectorSize == DataBytes) {
        const int in = ::open(QFile::encodeName(layout.dataFile).constData(), O_RDONLY | O_CLOEXEC);
        if (in < 0) return false;
        // sendfile reads from this offset and moves it forward itself, so the loop needs no seek
        // and keeps track only of what is left.
        off_t at = off_t(layout.firstSector + qint64(file.sector) * DataBytes + layout.dataOffset);
        qint64 left = qint64(file.size);
        while (left > 0) {
            const ssize_t sent = ::sendfile(fd, in, &at, size_t(std::min<qint64>(left, qint64(1) << 30)));
            // 0 means the data file ended early. What is left then stays above zero and makes the
            // result false.
            if (sent <= 0) break;
            left -= sent;
        }
        ::close(in);
        return left == 0;
    }
    // Raw sectors have other bytes between the data, so the file is gathered in memory first,
    // whole, and then written.
    const std::optional<QByteArray> bytes = readImageFile(layout, file, qint64(file.size));
    if (!bytes) return false;
    for (qsizetype done = 0; done < bytes->size();) {
        // write may take fewer bytes than offered, so the loop goes on from where it stopped.
        const ssize_t wrote = ::write(fd, bytes->constData() + done, size_t(bytes->size() - done));
        if (wrote <= 0) return false;
        done += wrote;
    }
    return true;
}

// The order of the fields here is the format: readImageListing takes them in the same order, and a
// change to one needs the same change to the other.
bool writeImageListing(int fd, const DiscImageListing& listing) {
    catalog::PackedWriter out(fd);
    out.bytes(Mark, sizeof Mark);
    if (!listing.ok) {
        // A refusal carries its error text and nothing more; layout and entries are left out.
        out.u64(Refusal);
        writeText(out, listing.error);
        return out.ok();
    }
    out.u64(Listing);
    writeText(out, listing.layout.dataFile);
    out.u64(uint64_t(listing.layout.firstSector));
    out.u64(uint64_t(listing.layout.sectorSize));
    out.u64(uint64_t(listing.layout.dataOffset));
    out.u64(listing.entries.size());
    for (const ImageEntry& e : listing.entries) {
        writeText(out, e.path);
        out.u64(e.size | (e.directory ? DirectoryBit : 0));
        out.u64(e.sector);
    }
    return out.ok();
}

std::optional<DiscImageListing> readImageListing(catalog::PackedReader& in) {
    char mark[sizeof Mark];
    uint64_t kind = 0;
    if (!in.bytes(mark, sizeof mark) || std::memcmp(mark, Mark, sizeof Mark) != 0 || !in.u64(&kind))
        return std::nullopt;
    DiscImageListing listing;
    if (kind == Refusal) {
        // A refusal without a reason is rejected, so a listing returned with ok false has an error
        // to show.
        if (!readText(in, &listing.error) || listing.error.isEmpty()) return std::nullopt;
    } else if (kind == Listing) {
        uint64_t first = 0, sectorSize = 0, dataOffset = 0, count = 0;
        if (!readText(in, &listing.layout.dataFile) || !in.u64(&first) || !in.u64(&sectorSize) ||
            !in.u64(&dataOffset) || !in.u64(&count))
            return std::nullopt;
        // The sector size is tested first, so the subtraction cannot wrap below zero. The offset
        // limit keeps the 2048 data bytes inside their sector: at most 304 for sectors of 2352
        // bytes. The count is limited before it decides how much to reserve.
        if (sectorSize < 2048 || sectorSize > 2352 || dataOffset > sectorSize - 2048 || count > MaxImageEntries ||
            first > uint64_t(INT64_MAX))
            return std::nullopt;
        listing.layout.firstSector = int64_t(first);
        listing.layout.sectorSize = int(sectorSize);
        listing.layout.dataOffset = int(dataOffset);
        listing.entries.reserve(size_t(count));
        for (uint64_t i = 0; i < count; ++i) {
            ImageEntry e;
            uint64_t sizeAndKind = 0, sector = 0;
            // The sector travels as 64 bits but is kept in 32, so a larger value is refused rather
            // than cut off.
            if (!readText(in, &e.path) || !in.u64(&sizeAndKind) || !in.u64(&sector) || sector > UINT32_MAX)
                return std::nullopt;
            e.directory = (sizeAndKind & DirectoryBit) != 0;
            e.size = sizeAndKind & ~DirectoryBit;
            e.sector = uint32_t(sector);
            listing.entries.push_back(std::move(e));
        }
        // Set once all entries have been read.
        listing.ok = true;
    } else {
        return std::nullopt;
    }
    // Bytes after the listing make the whole of it invalid, for a refusal as well.
    if (!in.atEnd()) return std::nullopt;
    return listing;
}

}  // namespace cd

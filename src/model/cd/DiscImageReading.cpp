// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/cd/DiscImageReading.h"

#include "model/cd/NrgFooterCheck.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <cdio/cdio.h>
#include <cdio/iso9660.h>
#include <cdio/logging.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>

namespace cd {

namespace {

constexpr int DataBytes = ISO_BLOCKSIZE;  // 2048
constexpr int PrimaryDescriptorSector = 16;

QString damaged(const QString& path, const QString& what) {
    return imageFailure(path, QStringLiteral("het bestand is beschadigd (%1)").arg(what));
}

DiscImageListing refusal(const QString& message) {
    DiscImageListing listing;
    listing.error = message;
    return listing;
}

// libcdio tells what went wrong through its log; the last warning or error becomes part
// of the message instead of a line of its own on stderr.
QByteArray& lastLibraryComplaint() {
    static QByteArray text;
    return text;
}

void keepComplaint(cdio_log_level_t level, const char message[]) {
    if (level >= CDIO_LOG_WARN) lastLibraryComplaint() = QByteArray(message).trimmed();
}

QString withComplaint(const QString& what) {
    const QByteArray& complaint = lastLibraryComplaint();
    return complaint.isEmpty() ? what : QStringLiteral("%1: %2").arg(what, QString::fromUtf8(complaint));
}

QByteArray readAt(QFile& file, qint64 offset, qint64 size) {
    if (!file.seek(offset)) return {};
    return file.read(size);
}

// A name a file can have on a disc: none of "", ".", "..", a separator or a control
// character (which no disc's character set has; in a path or a message a line break
// would make one line two).
bool usableName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

// One directory walk for both of libiso9660's readers (an ISO file, or a disc of
// libcdio's image drivers).
using ReadDirectory = std::function<CdioList_t*(const char* path)>;

struct Walk {
    const QString& image;
    ReadDirectory readDirectory;
    // libiso9660 allocates a directory's recorded size before it reads it: a size that
    // lies would ask for gigabytes. No directory is larger than the file it lies in.
    qint64 largestDirectory;
    DiscImageListing listing;
    QSet<uint32_t> directoriesSeen;
    QString failure;
    // When not empty, the folded names of a path's folders and file: only the entries on
    // that path are listed, and only its folders read.
    QStringList only = {};

    bool walk(const QString& directory, uint32_t sector, quint64 bytes, int depth) {
        if (bytes > quint64(largestDirectory))
            return fail(damaged(image, QStringLiteral("de map \"/%1\" is groter dan het hele bestand").arg(directory)));
        if (depth > MaxImageDepth)
            return fail(damaged(image, QStringLiteral("mappen dieper dan %1 niveaus").arg(MaxImageDepth)));
        if (directoriesSeen.contains(sector))
            return fail(
                damaged(image, QStringLiteral("de map \"/%1\" wijst terug naar een map erboven").arg(directory)));
        directoriesSeen.insert(sector);
        const QByteArray path = "/" + directory.toUtf8() + (directory.isEmpty() ? "" : "/");
        lastLibraryComplaint().clear();
        CdioList_t* entries = readDirectory(path.constData());
        if (!entries)
            return fail(damaged(image, withComplaint(QStringLiteral("de map \"/%1\" is onleesbaar").arg(directory))));
        std::unique_ptr<CdioList_t, void (*)(CdioList_t*)> owned(entries, iso9660_filelist_free);
        struct Folder {
            QString path;
            uint32_t sector;
            quint64 bytes;
        };
        std::vector<Folder> folders;
        QSet<QString> namesTaken;
        for (CdioListNode_t* node = _cdio_list_begin(entries); node; node = _cdio_list_node_next(node)) {
            const auto* stat = static_cast<const iso9660_stat_t*>(_cdio_list_node_data(node));
            const QString name = QString::fromUtf8(stat->filename);
            if (!usableName(name)) continue;
            if (!only.isEmpty() && (depth >= only.size() || foldedDiscName(name) != only[depth])) continue;
            // Two records of one name in a folder are the pieces of a file of more than one
            // extent (or a folder that lies): its bytes do not lie in one run.
            if (!only.isEmpty() && stat->type != iso9660_stat_s::_STAT_DIR) {
                if (namesTaken.contains(name))
                    return fail(damaged(image, QStringLiteral("\"%1\" staat in meer dan één stuk op de schijf")
                                                   .arg(directory.isEmpty() ? name : directory + u'/' + name)));
                namesTaken.insert(name);
            }
            if (listing.entries.size() >= MaxImageEntries)
                return fail(damaged(image, QStringLiteral("meer dan %1 bestanden").arg(MaxImageEntries)));
            ImageEntry entry;
            entry.path = directory.isEmpty() ? name : directory + QLatin1Char('/') + name;
            entry.directory = stat->type == iso9660_stat_s::_STAT_DIR;
            entry.size = stat->size;
            entry.sector = uint32_t(stat->lsn);
            if (entry.directory && (only.isEmpty() || depth + 1 < only.size()))
                folders.push_back({entry.path, entry.sector, entry.size});
            listing.entries.push_back(std::move(entry));
        }
        owned.reset();
        for (const Folder& folder : folders)
            if (!walk(folder.path, folder.sector, folder.bytes, depth + 1)) return false;
        return true;
    }

    bool fail(const QString& message) {
        failure = message;
        return false;
    }
};

// The root directory's recorded size, from the primary volume descriptor's root record.
quint64 rootDirectoryBytes(const QByteArray& descriptor) {
    constexpr qsizetype RootRecord = 156, DataLength = 10;  // little-endian half of the both-endian field
    quint64 bytes = 0;
    for (int i = 3; i >= 0; --i) bytes = bytes << 8 | quint8(descriptor[RootRecord + DataLength + i]);
    return bytes;
}

// Where libcdio's sector 16 and 17 lie in the data file: the layouts a CD image may
// have (2048 bytes of data alone, or raw 2352-byte sectors of Mode 1 or Mode 2 form 1,
// or 2336-byte Mode 2 sectors), behind any header the image format puts in front.
std::optional<SectorLayout> locateSectors(const QString& dataFile, const QByteArray& sector16,
                                          const QByteArray& sector17) {
    QFile file(dataFile);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    struct Shape {
        int size, offset;
    };
    constexpr std::array<Shape, 4> shapes{{{2048, 0}, {2352, 16}, {2352, 24}, {2336, 8}}};
    // Most images begin with their first sector: looked at there before any search.
    for (const Shape& shape : shapes) {
        const qint64 at = qint64(PrimaryDescriptorSector) * shape.size + shape.offset;
        if (readAt(file, at, DataBytes) == sector16 && readAt(file, at + shape.size, DataBytes) == sector17)
            return SectorLayout{QFileInfo(dataFile).absoluteFilePath(), 0, shape.size, shape.offset};
    }
    // An image's data begins within its first megabytes (NRG: after a pregap).
    constexpr qint64 SearchWindow = 64ll << 20;
    const QByteArray signature = sector16.left(7);
    qint64 chunkStart = 0;
    while (chunkStart < std::min(file.size(), SearchWindow)) {
        const QByteArray chunk = readAt(file, chunkStart, (4 << 20) + 8);
        if (chunk.size() < signature.size()) break;
        for (qsizetype at = chunk.indexOf(signature); at >= 0; at = chunk.indexOf(signature, at + 1)) {
            const qint64 found = chunkStart + at;
            for (const Shape& shape : shapes) {
                const qint64 first = found - qint64(PrimaryDescriptorSector) * shape.size - shape.offset;
                if (first < 0) continue;
                if (readAt(file, found, DataBytes) == sector16 &&
                    readAt(file, found + shape.size, DataBytes) == sector17)
                    return SectorLayout{QFileInfo(dataFile).absoluteFilePath(), first, shape.size, shape.offset};
            }
        }
        chunkStart += 4 << 20;
    }
    return std::nullopt;
}

qint64 sectorsIn(const QString& dataFile, const SectorLayout& layout) {
    const qint64 bytes = QFileInfo(dataFile).size() - layout.firstSector - layout.dataOffset;
    if (bytes < DataBytes) return 0;
    return (bytes - DataBytes) / layout.sectorSize + 1;
}

// Every file's bytes must lie in the data: a file past the end is a cut-short image, or
// a directory entry that lies.
std::optional<QString> fileBeyondTheEnd(const DiscImageListing& listing, qint64 sectors) {
    for (const ImageEntry& e : listing.entries) {
        const qint64 end = qint64(e.sector) + qint64((e.size + DataBytes - 1) / DataBytes);
        if (end > sectors) return e.path;
    }
    return std::nullopt;
}

DiscImageListing finish(const QString& image, Walk& walk, std::optional<SectorLayout> layout) {
    if (!walk.failure.isEmpty()) return refusal(walk.failure);
    if (!layout) return refusal(damaged(image, QStringLiteral("de sectoren van de schijf zijn niet te vinden")));
    walk.listing.layout = *layout;
    if (const auto beyond = fileBeyondTheEnd(walk.listing, sectorsIn(layout->dataFile, *layout)))
        return refusal(damaged(
            image, QStringLiteral("\"%1\" ligt voorbij het einde van het bestand; is het afgebroken?").arg(*beyond)));
    walk.listing.ok = true;
    return std::move(walk.listing);
}

DiscImageListing readIsoFile(const QString& image, const QStringList& only) {
    const QByteArray name = QFile::encodeName(image);
    lastLibraryComplaint().clear();
    std::unique_ptr<iso9660_t, bool (*)(iso9660_t*)> iso(iso9660_open_ext(name.constData(), ISO_EXTENSION_ALL),
                                                         iso9660_close);
    if (!iso) return refusal(damaged(image, withComplaint(QStringLiteral("de ISO 9660-beschrijving is onleesbaar"))));
    QByteArray sector16(DataBytes, 0), sector17(DataBytes, 0);
    if (iso9660_iso_seek_read(iso.get(), sector16.data(), PrimaryDescriptorSector, 1) != DataBytes ||
        iso9660_iso_seek_read(iso.get(), sector17.data(), PrimaryDescriptorSector + 1, 1) != DataBytes)
        return refusal(damaged(image, QStringLiteral("te kort")));
    Walk walk{image,
              [&](const char* path) { return iso9660_ifs_readdir(iso.get(), path); },
              QFileInfo(image).size(),
              {},
              {},
              {},
              only};
    walk.walk(QString(), 0xFFFFFFFFu, rootDirectoryBytes(sector16), 0);
    return finish(image, walk, locateSectors(image, sector16, sector17));
}

DiscImageListing readThroughDriver(const QString& image, ImageKind kind, const QStringList& only) {
    const QByteArray name = QFile::encodeName(image);
    lastLibraryComplaint().clear();
    std::unique_ptr<CdIo_t, void (*)(CdIo_t*)> disc(
        kind == ImageKind::Cue ? cdio_open_cue(name.constData()) : cdio_open_nrg(name.constData()), cdio_destroy);
    if (!disc) {
        const QString what = kind == ImageKind::Cue ? QStringLiteral(
                                                          "de CUE-lijst of het BIN-bestand waar ze naar "
                                                          "wijst is onleesbaar of ontbreekt")
                                                    : QStringLiteral("de NRG-beschrijving is onleesbaar");
        return refusal(damaged(image, withComplaint(what)));
    }
    const char* source = cdio_get_arg(disc.get(), "source");
    const QString dataFile = source ? QFile::decodeName(source) : image;
    if (!QFileInfo(dataFile).isFile())
        return refusal(damaged(image, QStringLiteral("het gegevensbestand \"%1\" ontbreekt").arg(dataFile)));
    const track_t first = cdio_get_first_track_num(disc.get());
    if (first == CDIO_INVALID_TRACK || cdio_get_track_format(disc.get(), first) != TRACK_FORMAT_DATA ||
        cdio_get_track_lsn(disc.get(), first) != 0)
        return refusal(damaged(image, QStringLiteral("het eerste spoor is geen gegevensspoor")));
    QByteArray sector16(DataBytes, 0), sector17(DataBytes, 0);
    if (cdio_read_data_sectors(disc.get(), sector16.data(), PrimaryDescriptorSector, DataBytes, 1) !=
            DRIVER_OP_SUCCESS ||
        cdio_read_data_sectors(disc.get(), sector17.data(), PrimaryDescriptorSector + 1, DataBytes, 1) !=
            DRIVER_OP_SUCCESS)
        return refusal(damaged(image, withComplaint(QStringLiteral("te kort"))));
    lastLibraryComplaint().clear();
    if (!iso9660_fs_read_superblock(disc.get(), ISO_EXTENSION_ALL))
        return refusal(damaged(image, withComplaint(QStringLiteral("de ISO 9660-beschrijving is onleesbaar"))));
    Walk walk{image,
              [&](const char* path) { return iso9660_fs_readdir(disc.get(), path); },
              QFileInfo(dataFile).size(),
              {},
              {},
              {},
              only};
    walk.walk(QString(), 0xFFFFFFFFu, rootDirectoryBytes(sector16), 0);
    return finish(image, walk, locateSectors(dataFile, sector16, sector17));
}

DiscImageListing readImage(const QString& path, const QStringList& only) {
    cdio_log_set_handler(keepComplaint);
    if (!QFileInfo(path).isFile()) return refusal(imageFailure(path, QStringLiteral("het bestand bestaat niet")));
    switch (imageKindOf(path)) {
    case ImageKind::Iso: return readIsoFile(path, only);
    case ImageKind::Cue:
        // libcdio takes a CUE sheet only under a name that says so.
        if (!path.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive))
            return refusal(imageFailure(path, QStringLiteral("een CUE-lijst moet op \".cue\" eindigen")));
        return readThroughDriver(path, ImageKind::Cue, only);
    case ImageKind::Nrg: {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) break;
        if (const std::optional<QString> problem = nrgFooterProblem(file)) return refusal(damaged(path, *problem));
        return readThroughDriver(path, ImageKind::Nrg, only);
    }
    case ImageKind::None: break;
    }
    return refusal(imageFailure(path, QStringLiteral("het is geen cd-image (ISO, CUE met BIN, of NRG)")));
}

}  // namespace

FileInImage findFileInImage(const QString& path) {
    FileInImage found;
    // The image is the longest part of the path that is a file of the machine.
    QString image = path;
    while (!image.isEmpty() && !QFileInfo(image).isFile()) {
        const qsizetype slash = image.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) return found;
        image.truncate(slash);
    }
    if (image.isEmpty() || image == path) return found;
    const QString wanted = foldedDiscPath(QStringView(path).mid(image.size() + 1));
    const DiscImageListing listing = readImage(image, wanted.split(QLatin1Char('/'), Qt::SkipEmptyParts));
    if (!listing.ok) {
        found.error = listing.error;
        return found;
    }
    found.layout = listing.layout;
    for (const ImageEntry& e : listing.entries)
        if (!e.directory && foldedDiscPath(e.path) == wanted) {
            found.file = e;
            break;
        }
    return found;
}

DiscImageListing readDiscImage(const QString& path) { return readImage(path, {}); }

}  // namespace cd

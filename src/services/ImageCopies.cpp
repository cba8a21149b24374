// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/ImageCopies.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace cd {

namespace {

constexpr qint64 MaxCopiedFileBytes = qint64(1) << 30;  // a CD holds 700 MB

// A private folder: made with 0700, and one that exists with other rights (or is no
// folder of ours, a link planted by someone else) is not used.
bool privateFolder(const QString& path) {
    if (!QDir().mkpath(path)) return false;
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    return (st.st_mode & 0777) == 0700 || ::chmod(name.constData(), 0700) == 0;
}

// "000.ZIP;1" -> "000.ZIP": the name the file has on the disc, without the ISO version.
QString plainName(const QString& discName) {
    const qsizetype semicolon = discName.lastIndexOf(QLatin1Char(';'));
    if (semicolon <= 0) return discName;
    QString name = discName.left(semicolon);
    if (name.endsWith(QLatin1Char('.'))) name.chop(1);
    return name;
}

QString plainPath(const QString& discPath) {
    QStringList parts = discPath.split(QLatin1Char('/'));
    for (QString& part : parts) part = plainName(part);
    return parts.join(QLatin1Char('/'));
}

qint64 bytesBelow(const QString& folder) {
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) total += QFileInfo(it.next()).size();
    return total;
}

bool removeAll(const QString& folder) {
    // The copies are read-only; their folders are made writable again to be emptied.
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) ::chmod(QFile::encodeName(it.next()).constData(), 0700);
    return QDir(folder).removeRecursively();
}

}  // namespace

ImageCopies::ImageCopies(DiscImages& images, QString cacheRoot) : m_images(images), m_root(std::move(cacheRoot)) {}

QString ImageCopies::defaultCacheRoot() {
    QString base = QFile::decodeName(qgetenv("XDG_CACHE_HOME"));
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/korvalis");
}

std::optional<QString> ImageCopies::copyOut(const DiscImageTree& tree, const QString& folder, const ImageEntry& file) {
    const QString target = folder + QLatin1Char('/') + plainPath(file.path);
    const QFileInfo existing(target);
    if (existing.isFile() && uint64_t(existing.size()) == file.size) return target;  // this image's copy
    if (!QDir().mkpath(QFileInfo(target).path())) return std::nullopt;
    const std::optional<QByteArray> bytes = tree.read(file, MaxCopiedFileBytes);
    if (!bytes) return std::nullopt;
    // Written under another name and renamed: a program never sees half a copy.
    const QString partial = target + QStringLiteral(".part");
    QFile out(partial);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(*bytes) != bytes->size() || !out.flush()) {
        QFile::remove(partial);
        return std::nullopt;
    }
    out.close();
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadUser);
    QFile::remove(target);
    if (!QFile::rename(partial, target)) return std::nullopt;
    return target;
}

std::optional<QString> ImageCopies::realFile(const QString& path, bool withFolder) {
    const std::optional<DiscImages::Place> place = m_images.placeOf(path);
    if (!place) return path;
    if (!place->tree) return std::nullopt;
    const ImageEntry* file = place->tree->find(place->inside);
    if (!file || file->directory) return std::nullopt;
    if (!privateFolder(m_root)) return std::nullopt;
    // One folder per image as it is now: a changed image gets a new folder, and the old
    // copies stay for a program that may still read them.
    const QByteArray version = (place->image + QLatin1Char('\n') + m_images.versionOf(place->image)).toUtf8();
    const QString folder =
        m_root + QLatin1Char('/') +
        QString::fromLatin1(QCryptographicHash::hash(version, QCryptographicHash::Sha256).toHex().left(32));
    if (!privateFolder(folder)) return std::nullopt;
    const std::optional<QString> copy = copyOut(*place->tree, folder, *file);
    if (!copy || !withFolder) return copy;
    const qsizetype slash = file->path.lastIndexOf(QLatin1Char('/'));
    const QString prefix = slash < 0 ? QString() : file->path.left(slash + 1);
    if (prefix.isEmpty()) return copy;  // a file in the root: the root is the whole disc
    for (const ImageEntry& e : place->tree->listing().entries)
        if (!e.directory && e.path.startsWith(prefix) && !copyOut(*place->tree, folder, e)) return std::nullopt;
    return copy;
}

void ImageCopies::trimEarlierCopies(qint64 budgetBytes) {
    const QFileInfoList folders =
        QDir(m_root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time);  // newest first
    qint64 kept = 0;
    for (const QFileInfo& folder : folders) {
        kept += bytesBelow(folder.filePath());
        if (kept > budgetBytes) removeAll(folder.filePath());
    }
}

ImageCopies& programImageCopies() {
    static ImageCopies copies(programImages());
    return copies;
}

}  // namespace cd

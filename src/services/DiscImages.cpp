// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/DiscImages.h"

#include "model/cd/IsolatedImageReader.h"
#include "services/Log.h"

#include <QFile>

#include <sys/stat.h>

namespace cd {

namespace {

// Keeps one record per image path, a file identity and a tree, and lists an image again when the
// identity no longer matches. The identity is built from device, inode, size and modification
// time, and is empty for what is not a regular file. An image has to go through check before
// placeOf can find it. The records are shared between threads, so each access to them holds the
// lock.
QString statIdentity(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return QStringLiteral("%1:%2:%3:%4.%5")
        .arg(st.st_dev)
        .arg(st.st_ino)
        .arg(st.st_size)
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec);
}

}  // namespace

DiscImages::DiscImages(Reader reader) : m_reader(std::move(reader)) {}

QString DiscImages::identityOf(const QString& image, const QString& dataFile) {
    const QString own = statIdentity(image);
    if (own.isEmpty() || dataFile.isEmpty() || dataFile == image) return own;
    const QString data = statIdentity(dataFile);
    // A data file that cannot be found empties the whole identity, and check never accepts an
    // empty one, so the image is listed again next time.
    return data.isEmpty() ? QString() : own + QLatin1Char('+') + data;
}

bool DiscImages::check(const QString& image) {
    QString dataFile;
    {
        const std::lock_guard guard(m_lock);
        const auto it = m_images.constFind(image);
        if (it != m_images.cend()) {
            // A damaged image has no tree and so no known data file; its own file alone is
            // compared. While that is unchanged the answer is false without a new listing, which
            // keeps the error from being logged again.
            if (it->tree) dataFile = it->tree->layout().dataFile;
            if (!it->identity.isEmpty() && identityOf(image, dataFile) == it->identity) return it->tree != nullptr;
        }
    }
    if (statIdentity(image).isEmpty()) {  // taken away: a drive without a disc
        const std::lock_guard guard(m_lock);
        m_images.remove(image);
        return false;
    }
    // The reader runs without the lock, so lookups on another thread need not wait for it.
    DiscImageListing listing = m_reader ? m_reader(image) : DiscImageListing{};
    Known known;
    known.identity = identityOf(image, listing.ok ? listing.layout.dataFile : QString());
    if (listing.ok)
        known.tree = std::make_shared<const DiscImageTree>(std::move(listing));
    else if (!listing.error.isEmpty())
        platform::logLine(listing.error);
    const bool readable = known.tree != nullptr;
    const std::lock_guard guard(m_lock);
    // Places handed out earlier share ownership of the old tree and stay usable after this
    // replaces it.
    m_images.insert(image, std::move(known));
    return readable;
}

std::optional<DiscImages::Place> DiscImages::placeOf(const QString& path) const {
    const std::lock_guard guard(m_lock);
    if (m_images.isEmpty()) return std::nullopt;
    for (auto it = m_images.cbegin(); it != m_images.cend(); ++it) {
        const QString& image = it.key();
        if (!path.startsWith(image)) continue;
        // Keeps "/a/CD1.iso2" from counting as a path inside "/a/CD1.iso".
        if (path.size() != image.size() && path.at(image.size()) != QLatin1Char('/')) continue;
        return Place{it->tree, image, path.mid(image.size() + 1)};
    }
    return std::nullopt;
}

QString DiscImages::versionOf(const QString& image) const {
    const std::lock_guard guard(m_lock);
    return m_images.value(image).identity;
}

DiscImages& programImages() {
    static DiscImages images(listDiscImageIsolated);
    return images;
}

}  // namespace cd

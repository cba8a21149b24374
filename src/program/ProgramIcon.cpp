// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/ProgramIcon.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

namespace resources {

namespace {

QStringList iconFiles() {
    const QDir folder(QStringLiteral(":/icon"));
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("korvalis-*.png")}, QDir::Files))
        files.append(folder.filePath(name));
    return files;
}

}  // namespace

std::future<QList<QImage>> decodeProgramIconLater() {
    // Without an application object Qt must stay on one thread: the pictures are then
    // decoded by whoever asks for them.
    const auto policy = QCoreApplication::instance() ? std::launch::async : std::launch::deferred;
    return std::async(policy, [] {
        QList<QImage> sizes;
        for (const QString& file : iconFiles())
            if (QImage image(file); !image.isNull()) sizes.append(image);
        return sizes;
    });
}

QIcon programIcon(const QList<QImage>& sizes) {
    // Each picture brings its own size; the window system picks the ones it needs.
    QIcon icon;
    for (const QImage& image : sizes) icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

}  // namespace resources

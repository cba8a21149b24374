// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/ProgramIcon.h"

#include "toolkit/StoredPicture.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

namespace resources {

QIcon programIcon() {
    // Each picture brings its own size; the window system picks the ones it needs.
    const QDir folder(QStringLiteral(":/icon"));
    QIcon icon;
    for (const QString& name : folder.entryList({QStringLiteral("korvalis-*.pixels")}, QDir::Files))
        if (const QImage size = platform::storedPictureResource(folder.filePath(name)); !size.isNull())
            icon.addPixmap(QPixmap::fromImage(size));
    return icon;
}

void useProgramIcon() {
    if (QGuiApplication::windowIcon().isNull()) QGuiApplication::setWindowIcon(programIcon());
}

}  // namespace resources

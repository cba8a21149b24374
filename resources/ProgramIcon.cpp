// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ProgramIcon.h"

#include <QDir>

namespace resources {

QIcon programIcon() {
    QIcon icon;
    // Each file brings its own size; the window system picks the ones it needs.
    const QDir folder(QStringLiteral(":/icon"));
    for (const QString& name : folder.entryList({QStringLiteral("korvalis-*.png")}, QDir::Files))
        icon.addFile(folder.filePath(name));
    return icon;
}

}  // namespace resources

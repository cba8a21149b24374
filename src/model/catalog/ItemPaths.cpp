// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/ItemPaths.h"

namespace catalog {

namespace {

// Builds CD paths purely as text, without looking at a disc. Five of the six kinds share this
// shape, with the item number as both directory and file name: "012" and ".zip" give
// \ZIPDAT\012\012.zip.
QString inItemDirectory(const QString& l, const char* extension) {
    return QStringLiteral("\\ZIPDAT\\") + l + u'\\' + l + QLatin1StringView(extension);
}

}  // namespace

QString itemPath(const QString& leitzahl, ItemFile file) {
    switch (file) {
    case ItemFile::Archive: return inItemDirectory(leitzahl, ".zip");
    case ItemFile::TextInfo: return inItemDirectory(leitzahl, ".txt");
    case ItemFile::HelpInfo: return inItemDirectory(leitzahl, ".hlp");
    case ItemFile::Screenshot: return inItemDirectory(leitzahl, ".jpg");
    case ItemFile::HomePageShortcut: return inItemDirectory(leitzahl, ".url");
    case ItemFile::PictureDirScreenshot: return QStringLiteral("\\JPG\\") + leitzahl + QStringLiteral(".jpg");
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new kind is not handled.
    return QString();
}

QString cd1MarkerPath() { return QStringLiteral("\\ZIPDAT\\000\\000.zip"); }

QString cd2MarkerPath() { return QStringLiteral("\\ZIPDAT\\1000\\1000.zip"); }

}  // namespace catalog

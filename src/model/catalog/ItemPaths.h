// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace catalog {

// The files of an item on a CD, named after its item number (Leitzahl).
enum class ItemFile {
    Archive,              // \ZIPDAT\L\L.zip
    TextInfo,             // \ZIPDAT\L\L.txt
    HelpInfo,             // \ZIPDAT\L\L.hlp
    Screenshot,           // \ZIPDAT\L\L.jpg
    HomePageShortcut,     // \ZIPDAT\L\L.url
    PictureDirScreenshot  // \JPG\L.jpg
};

// The path relative to a CD root, with backslashes, the item number inserted exactly as
// stored (no case change, leading zeros kept, nothing escaped). The CD lookup maps it
// onto the drive.
QString itemPath(const QString& leitzahl, ItemFile file);

// The marker files that tell which CD lies in a drive.
QString cd1MarkerPath();  // \ZIPDAT\000\000.zip
QString cd2MarkerPath();  // \ZIPDAT\1000\1000.zip

}  // namespace catalog

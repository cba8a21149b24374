// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads a CD image's directory tree through libcdio's libiso9660: ISO 9660 images (levels
// 1 to 3, with Joliet and Rock Ridge names where they are) and, through libcdio's image
// drivers, BIN/CUE pairs and NRG images. The kind is told by the file's content. Runs in
// the image reader process only (see IsolatedImageReader.h): a hostile image may crash
// or stall libcdio, and that must cost the reader alone.

#include "model/cd/DiscImageListing.h"
#include "model/cd/ImageKind.h"

#include <QString>

namespace cd {

// The image's files and folders and where their bytes lie; on failure a message that
// names the image and what is wrong with it.
DiscImageListing readDiscImage(const QString& path);

// The file at a path below an image's own path ("/home/u/CD1.iso/KORVALIS.MDB", names
// matched as on a disc), found by reading only the folders on its way and checked as a
// listing's files are (its bytes within the image). `error` names the image when it is
// damaged; `file` is empty when the path names no file of a readable image.
struct FileInImage {
    QString error;
    SectorLayout layout;
    std::optional<ImageEntry> file;
};
FileInImage findFileInImage(const QString& path);

}  // namespace cd

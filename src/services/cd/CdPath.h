// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a collection path as the menus write it ("\ZIPDAT\0001\0001.zip", "\DLLB.ZIP",
// or drive-relative "Dllb.zip") maps onto a drive root folder.

#include <QString>
#include <QStringList>

#include <optional>

namespace cd {

// The names below the drive root, in order. nullopt when the path cannot name a file on
// that drive without leaving it: "..", ".", an empty part ("\\server", "a\\b"), a NUL,
// or no name at all. Both "\" and "/" separate parts, as they do on the discs' home
// system.
std::optional<QStringList> pathComponents(const QString& relativePath);

// root + the path with "/" separators; a path without a leading separator is taken
// from the root too. Only text: used where the file was not found.
QString joinOnDrive(const QString& root, const QString& relativePath);

}  // namespace cd

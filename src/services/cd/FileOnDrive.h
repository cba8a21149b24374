// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"

#include <QString>

#include <optional>

namespace cd {

// The real path of a collection file on one drive root, with the case of the names as
// they are on the disc; nullopt when the drive does not hold it or cannot be read.
//
// Discs made for a case-blind system carry names in any case ("ZIPDAT", "Zipdat") and
// ISO 9660 images may show a version suffix ("000.ZIP;1"), so each name matches without
// regard to case and version. The exact path is tried first with a single stat: on a
// normal disc that is the only cost. A name whose real path (symbolic links followed)
// leaves the root's real path counts as not there.
std::optional<QString> findFileOnDrive(const platform::FileSystem& fileSystem, const QString& root,
                                       const QString& relativePath);

}  // namespace cd

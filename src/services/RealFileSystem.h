// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"

namespace platform {

class RealFileSystem final : public FileSystem {
public:
    bool isFile(const QString& path) const override;
    bool isDir(const QString& path) const override;
    std::optional<QStringList> entries(const QString& dir) const override;
    std::optional<QString> realPath(const QString& path) const override;
};

}  // namespace platform

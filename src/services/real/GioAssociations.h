// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"

#include <QHash>

#include <optional>

namespace platform {

// The program that opens a document: the freedesktop default application for the
// document's content type (GIO: file name and first bytes), as the full path of its
// executable. A program set for the document's file name suffix in the settings
// ("zip" -> "/usr/bin/xarchiver") wins over the desktop's choice.
class GioAssociations final : public AssociationLookup {
public:
    // Keys are suffixes without the dot, in any case ("zip", "URL").
    explicit GioAssociations(QHash<QString, QString> programBySuffix = {});
    QString findExecutable(const QString& document, const QString& directory) const override;

    // Opens `document` (a file path or a web address) through the desktop application
    // the lookup finds for it, when that application runs `program`; nullopt when it
    // does not (or the settings name the program), and the caller starts `program`
    // itself. The application's entry gives the command line (never a shell).
    std::optional<StartResult> launch(const QString& program, const QString& document) const;

    static constexpr int maxLength = 254;

private:
    QString defaultProgramFor(const QString& path) const;
    QHash<QString, QString> m_programBySuffix;
};

}  // namespace platform

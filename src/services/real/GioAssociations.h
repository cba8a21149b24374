// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"

#include <QByteArray>
#include <QHash>

#include <memory>
#include <mutex>
#include <optional>

namespace platform {

// The program that opens a document: the freedesktop default application for the
// document's content type (GIO, loaded at the first look-up: file name and first bytes),
// as the full path of its executable; none when GIO's library cannot be loaded. A program set for the document's file name suffix in the settings
// ("zip" -> "/usr/bin/xarchiver") wins over the desktop's choice.
//
// The desktop's choice is looked up once per content type and kept until the desktop's
// entries or defaults change (GIO's GAppInfoMonitor, whose signal comes through the main
// loop): an item's actions ask for the same few types on every page and key.
class GioAssociations final : public AssociationLookup {
public:
    // Keys are suffixes without the dot, in any case ("zip", "URL").
    explicit GioAssociations(QHash<QString, QString> programBySuffix = {});
    ~GioAssociations() override;
    GioAssociations(const GioAssociations&) = delete;
    GioAssociations& operator=(const GioAssociations&) = delete;
    QString findExecutable(const QString& document, const QString& directory) const override;

    // Opens `document` (a file path or a web address) through the desktop application
    // the lookup finds for it, when that application runs `program`; nullopt when it
    // does not (or the settings name the program), and the caller starts `program`
    // itself. The application's entry gives the command line (never a shell).
    std::optional<StartResult> launch(const QString& program, const QString& document) const;

    static constexpr int maxLength = 254;

private:
    QString defaultProgramFor(const QString& path) const;
    void forgetPrograms() const;
    QHash<QString, QString> m_programBySuffix;

    // The program of each content type looked up since the desktop last changed.
    struct Remembered;
    std::unique_ptr<Remembered> m_remembered;
};

}  // namespace platform

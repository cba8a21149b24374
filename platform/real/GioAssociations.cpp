// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/real/GioAssociations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gio/gio.h>

namespace platform {

namespace {

// Enough for every magic rule shared-mime-info has for archives and text.
constexpr qint64 sniffBytes = 4096;

// The full path of a program named in a desktop file or a setting: absolute names are
// checked as they are, bare names are looked up on PATH. Empty when not runnable.
QString resolveProgram(const QString& program) {
    if (program.isEmpty()) return {};
    gchar* found = g_find_program_in_path(QFile::encodeName(program).constData());
    if (!found) return {};
    const QString path = QFile::decodeName(found);
    g_free(found);
    return path;
}

// The document as it lies on disc. The menus name files as a case-blind system does
// ("Dllb.zip" for the disc's "DLLB.ZIP"), so when the exact name is not there the file
// name (not the folders) is matched without regard to case. Empty when there is none.
QString existingDocument(const QString& path) {
    const QFileInfo exact(path);
    if (exact.isFile()) return path;
    const QDir folder = exact.dir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names)
        if (name.compare(exact.fileName(), Qt::CaseInsensitive) == 0) return folder.filePath(name);
    return {};
}

QString withinLimit(const QString& path) {
    // A cut path would name some other file; a path that does not fit is no answer.
    return path.size() <= GioAssociations::maxLength ? path : QString();
}

}  // namespace

GioAssociations::GioAssociations(QHash<QString, QString> programBySuffix) {
    for (auto it = programBySuffix.cbegin(); it != programBySuffix.cend(); ++it) {
        QString suffix = it.key().toLower();
        if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
        m_programBySuffix.insert(suffix, it.value());
    }
}

QString GioAssociations::findExecutable(const QString& document, const QString& directory) const {
    if (document.isEmpty()) return {};
    const QDir base(directory.isEmpty() ? QDir::currentPath() : directory);
    const QString path = existingDocument(base.filePath(document));
    if (path.isEmpty()) return {};

    const QString suffix = QFileInfo(path).suffix().toLower();
    const auto configured = m_programBySuffix.constFind(suffix);
    if (configured != m_programBySuffix.cend()) return withinLimit(resolveProgram(configured.value()));
    return withinLimit(defaultProgramFor(path));
}

QString GioAssociations::defaultProgramFor(const QString& path) const {
    QByteArray head;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) head = file.read(sniffBytes);

    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    gchar* type = g_content_type_guess(name.constData(),
                                       reinterpret_cast<const guchar*>(head.constData()),
                                       gsize(head.size()), nullptr);
    if (!type) return {};
    // An Internet shortcut is opened by the web browser: the desktop names that as the
    // handler of http links, not of the shortcut's own type.
    const bool shortcut = g_content_type_is_a(type, "application/x-mswinurl");
    GAppInfo* app = g_app_info_get_default_for_type(shortcut ? "x-scheme-handler/http" : type, FALSE);
    g_free(type);
    if (!app) return {};
    const char* executable = g_app_info_get_executable(app);
    const QString program = executable ? resolveProgram(QFile::decodeName(executable)) : QString();
    g_object_unref(app);
    return program;
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/GioAssociations.h"

#include "services/DiscImages.h"
#include "services/real/GioLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    // Inside a CD image, names match as on a disc anyway.
    if (const auto place = cd::programImages().placeOf(path))
        return place->tree && place->tree->isFile(place->inside) ? path : QString();
    const QFileInfo exact(path);
    if (exact.isFile()) return path;
    const QDir folder = exact.dir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names)
        if (name.compare(exact.fileName(), Qt::CaseInsensitive) == 0) return folder.filePath(name);
    return {};
}

// The executable an application's entry names, as a full path ("env" -> /usr/bin/env).
QString programOf(const GioLibrary& gio, GAppInfo* app) {
    const char* executable = gio.appInfoGetExecutable(app);
    return executable ? resolveProgram(QFile::decodeName(executable)) : QString();
}

// The type whose default application opens a file: its content type (file name and
// first bytes); an Internet shortcut goes to the web browser, which the desktop names as
// the handler of http links, not of the shortcut's own type. Empty when there is none.
QByteArray handledTypeOf(const GioLibrary& gio, const QString& path) {
    QByteArray head;
    if (const auto place = cd::programImages().placeOf(path)) {
        if (const cd::ImageEntry* entry = place->tree ? place->tree->find(place->inside) : nullptr)
            head = place->tree->readStart(*entry, sniffBytes).value_or(QByteArray());
    } else if (QFile file(path); file.open(QIODevice::ReadOnly)) {
        head = file.read(sniffBytes);
    }
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    gchar* type = gio.contentTypeGuess(name.constData(), reinterpret_cast<const guchar*>(head.constData()),
                                       gsize(head.size()), nullptr);
    if (!type) return {};
    const bool shortcut = gio.contentTypeIsA(type, "application/x-mswinurl");
    const QByteArray handled = shortcut ? QByteArray("x-scheme-handler/http") : QByteArray(type);
    g_free(type);
    return handled;
}

// The desktop's application for a file; null when there is none.
GAppInfo* defaultAppFor(const GioLibrary& gio, const QString& path) {
    const QByteArray type = handledTypeOf(gio, path);
    return type.isEmpty() ? nullptr : gio.appInfoGetDefaultForType(type.constData(), FALSE);
}

// The scheme of a web address ("http" of "http://..."); empty for a file path.
QByteArray webScheme(const QString& document) {
    for (const char* scheme : {"http", "https", "ftp"})
        if (document.startsWith(QLatin1String(scheme) + QLatin1Char(':'), Qt::CaseInsensitive))
            return QByteArray(scheme);
    return {};
}

QString withinLimit(const QString& path) {
    // A cut path would name some other file; a path that does not fit is no answer.
    return path.size() <= GioAssociations::maxLength ? path : QString();
}

}  // namespace

struct GioAssociations::Remembered {
    std::mutex mutex;
    QHash<QByteArray, QString> programOfType;
    GAppInfoMonitor* monitor = nullptr;  // made at the first look-up
    gulong changed = 0;
};

GioAssociations::GioAssociations(QHash<QString, QString> programBySuffix) : m_remembered(new Remembered) {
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

GioAssociations::~GioAssociations() {
    if (m_remembered->monitor) {  // so GIO was loaded
        const GioLibrary& gio = *gioLibrary();
        gio.signalHandlerDisconnect(m_remembered->monitor, m_remembered->changed);
        gio.objectUnref(m_remembered->monitor);
    }
}

void GioAssociations::forgetPrograms() const {
    const std::lock_guard<std::mutex> lock(m_remembered->mutex);
    m_remembered->programOfType.clear();
}

QString GioAssociations::defaultProgramFor(const QString& path) const {
    const GioLibrary* gio = gioLibrary();
    if (!gio) return {};
    const QByteArray type = handledTypeOf(*gio, path);
    if (type.isEmpty()) return {};
    Remembered& r = *m_remembered;
    {
        const std::lock_guard<std::mutex> lock(r.mutex);
        if (!r.monitor) {
            r.monitor = gio->appInfoMonitorGet();
            r.changed = gio->signalConnectData(
                r.monitor, "changed",
                G_CALLBACK(+[](const GioAssociations* self, GAppInfoMonitor*) { self->forgetPrograms(); }),
                const_cast<GioAssociations*>(this), nullptr, G_CONNECT_SWAPPED);
        }
        const auto known = r.programOfType.constFind(type);
        if (known != r.programOfType.constEnd()) return *known;
    }
    GAppInfo* app = gio->appInfoGetDefaultForType(type.constData(), FALSE);
    const QString program = app ? programOf(*gio, app) : QString();
    if (app) gio->objectUnref(app);
    const std::lock_guard<std::mutex> lock(r.mutex);
    r.programOfType.insert(type, program);
    return program;
}

std::optional<StartResult> GioAssociations::launch(const QString& program, const QString& document) const {
    if (program.isEmpty() || document.isEmpty()) return std::nullopt;
    const GioLibrary* gio = gioLibrary();
    if (!gio) return std::nullopt;
    const QByteArray scheme = webScheme(document);
    QString path;
    GAppInfo* app = nullptr;
    if (!scheme.isEmpty()) {
        app = gio->appInfoGetDefaultForType("x-scheme-handler/" + scheme, FALSE);
    } else {
        path = existingDocument(QDir::current().absoluteFilePath(document));
        if (path.isEmpty() || m_programBySuffix.contains(QFileInfo(path).suffix().toLower())) return std::nullopt;
        app = defaultAppFor(*gio, path);
    }
    if (!app) return std::nullopt;
    if (programOf(*gio, app) != program) {
        gio->objectUnref(app);
        return std::nullopt;
    }

    GError* error = nullptr;
    gboolean started = FALSE;
    if (!scheme.isEmpty()) {
        const QByteArray uri = document.toUtf8();
        GList uris{const_cast<char*>(uri.constData()), nullptr, nullptr};
        started = gio->appInfoLaunchUris(app, &uris, nullptr, &error);
    } else {
        GFile* file = gio->fileNewForPath(QFile::encodeName(path).constData());
        GList files{file, nullptr, nullptr};
        started = gio->appInfoLaunch(app, &files, nullptr, &error);
        gio->objectUnref(file);
    }
    StartResult result{started != FALSE, {}};
    if (!started)
        result.error =
            QStringLiteral("cannot start \"%1\" through %2: %3")
                .arg(program, QString::fromUtf8(gio->appInfoGetId(app) ? gio->appInfoGetId(app) : "its entry"),
                     error ? QString::fromUtf8(error->message) : QStringLiteral("start failed"));
    if (error) g_error_free(error);
    gio->objectUnref(app);
    return result;
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TestDesktop.h"

#include "tests/support/TestFiles.h"

namespace testing {

// Lays out a private desktop in a temporary folder and points the process's environment at it. The
// shorter build wraps one recorder entry in a list for the longer one, which makes the links, then
// the desktop entries and the defaults list, and last sets the variables. The folder goes when the
// object does, so the object must outlive the lookups made in it.
TestDesktop::Entry TestDesktop::recorderEntry(const QStringList& mimeTypes) {
    return {QStringLiteral("korvalis-recorder.desktop"), QStringLiteral("korvalis_recorder %f"), mimeTypes};
}

bool TestDesktop::build(const QString& recorder, const QStringList& mimeTypes) {
    return build(recorder, QList<Entry>{recorderEntry(mimeTypes)});
}

bool TestDesktop::build(const QString& recorder, const QList<Entry>& entries) {
    if (!m_dir.isValid()) return false;
    // Each step runs only if those before it worked. QFile::link does not replace an existing
    // name, so a second build on the same object returns false.
    bool ok = QDir().mkpath(path(QStringLiteral("bin"))) && QDir().mkpath(path(QStringLiteral("data-dirs"))) &&
              QFile::link(recorder, this->recorder()) &&
              QFile::link(QStringLiteral("/usr/share/mime"), path(QStringLiteral("data-dirs/mime")));
    QByteArray defaults = "[Default Applications]\n";
    for (const Entry& entry : entries) {
        QByteArray types;
        for (const QString& type : entry.mimeTypes) {
            // For image/png and image/jpeg this gives "image/png;image/jpeg;" and one line each
            // among the defaults.
            types += type.toUtf8() + ';';
            defaults += type.toUtf8() + '=' + entry.fileName.toUtf8() + '\n';
        }
        ok = ok && writeFile(path(QStringLiteral("data-home/applications/") + entry.fileName),
                             "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + entry.exec.toUtf8() +
                                 "\nMimeType=" + types + "\n");
    }
    ok = ok && writeFile(path(QStringLiteral("config/mimeapps.list")), defaults);
    // The variables change even after a failed step, so the caller must heed the result.
    qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("data-home"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(path(QStringLiteral("data-dirs"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(path(QStringLiteral("config-dirs"))));
    // The copies of files out of CD images go to the test's cache, not the user's.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(path(QStringLiteral("cache"))));
    qputenv("GIO_USE_VFS", "local");
    qputenv("PATH", QFile::encodeName(path(QStringLiteral("bin"))) + ":/usr/bin:/bin");
    return ok;
}

}  // namespace testing

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TestDesktop.h"

#include "tests/support/TestFiles.h"

namespace testing {

bool TestDesktop::build(const QString& recorder, const QStringList& mimeTypes) {
    if (!m_dir.isValid()) return false;
    const QString desktopFile = QStringLiteral("korvalis-recorder.desktop");
    QByteArray types, defaults = "[Default Applications]\n";
    for (const QString& type : mimeTypes) {
        types += type.toUtf8() + ';';
        defaults += type.toUtf8() + '=' + desktopFile.toUtf8() + '\n';
    }
    const bool ok = QDir().mkpath(path(QStringLiteral("bin"))) &&
                    QDir().mkpath(path(QStringLiteral("data-dirs"))) &&
                    QFile::link(recorder, this->recorder()) &&
                    QFile::link(QStringLiteral("/usr/share/mime"), path(QStringLiteral("data-dirs/mime"))) &&
                    writeFile(path(QStringLiteral("data-home/applications/") + desktopFile),
                              "[Desktop Entry]\nType=Application\nName=Recorder\n"
                              "Exec=korvalis_recorder %f\nMimeType=" + types + "\n") &&
                    writeFile(path(QStringLiteral("config/mimeapps.list")), defaults);
    qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("data-home"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(path(QStringLiteral("data-dirs"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(path(QStringLiteral("config-dirs"))));
    qputenv("GIO_USE_VFS", "local");
    qputenv("PATH", QFile::encodeName(path(QStringLiteral("bin"))) + ":/usr/bin:/bin");
    return ok;
}

}  // namespace testing

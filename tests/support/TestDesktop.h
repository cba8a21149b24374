// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A desktop made for a test: its own XDG folders with one application, the recording
// program (bin/korvalis_recorder, also on PATH), the default for the MIME types the test
// names, and the system's MIME database. GIO reads its environment once, so the desktop
// is built in main before anything touches GIO: runInTestDesktop does that.

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace testing {

class TestDesktop {
public:
    // Builds the folders and points XDG_* (the cache too), PATH and GIO_USE_VFS at them. recorder is the
    // recording program; mimeTypes are the types it opens by default.
    bool build(const QString& recorder, const QStringList& mimeTypes);
    // The same with several applications, each the default for its types.
    struct Entry {
        QString fileName;  // "korvalis-viewer.desktop"
        QString exec;      // its Exec line, field codes included
        QStringList mimeTypes;
    };
    bool build(const QString& recorder, const QList<Entry>& entries);
    // The recording program's entry, "korvalis_recorder %f", for the types.
    static Entry recorderEntry(const QStringList& mimeTypes);

    QString path(const QString& relative = {}) const { return m_dir.filePath(relative); }
    // The recording program as the desktop's lookups answer it.
    QString recorder() const { return path(QStringLiteral("bin/korvalis_recorder")); }

private:
    QTemporaryDir m_dir;
};

// main() of a test that runs in a TestDesktop: builds it (with `entries`, or with the one
// recorder entry for mimeTypes), then the application App (QCoreApplication or
// QApplication), then runs Test, which is made with the desktop.
template <class Test, class App>
int runInTestDesktopWith(int argc, char** argv, const QString& recorder, const QList<TestDesktop::Entry>& entries) {
    TestDesktop desktop;
    if (!desktop.build(recorder, entries)) {
        qCritical("cannot build the test desktop in %s", qPrintable(desktop.path()));
        return 1;
    }
    App app(argc, argv);
    Test test(desktop);
    return QTest::qExec(&test, argc, argv);
}

template <class Test, class App>
int runInTestDesktop(int argc, char** argv, const QString& recorder, const QStringList& mimeTypes) {
    return runInTestDesktopWith<Test, App>(argc, argv, recorder, {TestDesktop::recorderEntry(mimeTypes)});
}

}  // namespace testing

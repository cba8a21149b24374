// SPDX-License-Identifier: GPL-3.0-or-later
// The display check against real sockets: a listening one stands for a Wayland compositor
// (the check only connects), a socket file nobody listens at any more for one that has
// gone. No X server is used; the X display's own cases run in startup-messages.sh.
#include "program/DisplayCheck.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A Unix socket bound at `path`; listening, or closed again so that only its file stays.
int boundSocket(const QString& path, bool listening) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray file = QFile::encodeName(path);
    std::memcpy(address.sun_path, file.constData(), size_t(file.size()));
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return -1;
    if (!listening) {
        close(fd);
        return 0;
    }
    return listen(fd, 4) == 0 ? fd : -1;
}

const char* const DisplayVariables[] = {"DISPLAY",         "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                        "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "XDG_SESSION_TYPE"};

}  // namespace

class DisplayCheckTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_runtime;  // XDG_RUNTIME_DIR: "live" listens, "gone" is a stale socket file
    int m_live = -1;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_runtime.isValid());
        m_live = boundSocket(m_runtime.filePath("live"), true);
        QVERIFY(m_live >= 0);
        QCOMPARE(boundSocket(m_runtime.filePath("gone"), false), 0);
    }
    void cleanupTestCase() { close(m_live); }
    void init() {
        for (const char* name : DisplayVariables) qunsetenv(name);
    }

    // Each row: the environment (NAME=VALUE ..., @DIR@ standing for the folder above), the
    // program's arguments, and the start of the check's message (empty: Qt may start).
    void waylandIsTriedWhereQtTriesIt_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        const QString none;
        // clang-format off
        QTest::newRow("a compositor at WAYLAND_DISPLAY") << QStringList{"WAYLAND_DISPLAY=live", "XDG_RUNTIME_DIR=@DIR@"} << QStringList{} << none;
        QTest::newRow("WAYLAND_DISPLAY as a path") << QStringList{"WAYLAND_DISPLAY=@DIR@/live"} << QStringList{} << none;
        QTest::newRow("the platform wayland, a compositor named") << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=live", "XDG_RUNTIME_DIR=@DIR@"} << QStringList{} << none;
        QTest::newRow("-platform wayland-egl, a compositor named") << QStringList{"WAYLAND_DISPLAY=live", "XDG_RUNTIME_DIR=@DIR@"} << QStringList{"-platform", "wayland-egl"} << none;
        QTest::newRow("a socket handed over") << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_SOCKET=3"} << QStringList{} << none;
        QTest::newRow("another platform is Qt's choice") << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{} << none;
        QTest::newRow("a compositor gone, no X display") << QStringList{"WAYLAND_DISPLAY=gone", "XDG_RUNTIME_DIR=@DIR@"} << QStringList{} << "cannot reach the Wayland display \"gone\": no compositor listens at @DIR@/gone";
        QTest::newRow("no socket at all") << QStringList{"WAYLAND_DISPLAY=never", "XDG_RUNTIME_DIR=@DIR@"} << QStringList{} << "cannot reach the Wayland display \"never\": no compositor listens at @DIR@/never";
        QTest::newRow("the platform wayland without a name looks at wayland-0") << QStringList{"QT_QPA_PLATFORM=wayland", "XDG_RUNTIME_DIR=@DIR@"} << QStringList{} << "cannot reach the Wayland display \"wayland-0\": no compositor listens at @DIR@/wayland-0";
        QTest::newRow("a Wayland session without a compositor") << QStringList{"XDG_SESSION_TYPE=wayland", "XDG_RUNTIME_DIR=@DIR@"} << QStringList{} << "cannot reach the Wayland display \"wayland-0\"";
        QTest::newRow("no runtime folder") << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=live"} << QStringList{} << "cannot reach the Wayland display \"live\": XDG_RUNTIME_DIR, the " "folder of its socket, is not set";
        QTest::newRow("a list: Wayland gone, X11 without a display") << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "WAYLAND_DISPLAY=gone", "XDG_RUNTIME_DIR=@DIR@"} << QStringList{} << "cannot reach the Wayland display \"gone\": no compositor listens at @DIR@/gone; no display to " "show the menus on (DISPLAY is not set)";
        QTest::newRow("a list whose second is a compositor") << QStringList{"QT_QPA_PLATFORM=xcb;wayland", "WAYLAND_DISPLAY=live", "XDG_RUNTIME_DIR=@DIR@"} << QStringList{} << none;
        QTest::newRow("nothing set") << QStringList{} << QStringList{} << "no display to show the menus on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        // clang-format on
    }
    void waylandIsTriedWhereQtTriesIt() {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        for (QString setting : environment) {
            setting.replace("@DIR@", m_runtime.path());
            qputenv(setting.section('=', 0, 0).toLocal8Bit(), setting.section('=', 1).toLocal8Bit());
        }
        const QString got = shell::displayProblem(arguments);
        problem.replace("@DIR@", m_runtime.path());
        if (problem.isEmpty())
            QCOMPARE(got, QString());
        else
            QVERIFY2(got.startsWith(problem), qPrintable(got));
    }
};

QTEST_GUILESS_MAIN(DisplayCheckTest)
#include "tst_displaycheck.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/DisplayCheck.h"

#include <QDir>
#include <QFile>

#include <xcb/xcb.h>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace shell {

namespace {

// The value of a Qt option ("-display :1", "--display=:1"), or empty.
QString optionValue(const QStringList& arguments, QLatin1StringView name) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString arg = arguments.at(i);
        if (arg.startsWith(QLatin1String("--"))) arg.remove(0, 1);
        if (arg == QLatin1Char('-') + name && i + 1 < arguments.size()) return arguments.at(i + 1);
        if (arg.startsWith(QLatin1Char('-') + name + QLatin1Char('='))) return arg.section(QLatin1Char('='), 1);
    }
    return QString();
}

// xcb_connect's own words for why a display cannot be opened.
QString xcbReason(int error) {
    switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR: return QStringLiteral("the name is not a display name");
    case XCB_CONN_CLOSED_INVALID_SCREEN: return QStringLiteral("the display has no such screen");
    case XCB_CONN_CLOSED_EXT_NOTSUPPORTED: return QStringLiteral("the server lacks a needed extension");
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT: return QStringLiteral("out of memory");
    default: return QStringLiteral("no X server answers there, or it refuses this user");
    }
}

// Why no Wayland compositor answers where Qt's Wayland plugin (libwayland-client) would
// connect: WAYLAND_DISPLAY, "wayland-0" when that is unset, a socket below
// XDG_RUNTIME_DIR unless the name is a path. Empty when one answers. A socket handed
// over in WAYLAND_SOCKET is the compositor's own: it is left to Qt.
QString waylandProblem() {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET")) return QString();
    const QString name = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ? qEnvironmentVariable("WAYLAND_DISPLAY")
                                                                      : QStringLiteral("wayland-0");
    const QString cannot = QStringLiteral("cannot reach the Wayland display \"%1\": ").arg(name);
    QString path = name;
    if (!name.startsWith(QLatin1Char('/'))) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty()) return cannot + QStringLiteral("XDG_RUNTIME_DIR, the folder of its socket, is not set");
        path = QDir(runtime).filePath(name);
    }
    const QByteArray file = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(file.size()) >= sizeof address.sun_path)
        return cannot + QStringLiteral("the path %1 is too long").arg(path);
    std::memcpy(address.sun_path, file.constData(), size_t(file.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return cannot + QString::fromLocal8Bit(std::strerror(errno));
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const int error = errno;
    close(fd);
    if (answered) return QString();
    if (error == ENOENT || error == ECONNREFUSED)
        return cannot + QStringLiteral("no compositor listens at %1").arg(path);
    return cannot + QStringLiteral("%1 (%2)").arg(QString::fromLocal8Bit(std::strerror(error)), path);
}

// Why the X display named by -display or DISPLAY cannot be opened; empty when it can.
QString x11Problem(const QString& display) {
    if (display.isEmpty()) return QStringLiteral("no display to show the menus on (DISPLAY is not set)");
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error == 0) return QString();
    return QStringLiteral("cannot open the display \"%1\": %2").arg(display, xcbReason(error));
}

}  // namespace

QString displayProblem(const QStringList& arguments) {
    QString display = optionValue(arguments, QLatin1StringView("display"));
    if (display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
    QString platform = optionValue(arguments, QLatin1StringView("platform"));
    if (platform.isEmpty()) platform = qEnvironmentVariable("QT_QPA_PLATFORM");

    // The platforms Qt will try, in its order: the named ones ("wayland;xcb" is a list), or
    // without a name Wayland in a Wayland session, then X11.
    QStringList tried;
    if (!platform.isEmpty()) {
        for (const QString& entry : platform.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString plugin = entry.section(QLatin1Char(':'), 0, 0);
            if (plugin.startsWith(QLatin1String("wayland")))
                tried.append(QStringLiteral("wayland"));
            else if (plugin == QLatin1String("xcb"))
                tried.append(QStringLiteral("xcb"));
            else
                return QString();  // offscreen, vnc, eglfs ...: Qt's own choice
        }
    } else {
        if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
            qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
            tried.append(QStringLiteral("wayland"));
        if (!display.isEmpty()) tried.append(QStringLiteral("xcb"));
        if (tried.isEmpty())
            return QStringLiteral("no display to show the menus on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    }

    QStringList problems;
    for (const QString& plugin : tried) {
        const QString problem = plugin == QLatin1String("wayland") ? waylandProblem() : x11Problem(display);
        if (problem.isEmpty()) return QString();
        problems.append(problem);
    }
    return problems.join(QStringLiteral("; "));
}

}  // namespace shell

// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/DisplayCheck.h"

#include <xcb/xcb.h>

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

}  // namespace

QString displayProblem(const QStringList& arguments) {
    QString platform = optionValue(arguments, QLatin1StringView("platform"));
    if (platform.isEmpty()) platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const bool x11Named = platform.startsWith(QLatin1String("xcb"));
    if (!platform.isEmpty() && !x11Named) return QString();  // offscreen, wayland, vnc, ...

    QString display = optionValue(arguments, QLatin1StringView("display"));
    if (display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
    const bool wayland = !x11Named && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        if (wayland) return QString();
        return QStringLiteral("no display to show the menus on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    }

    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    // On a Wayland session Qt tries Wayland first; the X display is only its fallback.
    if (error == 0 || wayland) return QString();
    return QStringLiteral("cannot open the display \"%1\": %2").arg(display, xcbReason(error));
}

}  // namespace shell

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads what tests/support/recorder wrote: the argument list of each call, in order.

#include <QFile>
#include <QList>
#include <QStringList>

namespace testing {

// Turns the recorder's lines back into argument lists: "call" opens a list, "arg " lines fill it
// and "end" stores it. A call without its "end" is dropped, and a file that cannot be opened gives
// an empty list, just like no calls.
inline QList<QStringList> readRecording(const QString& file) {
    QList<QStringList> calls;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return calls;
    QStringList current;
    bool inCall = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line == QLatin1String("call")) {
            current.clear();
            inCall = true;
        } else if (line == QLatin1String("end") && inCall) {
            calls.append(current);
            inCall = false;
        } else if (inCall && line.startsWith(QLatin1String("arg "))) {
            // Cuts off just the four characters of "arg ", so an empty argument survives as an
            // empty string.
            current.append(line.mid(4));
        }
    }
    return calls;
}

}  // namespace testing

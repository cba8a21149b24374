// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads what tests/support/recorder wrote: the argument list of each call, in order, and
// what the started program found in the files its arguments name.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>

#include <optional>

namespace testing {

struct RecordedArgument {
    QString text;
    std::optional<QByteArray> bytes;  // the file it names as the program read it; none if no readable file
};
using RecordedCall = QList<RecordedArgument>;

inline QList<RecordedCall> readRecordedCalls(const QString& file) {
    QList<RecordedCall> calls;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return calls;
    RecordedCall current;
    bool inCall = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        if (raw == "call") {
            current.clear();
            inCall = true;
        } else if (raw == "end" && inCall) {
            calls.append(current);
            inCall = false;
        } else if (inCall && raw.startsWith("arg ")) {
            current.append({QString::fromUtf8(raw.mid(4)), std::nullopt});
        } else if (inCall && raw.startsWith("bytes ") && !current.isEmpty()) {
            current.last().bytes = QByteArray::fromHex(raw.mid(6));
        }
    }
    return calls;
}

inline QList<QStringList> readRecording(const QString& file) {
    QList<QStringList> calls;
    for (const RecordedCall& call : readRecordedCalls(file)) {
        QStringList arguments;
        for (const RecordedArgument& argument : call) arguments.append(argument.text);
        calls.append(arguments);
    }
    return calls;
}

}  // namespace testing

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's messages to whoever reads its stderr: a failed start, a face or query
// that could not be had, a file that cannot be written. One line each, the program's
// name in front ("korvalis: the face :/faces/3.png cannot be loaded"). Normal output
// (--help, --version, a tool's report on stdout) does not go through here.

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace platform {

namespace logging {
inline const char* programName = "korvalis";
}  // namespace logging

// The name in front of every line; the command-line tools set theirs once, at the start.
inline void setLogName(const char* name) { logging::programName = name; }

// Writes "<name>: <text>" and a line end to stderr at once, in the locale's encoding.
inline void logLine(const QString& text) {
    const QByteArray line = QByteArray(logging::programName) + ": " + text.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

}  // namespace platform

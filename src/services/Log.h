// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's messages to whoever reads its stderr: a failed start, a face or query
// that could not be had, a file that cannot be written. One line each, the program's
// name in front ("korvalis: the face :/faces/3.png cannot be loaded"). Normal output
// (--help, --version, a tool's report on stdout) does not go through here.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace platform {

namespace logging {
inline const char* programName = "korvalis";
}  // namespace logging

// The name in front of every line; the command-line tools set theirs once, at the start.
inline void setLogName(const char* name) { logging::programName = name; }

// Writes "<name>: <text>" and a line end to stderr at once, in the locale's encoding; a
// text of several lines (a list of places searched) has the name in front of each, and
// its blank lines are left out.
inline void logLine(const QString& text) {
    QByteArray out;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
        out += QByteArray(logging::programName) + ": " + line.toLocal8Bit() + '\n';
    std::fwrite(out.constData(), 1, size_t(out.size()), stderr);
}

}  // namespace platform

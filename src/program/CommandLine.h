// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace shell {

// What the user can set when starting the program.
struct Options {
    QString catalogFile;  // --catalog: empty means the usual search (working directory, CDs)
    QStringList cdRoots;  // --cd and the images, in drive order: empty means the CDs mounted
};

struct ParsedCommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Fail } action = Action::Run;
    Options options;
    QString message;    // help text, version text or the error
    QStringList notes;  // for stderr before the program runs (a drive's folder not there yet)
    int exitCode() const { return action == Action::Fail ? 2 : 0; }
};

// Parses the arguments after the program name (Qt's own options already removed).
ParsedCommandLine parseCommandLine(const QStringList& arguments);

QString helpText();

}  // namespace shell

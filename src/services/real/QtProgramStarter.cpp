// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/QtProgramStarter.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {

// Starts programs detached and reports each failure as a sentence built by failed(). open() first
// offers the document to the desktop's associations and falls back to start() with the document as
// the only argument. start() finds the executable and checks it before the process is launched.
StartResult failed(const QString& program, const QString& reason) {
    return {false, QStringLiteral("cannot start \"%1\": %2").arg(program, reason)};
}

}  // namespace

StartResult QtProgramStarter::open(const QString& program, const QString& document) {
    // An empty result means the desktop did not take the document; a launch it tried and failed is
    // returned as it is, without a second try through start().
    if (m_desktop)
        if (std::optional<StartResult> launched = m_desktop->launch(program, document)) return *launched;
    return start(program, {document});
}

StartResult QtProgramStarter::start(const QString& program, const QStringList& arguments) {
    if (program.isEmpty()) return failed(program, QStringLiteral("no program given"));

    // Checked here so that the reason is a sentence and not only "failed to start".
    QString executable = program;
    // A name with a slash is taken as a path and skips the PATH search.
    if (!program.contains(QLatin1Char('/'))) {
        executable = QStandardPaths::findExecutable(program);
        if (executable.isEmpty()) return failed(program, QStringLiteral("not found on PATH"));
    }
    const QFileInfo info(executable);
    if (!info.exists()) return failed(program, QStringLiteral("no such file"));
    if (info.isDir()) return failed(program, QStringLiteral("is a folder"));
    if (!info.isExecutable()) return failed(program, QStringLiteral("not executable"));

    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached())
        return failed(program,
                      process.errorString().isEmpty() ? QStringLiteral("start failed") : process.errorString());
    return {true, {}};
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/ProgramStart.h"

#include "services/Log.h"

namespace shell {

namespace {

bool told(const platform::StartResult& result, const QString& program) {
    if (!result.started) {
        // The real starter's reason already names the program; a bare reason gets it here.
        const QString reason = result.error.isEmpty() ? QStringLiteral("start failed") : result.error;
        const QString message = reason.contains(program) && !program.isEmpty()
                                    ? reason
                                    : QStringLiteral("cannot start \"%1\": %2").arg(program, reason);
        platform::logLine(message);
    }
    return result.started;
}

}  // namespace

bool startProgram(platform::ProgramStarter& programs, const QString& program, const QStringList& arguments) {
    return told(programs.start(program, arguments), program);
}

bool tellFailedStart(const platform::StartResult& result, const QString& program) { return told(result, program); }

bool openWithProgram(platform::ProgramStarter& programs, const QString& program, const QString& document) {
    return told(programs.open(program, document), program);
}

}  // namespace shell

// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ProgramStart.h"

#include <cstdio>

namespace shell {

bool startProgram(platform::ProgramStarter& programs, const QString& program, const QStringList& arguments) {
    const platform::StartResult result = programs.start(program, arguments);
    if (!result.started) {
        // The real starter's reason already names the program; a bare reason gets it here.
        const QString reason = result.error.isEmpty() ? QStringLiteral("start failed") : result.error;
        const QString message = reason.contains(program) && !program.isEmpty()
                                    ? reason
                                    : QStringLiteral("cannot start \"%1\": %2").arg(program, reason);
        std::fprintf(stderr, "korvalis: %s\n", qPrintable(message));
    }
    return result.started;
}

}  // namespace shell

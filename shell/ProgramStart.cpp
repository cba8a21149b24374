#include "shell/ProgramStart.h"

#include <cstdio>

namespace shell {

bool startProgram(platform::ProgramStarter& programs, const QString& program, const QStringList& arguments) {
    const platform::StartResult result = programs.start(program, arguments);
    if (!result.started) {
        const QString reason = result.error.isEmpty() ? QStringLiteral("start failed") : result.error;
        std::fprintf(stderr, "korvalis: cannot start \"%s\": %s\n", qPrintable(program), qPrintable(reason));
    }
    return result.started;
}

}  // namespace shell

// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/ProgramStart.h"

#include "services/Log.h"
#include "services/ImageCopies.h"

#include <optional>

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

// What another program gets for a path: the path itself, or for a file inside a CD image
// its copy in the cache (withFolder: with the files beside it, as a setup reads them).
std::optional<QString> handedOver(const QString& path, bool withFolder) {
    return cd::programImageCopies().realFile(path, withFolder);
}

platform::StartResult notCopied(const QString& path) {
    return {false, QStringLiteral("\"%1\" cannot be copied out of its CD image").arg(path)};
}

}  // namespace

bool startProgram(platform::ProgramStarter& programs, const QString& program, const QStringList& arguments) {
    const std::optional<QString> realProgram = handedOver(program, true);
    if (!realProgram) return told(notCopied(program), program);
    QStringList realArguments;
    for (const QString& argument : arguments) {
        const std::optional<QString> real = handedOver(argument, false);
        if (!real) return told(notCopied(argument), program);
        realArguments.append(*real);
    }
    return told(programs.start(*realProgram, realArguments), program);
}

bool tellFailedStart(const platform::StartResult& result, const QString& program) { return told(result, program); }

bool openWithProgram(platform::ProgramStarter& programs, const QString& program, const QString& document,
                     DocumentCopy copy) {
    return told(tryOpenWithProgram(programs, program, document, copy), program);
}

platform::StartResult tryOpenWithProgram(platform::ProgramStarter& programs, const QString& program,
                                         const QString& document, DocumentCopy copy) {
    const std::optional<QString> realDocument = handedOver(document, copy == DocumentCopy::WithItsFolder);
    if (!realDocument) return notCopied(document);
    return programs.open(program, *realDocument);
}

}  // namespace shell

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"

#include <QString>
#include <QStringList>

namespace shell {

// Starts a program with its arguments (never through a shell), without waiting. A start
// that fails is told on stderr with the program and the reason; nothing else happens.
// A program or an argument that lies inside a CD image is handed over as its copy in the
// user's cache (cd::ImageCopies), a program with the files of its folder.
bool startProgram(platform::ProgramStarter& programs, const QString& program, const QStringList& arguments);

// What of a document inside a CD image is copied out for the program that opens it: the
// file alone, or with the files of its folder (a setup opened by a compatibility layer
// reads its parts from beside itself).
enum class DocumentCopy { FileAlone, WithItsFolder };

// Opens a document with the program the association lookup named for it, as the desktop
// would (ProgramStarter::open); a document inside a CD image is handed over as its copy,
// as above. A failure is told as above.
bool openWithProgram(platform::ProgramStarter& programs, const QString& program, const QString& document,
                     DocumentCopy copy = DocumentCopy::FileAlone);

// The same, telling nothing: the caller decides what a failure means (the install makes a
// second attempt).
platform::StartResult tryOpenWithProgram(platform::ProgramStarter& programs, const QString& program,
                                         const QString& document, DocumentCopy copy = DocumentCopy::FileAlone);

// Tells a start that failed, made some other way, as above; returns whether it started.
bool tellFailedStart(const platform::StartResult& result, const QString& program);

}  // namespace shell

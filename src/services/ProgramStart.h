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

// Opens a document with the program the association lookup named for it, as the desktop
// would (ProgramStarter::open); a failure is told as above.
bool openWithProgram(platform::ProgramStarter& programs, const QString& program, const QString& document);

// Tells a start that failed, made some other way, as above; returns whether it started.
bool tellFailedStart(const platform::StartResult& result, const QString& program);

}  // namespace shell

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two CD drives and the lookup of a collection file on them. A drive is a root
// folder (a mount point of an optical drive, or a folder given on the command line).

#include "services/Services.h"
#include "model/state/AppState.h"

#include <QString>

namespace cd {

// Fills CdLaufwerk1 and CdLaufwerk2 with the first two drive roots. CdLaufwerk2 is
// cleared first; CdLaufwerk1 keeps its value when there is no drive at all.
void CdLaufwerkeSuchen(shell::AppState& state, const platform::DriveRoots& drives);

// Looks relativePath up on CdLaufwerk1, then on CdLaufwerk2; true when one holds it.
// GefundenesLaufwerk is the last drive tried, GefundenerPfad the file's real path when
// found, else that drive + the path. With no drive known, neither is written.
bool DateiAufCdSuchen(shell::AppState& state, const platform::FileSystem& fileSystem, const QString& relativePath);

}  // namespace cd

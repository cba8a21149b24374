// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/cd/CdLookup.h"

#include "services/cd/CdPath.h"
#include "services/cd/FileOnDrive.h"

namespace cd {

// Keeps up to two distinct drive roots in the shared AppState, which DateiAufCdSuchen then
// searches in order, leaving its result there too.
void CdLaufwerkeSuchen(shell::AppState& state, const platform::DriveRoots& drives) {
    state.CdLaufwerk2.clear();
    const QStringList roots = drives.cdRoots();
    if (roots.isEmpty()) return;
    state.CdLaufwerk1 = roots.first();
    for (const QString& root : roots) {
        // A root listed twice counts once: "/a", "/a", "/b" gives "/a" and "/b".
        if (root != state.CdLaufwerk1) {
            state.CdLaufwerk2 = root;
            return;
        }
    }
}

namespace {

bool lookOnDrive(shell::AppState& state, const platform::FileSystem& fileSystem, const QString& drive,
                 const QString& relativePath) {
    state.GefundenesLaufwerk = drive;
    const auto hit = findFileOnDrive(fileSystem, drive, relativePath);
    // Written on a miss too, so callers must go by the returned bool, not by a filled path.
    state.GefundenerPfad = hit ? *hit : joinOnDrive(drive, relativePath);
    return hit.has_value();
}

}  // namespace

bool DateiAufCdSuchen(shell::AppState& state, const platform::FileSystem& fileSystem, const QString& relativePath) {
    bool found = false;
    if (!state.CdLaufwerk1.isEmpty()) found = lookOnDrive(state, fileSystem, state.CdLaufwerk1, relativePath);
    // Tried only after a miss on the first drive, whose result it overwrites.
    if (!found && !state.CdLaufwerk2.isEmpty()) found = lookOnDrive(state, fileSystem, state.CdLaufwerk2, relativePath);
    return found;
}

}  // namespace cd

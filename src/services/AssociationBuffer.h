// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The association lookup as the menus have always called it: the answer is written into
// a buffer of 255 characters (254 blanks and a NUL), and the program is the buffer's text
// before its first NUL. The install action's second attempt cuts the program path out of
// that buffer by its own rules.

#include "services/Services.h"
#include "model/state/AppState.h"

#include <QString>

#include <optional>

namespace actions {

constexpr int AssociationBufferSize = 255;

// The buffer after the lookup wrote `answer` into it: the answer (at most 254 characters)
// and its terminating NUL over the 254 blanks, the last character a NUL.
QString associationBuffer(const QString& answer);

// The program named by a buffer: its text before the first NUL.
QString programFromBuffer(const QString& buffer);

// The program path of the install action's second attempt: everything up to and
// including the buffer's first double quote (or, without one, its first blank), less
// that last character, with every NUL turned into a blank. nullopt when the buffer has
// neither a double quote nor a blank: there is nothing to cut.
std::optional<QString> recoveredProgramPath(const QString& buffer);

// The ZIP program lookup: "Dllb.zip" in the working directory (its name in any case);
// when the working directory has none, the DLL pack in the root of the first and then
// the second CD drive. Gives the lookup's buffer (an empty answer when there is no probe).
QString zipProgrammBuffer(const platform::AssociationLookup& associations, const platform::FileSystem& fileSystem,
                          const shell::AppState& state);

}  // namespace actions

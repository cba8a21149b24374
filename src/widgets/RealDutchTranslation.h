// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace platform {

// Loads Qt's own Dutch translation (qtbase_nl.qm from Qt's translations folder), so that
// the standard buttons read "Ja", "Nee", "Annuleren". Returns false, after a message on
// stderr naming the file, when it cannot be loaded; the buttons then stay English.
bool installDutchTranslation(QCoreApplication& application);

}  // namespace platform

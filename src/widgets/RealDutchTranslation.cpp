// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/RealDutchTranslation.h"

#include "services/Log.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

// Loads the Dutch texts for Qt's own widgets and installs them for the whole application, which
// owns the translator from then on.
bool installDutchTranslation(QCoreApplication& application) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_nl"), folder) || !QCoreApplication::installTranslator(translator)) {
        logLine(QStringLiteral("cannot load the Dutch Qt translation %1/qtbase_nl.qm "
                               "(package qt6-translations-l10n); buttons stay English")
                    .arg(folder));
        // Without this the useless translator would stay a child of the application until that is
        // destroyed.
        delete translator;
        return false;
    }
    return true;
}

}  // namespace platform

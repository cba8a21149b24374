// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the real platform and the frame; everything else lives in the libraries.

#include "platform/widgets/RealDutchTranslation.h"
#include "program/RealPlatform.h"
#include "resources/ProgramIcon.h"
#include "program/CatalogStartup.h"
#include "program/CommandLine.h"
#include "program/DisplayCheck.h"
#include "frame/MDIForm1.h"
#include "platform/Log.h"

#include <QApplication>

#include <cstdio>
#include <thread>

#include <fontconfig/fontconfig.h>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    // --help and --version must work without a display, so they come before Qt starts.
    const shell::ParsedCommandLine command = shell::parseCommandLine(arguments);
    if (command.action != shell::ParsedCommandLine::Action::Run) {
        std::fputs(command.message.toLocal8Bit().constData(),
                   command.action == shell::ParsedCommandLine::Action::Fail ? stderr : stdout);
        return command.exitCode();
    }

    // Without a display Qt would abort with a core dump; say what is missing instead.
    if (const QString problem = shell::displayProblem(arguments); !problem.isEmpty()) {
        platform::logLine(problem);
        return 2;
    }

    // The main menu's first paint draws text, and the first text waits for fontconfig to
    // read its configuration and caches; that reading goes on meanwhile. Qt's own font
    // set-up then finds it done.
    std::thread fontconfigWarmUp([] { FcInit(); });
    std::future<QList<QImage>> iconSizes = resources::decodeProgramIconLater();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvalis"));
    QApplication::setApplicationVersion(QStringLiteral(KORVALIS_VERSION));
    QApplication::setWindowIcon(resources::programIcon(iconSizes.get()));
    platform::installDutchTranslation(app);

    platform::RealPlatformOptions platformOptions;
    platformOptions.cdRoots = command.options.cdRoots;
    platform::RealPlatform real(platformOptions);

    // The catalog loads on a worker thread while the main menu, which needs none, is painted.
    shell::CatalogStartup catalog(command.options.catalogFile, real.platform());
    shell::AppState state;
    shell::Context context{real.platform(), state, catalog.catalog(), catalog.queries()};

    fontconfigWarmUp.join();  // before any widget can ask for a font
    shell::MDIForm1 frame(context);
    frame.MDIForm_Load();
    frame.show();
    catalog.reportProblemWhenLoaded(real.platform().messageBoxes);
    return app.exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the real platform and the frame; everything else lives in the libraries.

#include "widgets/RealDutchTranslation.h"
#include "RealPlatform.h"
#include "ProgramIcon.h"
#include "CatalogStartup.h"
#include "CommandLine.h"
#include "DisplayCheck.h"
#include "widgets/MDIForm1.h"
#include "widgets/CrossMarks.h"
#include "menus/main/MainMenuLayout.h"
#include "services/real/QtScreenMetrics.h"
#include "services/Log.h"
#include "services/ImageCopies.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <future>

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
    for (const QString& note : command.notes) platform::logLine(note);

    // Without a display Qt would abort with a core dump; say what is missing instead.
    if (const QString problem = shell::displayProblem(arguments); !problem.isEmpty()) {
        platform::logLine(problem);
        return 2;
    }

    // The main menu's first paint shows its crosses, glyphs of a font, and the first use of
    // a font waits for fontconfig to read its configuration and caches; that reading goes
    // on meanwhile.
    // That thread calls fontconfig alone: no Qt may run on another thread before the
    // application object is there. A thread that reads a picture while QApplication is
    // being made becomes Qt's main thread in its place ("QApplication was not created in
    // the main() thread"), and builds Qt's list of plugin folders while QApplication's
    // start takes that list away (a crash at start when the machine is busy).
    std::shared_future<void> fontconfigRead = std::async(std::launch::async, [] { FcInit(); }).share();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvalis"));
    QApplication::setApplicationVersion(QStringLiteral(KORVALIS_VERSION));
    // Then Qt fills its font database and draws the main menu's crosses, its only text,
    // also meanwhile (Qt's fonts may be used from any thread, QPainter on a QImage too), so
    // that the main thread reads no font before the first paint.
    const double ratio = platform::QtScreenMetrics().screen().devicePixelRatio;
    std::future<void> crossesDrawn = std::async(std::launch::async, [fontconfigRead, ratio] {
        fontconfigRead.wait();
        platform::prepareCrossMarks(shell::mainMenuLayout, ratio);
    });
    platform::installDutchTranslation(app);

    // Copies of earlier runs' image files are cut down now, before this run makes any.
    cd::programImageCopies().trimEarlierCopies();

    platform::RealPlatformOptions platformOptions;
    platformOptions.cdRoots = command.options.cdRoots;
    platformOptions.beforeMessageBox = resources::useProgramIcon;
    platform::RealPlatform real(platformOptions);

    // The catalog loads on a worker thread once the main menu, which needs none, is on the
    // screen (see CatalogStartup::Start), or half a second from now should no paint come
    // by then (a window not shown, a box before it); a query asked earlier starts it too.
    shell::CatalogStartup catalog(command.options.catalogFile, real.platform(), catalog::loadCatalogIsolated,
                                  shell::CatalogStartup::Start::WhenAsked);
    QTimer::singleShot(500, &catalog, [&catalog] { catalog.startLoading(); });
    shell::AppState state;
    shell::Context context{real.platform(), state, catalog.catalog(), catalog.queries()};

    shell::MDIForm1 frame(context);
    // The window's icon comes right after its first paint (or with a box shown before it).
    frame.afterFirstPaint(resources::useProgramIcon);
    frame.afterFirstPaint([&catalog] { catalog.startLoading(); });
    frame.MDIForm_Load();
    // The window manager maps the window meanwhile; the first paint, in the event loop,
    // shows the crosses.
    frame.show();
    crossesDrawn.wait();
    catalog.reportProblemWhenLoaded(real.platform().messageBoxes);
    return app.exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/main/Form0.h"

#include "menus/DriveIndicators.h"
#include "menus/ExitQuestion.h"
#include "menus/Frame.h"
#include "menus/main/MainMenuLayout.h"
#include "services/AssociationBuffer.h"
#include "services/Log.h"
#include "services/ProgramStart.h"
#include "services/cd/CdLookup.h"
#include "services/cd/CdPath.h"
#include "services/cd/FileOnDrive.h"

#include <QFile>
#include <QFileInfo>

namespace shell {

using platform::ctl;

namespace {

const QString SmallScreenWarning = QStringLiteral(
    "De resolutie is te laag voor de weergave van de interface. U kan de browser gebruiken, maar de "
    "beelden zullen niet volledig getoond worden. U dient eerder de resolutie te verhogen naar 1024x768 of "
    "omschakelen naar een resolutie van 800x600 met gebruik van kleine lettertypen.");

const QString ToolSetup = QStringLiteral("\\TULMIX\\SETUP.EXE");
const QString ToolHelp = QStringLiteral("\\TULMIX.HLP");

// Drive + path as the menus form it: the file as it is named on the disc when it is
// there, else the plain join. Without any drive there is no such file: empty, rather
// than a path below the root of this machine's file system.
QString pathOnDrive(const platform::FileSystem& fileSystem, const QString& drive, const QString& relativePath) {
    if (drive.isEmpty()) return {};
    if (auto found = cd::findFileOnDrive(fileSystem, drive, relativePath)) return *found;
    return cd::joinOnDrive(drive, relativePath);
}

bool noDrive(const QString& path, const QString& what) {
    if (!path.isEmpty()) return false;
    platform::logLine(QStringLiteral("cannot start %1: no CD drive is known").arg(what));
    return true;
}

// Starts `document` with the program the desktop opens it with; from a CD image, the
// document is copied out as `copy` says.
bool openWithAssociated(platform::Platform& platform, const QString& document,
                        DocumentCopy copy = DocumentCopy::FileAlone) {
    if (noDrive(document, QStringLiteral("a program for a file of the CD"))) return false;
    const QString program = platform.associations.findExecutable(document, QString());
    if (program.isEmpty()) {
        platform::logLine(QStringLiteral("cannot open \"%1\": no program is registered for it").arg(document));
        return false;
    }
    return openWithProgram(platform.programs, program, document, copy);
}

// A program this machine runs itself: executable, and an ELF file or a "#!" script. A
// disc without Rock Ridge extensions shows every file as executable, the Windows
// program too; that one goes to the program the desktop opens it with.
bool runsHere(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isExecutable()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(4);
    return head == QByteArrayLiteral(
                       "\x7f"
                       "ELF") ||
           head.startsWith("#!");
}

// The command line "part + ' ' + archive": the blanks that stood for NULs at the end of
// the part only separate the program from its argument.
QString programOfCommandPart(const QString& part) {
    qsizetype end = part.size();
    while (end > 0 && part.at(end - 1) == QLatin1Char(' ')) --end;
    return part.left(end);
}

}  // namespace

Form0::Form0(Context& context, Frame& frame) : MenuForm(mainMenuLayout, context, frame) {
    platform::FormEngine& c = controls();
    c.onClick(ctl<mainMenuLayout>("TulmixInst"), [this] { TulmixInst_Click(); });
    c.onClick(ctl<mainMenuLayout>("TulmixHelpAufrufen"), [this] { TulmixHelpAufrufen_Click(); });
    c.onClick(ctl<mainMenuLayout>("DLL_INSTALLAufrufen"), [this] { DLL_INSTALLAufrufen_Click(); });
    // Escape on the main menu asks the exit question, as its exit button does.
    keyboard().setBackAction([this] { controls().clickOn(ctl<mainMenuLayout>("EndeAufrufen")); });
}

// The main menu start-up, in its order.
void Form0::Form_Load() {
    if (!screenCheck()) return;

    platform::FormEngine& c = controls();
    c.show(ctl<mainMenuLayout>("TulmixInstNotDa_X"));

    if (!chooseSkin()) {
        failStartUp();
        return;
    }
    cd::CdLaufwerkeSuchen(m_ctx.state, m_ctx.platform.drives);

    // From here on a failure ends the start-up with the refusal. The one step that can
    // fail is the cutting of the highlight pictures; the DLL pack lookup and Restart only
    // look for files. Anything else is a fault of the program and is not caught here.
    if (!cutHighlightImages()) {
        platform::logLine(QStringLiteral("the main menu cannot start: ") + lastCutError());
        failStartUp();
        return;
    }

    const bool dllPack = cd::DateiAufCdSuchen(m_ctx.state, m_ctx.platform.fileSystem, cd::DllPack);
    c.setVisible(ctl<mainMenuLayout>("DLL_INSTALLAufrufen"), dllPack);
    c.setVisible(ctl<mainMenuLayout>("DLLNotDa_X"), !dllPack);

    Restart();  // the tool setup and the drive indicators
}

bool Form0::screenCheck() {
    const platform::ScreenInfo screen = m_ctx.platform.screen.screen();
    const int height = skin::screenHeightTwips(screen.heightDevicePixels, screen.devicePixelRatio);
    m_ctx.state.Bildschirmhoehe = QString::number(height);
    switch (skin::screenClass(height)) {
    case skin::ScreenClass::TooSmall: failStartUp(); return false;
    case skin::ScreenClass::Small:
        // Touching the other forms loads them now.
        for (Menu menu : AllMenus) {
            MenuForm& form = m_frame.form(menu);
            form.setWindowState(WindowState::Normal);
            if (menu != Menu::Main) form.setPositionTwips({0, 0});
        }
        m_ctx.platform.messageBoxes.show(SmallScreenWarning, platform::box::CancelTryContinueStopDefault2,
                                         QStringLiteral("Error"));
        return true;
    case skin::ScreenClass::Normal: return true;
    }
    return true;
}

void Form0::failStartUp() {
    m_ctx.state.EndeMarke = QStringLiteral("das wars");
    Form_Unload();
}

bool Form0::Form_Unload() {
    if (m_ctx.state.EndeMarke == QLatin1String("das wars")) refuseAndEnd(m_ctx.platform);
    askToLeave(m_ctx.platform);  // Yes does not come back
    return false;
}

void Form0::Form_Activate() { activationStep(true); }

void Form0::DriveButtonCheck() {
    // A drive is a device; its disc may have been mounted, moved or taken out since the
    // last check, so each check starts from where the drives' discs are mounted now.
    cd::CdLaufwerkeSuchen(m_ctx.state, m_ctx.platform.drives);
    cd::checkDrivesOnMainMenu(m_ctx.state, m_ctx.platform.fileSystem, controls());
}

// ---- the three services and the ZIP check ---------------------------------------------
//
// On this system the programs the menus name are found as follows: the ZIP program is
// the one the desktop opens the DLL pack "Dllb.zip" with; the Windows help viewer is the
// program the desktop opens the tool's help file with; the tool's setup is started
// itself when it is a program of this machine, otherwise with the program the desktop opens it
// with (a compatibility layer, for instance). A program the desktop found for a file is
// started through the desktop's entry for it (GioAssociations::launch); a program the
// menus name themselves (the setup, the DLL pack's second attempt) gets its file as its
// one argument. Never through a shell.

void Form0::TulmixInst_Click() {
    AppState& s = m_ctx.state;
    s.TulmixSetupLaeuft = QStringLiteral("work");
    cd::DateiAufCdSuchen(s, m_ctx.platform.fileSystem, ToolSetup);  // only the drive counts
    timer(QStringLiteral("CD_Check_starten")).setInterval(5000);

    const QString setup = pathOnDrive(m_ctx.platform.fileSystem, s.GefundenesLaufwerk, ToolSetup);
    if (runsHere(setup))
        startProgram(m_ctx.platform.programs, setup, {});
    else  // a Windows setup reads its parts from beside itself, whatever starts it
        openWithAssociated(m_ctx.platform, setup, DocumentCopy::WithItsFolder);

    s.TulmixAngeboten = QStringLiteral("OK");
    s.TulmixSetupLaeuft.clear();
}

void Form0::TulmixHelpAufrufen_Click() {
    AppState& s = m_ctx.state;
    cd::DateiAufCdSuchen(s, m_ctx.platform.fileSystem, ToolHelp);  // only the drive counts
    openWithAssociated(m_ctx.platform, pathOnDrive(m_ctx.platform.fileSystem, s.GefundenesLaufwerk, ToolHelp));
}

bool Form0::startDllPack(const QString& program, const QString& drive, bool asTheDesktop) {
    const QString pack = pathOnDrive(m_ctx.platform.fileSystem, drive, cd::DllPack);
    if (noDrive(pack, QStringLiteral("the DLL pack"))) return false;
    if (asTheDesktop) return openWithProgram(m_ctx.platform.programs, program, pack);
    return startProgram(m_ctx.platform.programs, program, {pack});
}

void Form0::DLL_INSTALLAufrufen_Click() {
    AppState& s = m_ctx.state;
    cd::DateiAufCdSuchen(s, m_ctx.platform.fileSystem, cd::DllPack);
    if (startDllPack(s.ZipProgramm, s.GefundenesLaufwerk, true)) return;

    // The second attempt: the drive once more, and the program cut out of the whole
    // buffer of a fresh lookup.
    cd::DateiAufCdSuchen(s, m_ctx.platform.fileSystem, QStringLiteral("Dllb.zip"));
    const QString buffer = actions::zipProgrammBuffer(m_ctx.platform.associations, m_ctx.platform.fileSystem, s);
    const std::optional<QString> part = actions::recoveredProgramPath(buffer);
    if (!part) {
        platform::logLine(QStringLiteral("cannot start the DLL pack: the lookup named no program that can be cut out"));
        return;
    }
    startDllPack(programOfCommandPart(*part), s.GefundenesLaufwerk, false);
}

void Form0::ZipProgrammPruefen() {
    AppState& s = m_ctx.state;
    if (s.TulmixSetupLaeuft == QLatin1String("work")) return;
    platform::FormEngine& c = controls();

    s.ZipProgramm = actions::programFromBuffer(
        actions::zipProgrammBuffer(m_ctx.platform.associations, m_ctx.platform.fileSystem, s));
    if (s.ZipProgramm.isEmpty()) {
        c.hide(ctl<mainMenuLayout>("DLL_INSTALLAufrufen"));
        c.show(ctl<mainMenuLayout>("DLLNotDa_X"));
    }
    const bool packFound = cd::DateiAufCdSuchen(s, m_ctx.platform.fileSystem, QStringLiteral("\\Dllb.zip"));
    if (!s.ZipProgramm.isEmpty() && packFound) {
        c.show(ctl<mainMenuLayout>("DLL_INSTALLAufrufen"));
        c.hide(ctl<mainMenuLayout>("DLLNotDa_X"));
        return;
    }
    // A CD of the collection is present (the tool setup is not crossed out): offer the
    // tool, once per run. The mark comes first, as ticks go on while the box is open.
    if (s.TulmixAngeboten != QLatin1String("OK") && !c.control(ctl<mainMenuLayout>("TulmixInstNotDa_X")).visible) {
        s.TulmixAngeboten = QStringLiteral("OK");
        const int answer = m_ctx.platform.messageBoxes.show(QStringLiteral("SWenst u Tulmix Light te installeren ?"),
                                                            platform::box::YesNoStopDefault2,
                                                            QStringLiteral("Geen ZIP-programma gevonden"));
        if (answer == platform::box::Yes) TulmixInst_Click();
    }
}

}  // namespace shell

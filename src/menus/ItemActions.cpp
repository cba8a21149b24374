// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/ItemActions.h"

#include "services/AssociationBuffer.h"
#include "toolkit/FaceResources.h"
#include "services/Log.h"
#include "model/catalog/ItemPaths.h"
#include "services/cd/CdLookup.h"
#include "services/cd/FileOnDrive.h"
#include "toolkit/PictureLoader.h"
#include "menus/MenuForm.h"
#include "services/ProgramStart.h"
#include "toolkit/skin/MenuFaces.h"

#include <QFileInfo>

namespace actions {

using platform::ctl;

namespace {

using catalog::ItemFile;

bool lookUp(shell::Context& context, const QString& l, ItemFile file) {
    return cd::DateiAufCdSuchen(context.state, context.platform.fileSystem, catalog::itemPath(l, file));
}

// Shows the hot spot and hides its cross, or the other way round.
void offer(platform::FormEngine& controls, platform::ControlName hotSpot, platform::ControlName cross, bool available) {
    controls.setVisible(hotSpot, available);
    controls.setVisible(cross, !available);
}

// The program that opens the document at `path` (the stand-in for the plain-text viewer
// and the help viewer); empty when nothing does.
QString programFor(shell::Context& context, const QString& path) {
    const QFileInfo file(path);
    return programFromBuffer(
        associationBuffer(context.platform.associations.findExecutable(file.fileName(), file.path())));
}

void start(shell::Context& context, const QString& program, const QString& document) {
    if (!program.isEmpty()) shell::openWithProgram(context.platform.programs, program, document);
}

// The install's second attempt, after the ZIP program failed to start (`first`): the
// program path cut out of a fresh lookup buffer, started once more with the archive. When
// the lookup leaves nothing to start (the program has gone since Restart, say), the first
// attempt's failure is told, as the second attempt's would have been.
void installRecovery(shell::Context& context, const QString& l, const platform::StartResult& first) {
    const std::optional<QString> cut = recoveredProgramPath(
        zipProgrammBuffer(context.platform.associations, context.platform.fileSystem, context.state));
    lookUp(context, l, ItemFile::Archive);
    // A buffer without quote or blank has nothing sound to start. The blank that stood in
    // for the path's terminating NUL separates program and archive on a command line; as a
    // program name it would name no file.
    QString program = cut.value_or(QString());
    while (program.endsWith(QLatin1Char(' '))) program.chop(1);
    if (program.isEmpty()) {
        shell::tellFailedStart(first, context.state.ZipProgramm);
        return;
    }
    shell::startProgram(context.platform.programs, program, {context.state.GefundenerPfad});
}

}  // namespace

QString itemNumber(const ItemActionsProfile& profile, const shell::AppState& state) {
    return profile.itemNumber == ItemActionsProfile::ItemNumber::DetailLeitzahl ? state.DetailLeitzahl
                                                                                : state.AktuelleLeitzahl;
}

void Restart(shell::MenuForm& form, const ItemActionsProfile& profile, shell::Context& context) {
    platform::FormEngine& controls = form.controls();
    shell::AppState& state = context.state;
    const QString l = itemNumber(profile, state);

    if (profile.writesLabel1) controls.setCaption(ctl<itemNumberLabel>("Label1"), l);

    const bool info = lookUp(context, l, ItemFile::TextInfo) || lookUp(context, l, ItemFile::HelpInfo);
    offer(controls, ctl<itemActionControls>("Readme"), ctl<itemActionControls>("ReadmeNotDa_X"), info);

    if (profile.refreshesGrid && form.isInFront()) {
        controls.hide(ctl<refreshedGrid>("DBGrid"));
        controls.show(ctl<refreshedGrid>("DBGrid"));
        if (profile.focusesText2)
            if (platform::TextInput* box = form.view()->textInput(ctl<focusedSearchBox>("Text2"))) box->takeFocus();
    }

    if (profile.loadsScreenshot) {
        QImage shot;
        if (lookUp(context, l, ItemFile::Screenshot))
            shot =
                platform::loadPicture(state.GefundenerPfad, controls.deviceRect(ctl<screenshotImage>("Image1")).size());
        controls.setTag(ctl<screenshotImage>("Image1"), shot.isNull() ? QString() : state.GefundenerPfad);
        controls.setPicture(
            ctl<screenshotImage>("Image1"),
            shot.isNull() ? skin::placeholderPicture(skin::DetailPlaceholderId, controls.devicePixelRatio()) : shot);
    }

    state.ZipProgramm =
        programFromBuffer(zipProgrammBuffer(context.platform.associations, context.platform.fileSystem, state));

    offer(controls, ctl<itemActionControls>("Installieren"), ctl<itemActionControls>("InstallNotDa_X"),
          lookUp(context, l, ItemFile::Archive));
    if (state.ZipProgramm.isEmpty())
        offer(controls, ctl<itemActionControls>("Installieren"), ctl<itemActionControls>("InstallNotDa_X"), false);

    // The shortcut in the item's directory on the drive the archive lookup tried last
    // (found there in any letter case, as on the disc's home system).
    form.HomepageProgramm.clear();
    if (!state.GefundenesLaufwerk.isEmpty())
        if (const auto shortcut = cd::findFileOnDrive(context.platform.fileSystem, state.GefundenesLaufwerk,
                                                      catalog::itemPath(l, ItemFile::HomePageShortcut)))
            form.HomepageProgramm = programFor(context, *shortcut);
    controls.setVisible(ctl<itemActionControls>("Browser_URL"), !form.HomepageProgramm.isEmpty());

    form.DriveButtonCheck();

    if (profile.repaintsForm && form.view()) form.view()->redraw();
}

void Readme_Click(shell::MenuForm& form, const ItemActionsProfile& profile, shell::Context& context) {
    const QString l = itemNumber(profile, context.state);
    if (lookUp(context, l, ItemFile::TextInfo))
        start(context, programFor(context, context.state.GefundenerPfad), context.state.GefundenerPfad);
    if (lookUp(context, l, ItemFile::HelpInfo))
        start(context, programFor(context, context.state.GefundenerPfad), context.state.GefundenerPfad);
    form.controls().hide(ctl<itemActionControls>("ReadmeHighlight"));
}

void Installieren_Click(shell::MenuForm& form, const ItemActionsProfile& profile, shell::Context& context) {
    const QString l = itemNumber(profile, context.state);
    lookUp(context, l, ItemFile::Archive);
    // The archive inside a CD image reaches the ZIP program as its copy, as every file
    // handed to another program does.
    const platform::StartResult r =
        shell::tryOpenWithProgram(context.platform.programs, context.state.ZipProgramm, context.state.GefundenerPfad);
    if (!r.started) {
        installRecovery(context, l, r);
        return;
    }
    form.controls().hide(ctl<itemActionControls>("InstallHighlight"));
}

void DruckenAufrufen_Click(shell::MenuForm& form, shell::Context& context) {
    QString error;
    if (!context.platform.printers.print(form.view()->formImage(), &error))
        platform::logLine(QStringLiteral("%1 cannot be printed: %2").arg(form.name(), error));
    form.controls().hide(ctl<itemActionControls>("Drucken"));
}

void checkPrinter(shell::MenuForm& form, shell::Context& context) {
    const std::optional<QStringList> printers = context.platform.printers.printerNames();
    if (!printers || printers->isEmpty() || printers->first().isEmpty()) {
        form.controls().hide(ctl<itemActionControls>("DruckenAufrufen"));
        form.controls().show(ctl<itemActionControls>("DruckenNotPosible"));
    }
}

void connectItemActions(shell::MenuForm& form, const ItemActionsProfile& profile, shell::Context& context) {
    form.controls().onClick(ctl<itemActionControls>("Readme"),
                            [&form, profile, &context] { Readme_Click(form, profile, context); });
    form.controls().onClick(ctl<itemActionControls>("Installieren"),
                            [&form, profile, &context] { Installieren_Click(form, profile, context); });
    form.controls().onClick(ctl<itemActionControls>("DruckenAufrufen"),
                            [&form, &context] { DruckenAufrufen_Click(form, context); });
}

}  // namespace actions

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

namespace shell {

// The program-wide state through which the menus talk to each other. One instance,
// owned by the frame and handed to every form through the Context. The names are the
// ones the menus have always used; flags are texts compared exactly ("1", "OK", ...).
struct AppState {
    QString AktuellesFormular;         // "Form0".."Form3": the menu that came to the front last
    QString Bildschirmhoehe;           // screen height in twips, as decimal text
    QString CdLaufwerk1;               // root folder of the first CD drive, empty when none
    QString CdLaufwerk2;               // root folder of the second CD drive, empty when none
    QString GefundenerPfad;            // full path of the last file lookup
    QString GefundenesLaufwerk;        // drive root of the last file lookup attempt
    QString AktuelleLeitzahl;          // current item of the search menu / visual index
    QString DetailLeitzahl;            // item the detail menu shows
    QString DetailKategorie;           // category name the detail menu shows
    QString ZurueckZiel;               // "Suchen" when the detail menu came from the search menu
    std::int16_t DetailVerlassen = 0;  // 1 once the detail menu was left by a hot spot
    QString EndeMarke;                 // "das wars" after a failed main menu start-up
    QString ZipProgramm;               // program associated with ZIP archives
    QString TulmixAngeboten;           // "OK" once the unpacking tool was started or offered
    QString TulmixSetupLaeuft;         // "work" while the tool setup is being started
    QString LetzteAbfrage;             // query text of the search menu's current list
    QString SuchfeldMitFokus;          // "Text2" or "Text3": the search box typed in last
    QString KategorieWahlAktiv;        // "1" while a category list handler runs
    QString CdGewechselt;              // "1" after the visual index saw a CD change
    QString BildseiteStatus;           // "Work" while the picture page is being built
};

}  // namespace shell

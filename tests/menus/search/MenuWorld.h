// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A whole program world for the list form tests: the doubles of FakeWorld, optionally
// with the real association lookup, the real program start or the real printers in their
// place, a real catalog in memory with the real query engine, and the frame.

#include "services/real/GioAssociations.h"
#include "services/real/QtProgramStarter.h"
#include "widgets/RealPrinters.h"
#include "menus/search/Form1.h"
#include "widgets/MDIForm1.h"
#include "tests/menus/search/MenuCatalog.h"
#include "tests/support/TestWorld.h"

#include <memory>

namespace testing {

struct WorldOptions {
    bool realAssociations = false;                        // GIO in place of the suffix table
    platform::AssociationLookup* associations = nullptr;  // any other lookup
    bool realPrograms = false;                            // real program start in place of the recording double
    platform::ProgramStarter* programs = nullptr;         // any other starter
    QString pdfPrinter;                                   // non-empty: the real printers, writing a PDF there
    catalog::QueryRunner* queries = nullptr;              // in place of the real engine (RefusingQueries)
    platform::DriveRoots* drives = nullptr;               // in place of the drive double (real drives)
};

// The real services a MenuWorld can take, made before the world that refers to them.
struct MenuWorldServices {
    explicit MenuWorldServices(const QString& pdfPrinter) : pdfPrinters(pdfPrinter) {}
    Replacements chosen(const WorldOptions& options) {
        Replacements r;
        r.associations = options.associations ? options.associations : options.realAssociations ? &gio : nullptr;
        r.programs = options.programs ? options.programs : options.realPrograms ? &starter : nullptr;
        r.printers = options.pdfPrinter.isEmpty() ? nullptr : &pdfPrinters;
        r.queries = options.queries;
        r.drives = options.drives;
        return r;
    }
    platform::GioAssociations gio;
    platform::QtProgramStarter starter;
    platform::RealPrinters pdfPrinters;
};

struct MenuWorld : MenuWorldServices, TestWorld {
    explicit MenuWorld(catalog::Catalog items, WorldOptions options = {})
        : MenuWorldServices(options.pdfPrinter), TestWorld(std::move(items), chosen(options)), frame(context) {}

    // The frame with the main menu, then the search menu in front.
    search::Form1& openSearchMenu() {
        frame.MDIForm_Load();
        frame.show();
        frame.form(shell::Menu::Search).show();
        return searchMenu();
    }
    search::Form1& searchMenu() { return static_cast<search::Form1&>(frame.form(shell::Menu::Search)); }

    // Item numbers of the grid's rows, top to bottom.
    QStringList gridItems() {
        QStringList out;
        platform::RecordSet& rs = searchMenu().Data1();
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, catalog::Field::Leitzahl);
        return out;
    }

    shell::MDIForm1 frame;
};

}  // namespace testing

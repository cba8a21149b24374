// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A world for the detail menu: a catalog of a few items, a temporary folder as the CD in
// the first drive (with the items' screenshots and home-page shortcuts), doubles for the
// other services, and the frame with its four menus.

#include "model/catalog/Categories.h"
#include "menus/detail/Form3.h"
#include "services/real/QtProgramStarter.h"
#include "widgets/MDIForm1.h"
#include "tests/support/CatalogBuilder.h"
#include "tests/support/TestPictures.h"
#include "tests/support/TestWorld.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace detailtest {

struct ItemText {
    QString leitzahl, produkt, preis, autor, regAdresse, kategorie, beschreibung, homepage;
};

inline catalog::Catalog catalogOf(const QList<ItemText>& texts) {
    using catalog::Field;
    testing::CatalogBuilder b({Field::Leitzahl, Field::Produkt, Field::Preis, Field::Autor, Field::RegAdresse,
                               Field::Kategorie, Field::Beschreibung, Field::Homepage});
    b.always(Field::CD, "1");
    // An empty address is stored as NULL, as the catalog files have it.
    for (const ItemText& t : texts)
        b.row({t.leitzahl, t.produkt, t.preis, t.autor, testing::emptyAsNull(t.regAdresse), t.kategorie, t.beschreibung,
               testing::emptyAsNull(t.homepage)});
    return b.catalog();
}

// Items of the test catalog: 0042 has an e-mail address and no home page, 0043 a home
// page and no e-mail address, 0044 a home page with its scheme, 0045 neither.
inline QList<ItemText> sampleItems() {
    return {
        {"0042", "Sternenflug", "15 gulden", "Anna de Vries", "anna@sternenflug.example", "3",
         "Een ruimtespel met veel sterren.", ""},
        {"0043", "Molenrace", "gratis", "Piet Bakker", "", "7", "Race langs de molens.", "www.molenrace.example"},
        {"0044", "Kaasjager", "10 gulden", "Kees Smit", "kees@kaas.example", "1", "Jaag op kaas.",
         "https://kaasjager.example/start"},
        {"0045", "Stille Tocht", "5 gulden", "Onbekend", "", "", "Zonder adressen.", ""},
    };
}

using testing::jpegBytes;

enum class Starter { Recorded, Real };

// The CD folder and the real program start, made before the world that refers to them.
struct CdAndStarter {
    QTemporaryDir cd;
    platform::QtProgramStarter realStarter;
};

// The doubles, with programs started for real when a test asks for it.
struct World : CdAndStarter, testing::TestWorld {
    std::unique_ptr<shell::MDIForm1> frame;
    QString browser = QStringLiteral("/usr/bin/korvalis-test-browser");

    explicit World(const QList<ItemText>& items = sampleItems(), double devicePixelRatio = 1.0,
                   Starter starter = Starter::Recorded)
        : TestWorld(catalogOf(items), {.programs = starter == Starter::Real ? &realStarter : nullptr}) {
        fakes.screen.info = {qRound(768 * devicePixelRatio), qRound(1024 * devicePixelRatio), devicePixelRatio};
        fakes.drives.roots = {cd.path()};
        fakes.associations.bySuffix.insert(QStringLiteral(".url"), browser);
        frame = std::make_unique<shell::MDIForm1>(context);
        frame->MDIForm_Load();
    }

    // Writes a file of the item's directory on the CD: ZIPDAT/L/L + suffix.
    QString putItemFile(const QString& l, const QString& suffix, const QByteArray& bytes) {
        QDir(cd.path()).mkpath(QStringLiteral("ZIPDAT/") + l);
        const QString path = cd.filePath(QStringLiteral("ZIPDAT/%1/%1%2").arg(l, suffix));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        f.write(bytes);
        return path;
    }
    QString putScreenshot(const QString& l) { return putItemFile(l, QStringLiteral(".jpg"), jpegBytes()); }
    void putShortcut(const QString& l) {
        putItemFile(l, QStringLiteral(".url"), "[InternetShortcut]\r\nURL=http://example.invalid/\r\n");
    }

    detail::Form3& form3() { return static_cast<detail::Form3&>(frame->form(shell::Menu::Detail)); }
    platform::FormEngine& controls() { return frame->formUnloaded(shell::Menu::Detail).controls(); }
    QString caption(const char* control) { return controls().control(QLatin1String(control)).caption; }
    bool visible(const char* control) { return controls().control(QLatin1String(control)).visible; }

    // What a menu does to open the detail menu for item l: the hand-over, load, Restart,
    // show. The category name comes from the item's code, as the menus read it.
    detail::Form3& openDetail(const QString& l, std::optional<QString> kategorie = std::nullopt) {
        state.DetailLeitzahl = l;
        state.DetailKategorie = kategorie ? *kategorie : categoryOf(l);
        detail::Form3& f = form3();
        f.Restart();
        f.show();
        return f;
    }
    // Leaves the detail menu through its main-menu hot spot.
    void leaveDetail() { controls().clickOn(u"HauptmenuAufrufen"); }
    QString categoryOf(const QString& l) const {
        for (int i = 0; i < catalog.rowCount(); ++i)
            if (catalog.text(i, catalog::Field::Leitzahl) == l)
                return catalog::categoryName(catalog.text(i, catalog::Field::Kategorie));
        return {};
    }
    QPoint centreOf(const char* control) { return controls().deviceRect(QLatin1String(control)).center(); }
};

}  // namespace detailtest

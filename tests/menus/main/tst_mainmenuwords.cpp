// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's rows, a square button with its name beside it: every way to a button
// gives the same result. A click on the icon, a click on its name and Tab to it with
// Enter run the same service; the mouse over the name lights the same piece as over the
// icon, and that lit button is the one Enter runs. With a CD of the collection, a ZIP
// program and the DLL pack present, so that all six rows are there.

#include "tests/menus/search/MenuWorld.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Widgets.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString ZipProgram = QStringLiteral("/usr/bin/unzipper");
const QString HelpViewer = QStringLiteral("/usr/bin/helpviewer");
const QString ExitQuestionTitle = QStringLiteral("Wenst uw werkelijk het programma te verlaten ?");

struct World : testing::MenuWorld {
    QTemporaryDir cd1;

    World() : MenuWorld(testing::catalogOf({{"0042", "Schaakmeester", "4", "1", "Schaken tegen de computer"}})) {
        put("ZIPDAT/000/000.zip");
        put("DLLB.ZIP");
        put("TULMIX.HLP");
        const QString setup = cd1.filePath("TULMIX/SETUP.EXE");
        if (!testing::writeFile(setup, "#!/bin/sh\n") ||
            !QFile::setPermissions(setup, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            qFatal("cannot write the tool setup");
        fakes.drives.roots = {cd1.path()};
        fakes.associations.bySuffix[".zip"] = ZipProgram;
        fakes.associations.bySuffix[".hlp"] = HelpViewer;
        fakes.messageBoxes.answers = {platform::box::No};
        frame.MDIForm_Load();
        frame.show();
        frame.activateWindow();
        if (!QTest::qWaitForWindowActive(&frame)) qFatal("the frame does not become active");
        // The first tick of the CD timer finds the CD (the tool setup) and the ZIP program
        // with the pack (the DLL pack).
        if (!fakes.timers["Form0.CD_Check_starten"].fire()) qFatal("the main menu has no CD timer");
    }
    void put(const QString& file) {
        if (!testing::writeFile(cd1.filePath(file))) qFatal("cannot write %s", qPrintable(file));
    }
    shell::MenuForm& main() { return frame.formUnloaded(shell::Menu::Main); }
    QWidget& view() { return testing::widget(main().view()); }

    // What the last action did: the question it asked, the program it started, or else
    // the menu in front.
    QString outcome() {
        if (!fakes.messageBoxes.shown.isEmpty()) return "asked: " + fakes.messageBoxes.shown.last().title;
        if (!fakes.programs.starts.isEmpty()) {
            const auto& s = fakes.programs.starts.last();
            return QStringList{"started:", s.program, s.arguments.join(' ')}.join(' ').trimmed();
        }
        return "in front: " + frame.activeForm()->name();
    }
    QStringList lit() {
        QStringList on;
        for (const QString& n : main().controls().hoverImages())
            if (main().controls().control(n).visible) on.append(n);
        return on;
    }
    // A real mouse move to the point of the view (from elsewhere first).
    void moveMouse(QPoint to) {
        QTest::mouseMove(&view(), QPoint(20, 520));
        QTest::mouseMove(&view(), to);
    }
    void press(int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); }
};

struct Row {
    const char* hotSpot;
    const char* highlight;
    QPoint word;  // on the painted name, in logical pixels (read off the face)
    const char* outcome;
};

// The outcome's paths are on the CD (%1).
const Row rows[] = {
    {"VisuellerIndexAufrufen", "VisuellerIndex", {200, 150}, "in front: Form2"},
    {"Suchen_Menu", "SuchenPfeil", {190, 201}, "in front: Form1"},
    {"TulmixInst", "TulmixInstHighlight", {230, 252}, "started: %1/TULMIX/SETUP.EXE"},
    {"TulmixHelpAufrufen", "TulmixHelp", {220, 306}, "started: /usr/bin/helpviewer %1/TULMIX.HLP"},
    {"DLL_INSTALLAufrufen", "DLL_INSTALL", {228, 359}, "started: /usr/bin/unzipper %1/DLLB.ZIP"},
    {"BrowserBeendenAufrufen", "BrowserBeenden", {185, 413}, "asked: Wenst uw werkelijk het programma te verlaten ?"},
};

const Row& rowOf(const QString& hotSpot) {
    for (const Row& r : rows)
        if (hotSpot == QLatin1String(r.hotSpot)) return r;
    qFatal("no row %s", qPrintable(hotSpot));
}

QPoint iconCentre(World& w, const QString& hotSpot) {
    const QRect r = w.main().controls().deviceRect(hotSpot);
    const double ratio = w.main().controls().devicePixelRatio();
    return QPoint(qRound(r.center().x() / ratio), qRound(r.center().y() / ratio));
}

QPoint pointOf(World& w, const Row& row, const QString& on) {
    return on == QLatin1String("icon") ? iconCentre(w, row.hotSpot) : row.word;
}

// Text ink of the face near the point: the row's name is really painted there.
bool inkNear(World& w, QPoint logical) {
    const QImage face = w.main().view()->formImage();
    const double ratio = w.main().controls().devicePixelRatio();
    const QPoint at(qRound(logical.x() * ratio), qRound(logical.y() * ratio));
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (face.rect().contains(p) && qGray(face.pixel(p)) > 120) return true;
        }
    return false;
}

void addRows(std::initializer_list<const char*> routes) {
    QTest::addColumn<QString>("hotSpot");
    QTest::addColumn<QString>("route");
    for (const Row& r : rows)
        for (const char* route : routes)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(r.hotSpot, route))) << r.hotSpot << route;
}

}  // namespace

class MainMenuWordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theRowsAreThere() {
        World w;
        for (const Row& r : rows) {
            QVERIFY2(w.main().controls().control(r.hotSpot).visible, r.hotSpot);
            QVERIFY2(inkNear(w, r.word), r.hotSpot);
        }
    }

    // Each route runs the button's service, and nothing else.
    void everyRouteRunsTheButton_data() { addRows({"click on the icon", "click on the word", "Tab to it, Enter"}); }
    void everyRouteRunsTheButton() {
        QFETCH(QString, hotSpot);
        QFETCH(QString, route);
        World w;
        const Row& row = rowOf(hotSpot);
        if (route == QLatin1String("Tab to it, Enter")) {
            for (int i = 0; i < 20 && w.main().keyboard().current() != hotSpot; ++i) w.press(Qt::Key_Tab);
            QCOMPARE(w.main().keyboard().current(), hotSpot);
            w.press(Qt::Key_Return);
        } else {
            const QPoint at = pointOf(w, row, route.endsWith(QLatin1String("icon")) ? "icon" : "word");
            w.moveMouse(at);
            QTest::mouseClick(&w.view(), Qt::LeftButton, {}, at);
        }
        QCOMPARE(w.outcome(), QString::fromUtf8(row.outcome).arg(w.cd1.path()));
        QVERIFY(w.fakes.messageBoxes.shown.size() + w.fakes.programs.starts.size() <= 1);
    }

    // The mouse over the name lights the button's piece as over the icon, shows the
    // button's tooltip, and makes it the focus: Enter runs it.
    void theWordLightsItsButton_data() { addRows({"icon", "word"}); }
    void theWordLightsItsButton() {
        QFETCH(QString, hotSpot);
        QFETCH(QString, route);
        World w;
        const Row& row = rowOf(hotSpot);
        const QPoint at = pointOf(w, row, route);
        w.moveMouse(at);
        QCOMPARE(w.lit(), QStringList{row.highlight});
        QCOMPARE(w.main().keyboard().current(), hotSpot);
        const double ratio = w.main().controls().devicePixelRatio();
        const QPoint device(qRound(at.x() * ratio), qRound(at.y() * ratio));
        QCOMPARE(w.main().controls().tooltipAt(device), w.main().controls().control(hotSpot).tooltip);
        // The lit piece is still the button's own rectangle.
        QCOMPARE(w.main().controls().deviceRect(row.highlight).contains(device), route == QLatin1String("icon"));
        w.press(Qt::Key_Return);
        QCOMPARE(w.outcome(), QString::fromUtf8(row.outcome).arg(w.cd1.path()));
    }

    // Off the names (between the panels) the mouse lights nothing.
    void besideTheWordsNothingLights() {
        World w;
        w.moveMouse(rowOf("Suchen_Menu").word);
        QCOMPARE(w.lit(), QStringList{"SuchenPfeil"});
        w.moveMouse(QPoint(345, 201));  // past the panel's right edge
        QVERIFY(w.lit().isEmpty());
        QCOMPARE(w.main().keyboard().current(), QString());
    }
};

QTEST_MAIN(MainMenuWordsTest)
#include "tst_mainmenuwords.moc"

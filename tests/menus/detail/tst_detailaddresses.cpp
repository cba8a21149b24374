// SPDX-License-Identifier: GPL-3.0-or-later
// The detail menu's e-mail and home page: the two clipboard copies and the home-page link,
// which the mouse, the keys and a screen reader reach alike.

#include "DetailWorld.h"

#include "tests/support/Recording.h"
#include "tests/support/StderrCapture.h"
#include "tests/support/Widgets.h"
#include "widgets/FormViewAccessible.h"
#include "toolkit/Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using detailtest::World;

class DetailAddressesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each copy puts out the light of its button, clears the clipboard and puts the
    // address on it exactly as the label shows it; no address leaves it empty.
    void clipboardAfterEachCopy_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("hotSpot");
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<QString>("copied");
        // clang-format off
        QTest::newRow("e-mail address") << "0042" << "EmailClipboardAufrufen" << "EmailClipboard" << "anna@sternenflug.example";
        QTest::newRow("no home page") << "0042" << "HomepageClipboardAufrufen" << "HomepageClipboard" << "";
        QTest::newRow("no e-mail address") << "0043" << "EmailClipboardAufrufen" << "EmailClipboard" << "";
        QTest::newRow("home page") << "0043" << "HomepageClipboardAufrufen" << "HomepageClipboard" << "www.molenrace.example";
        QTest::newRow("home page with its scheme") << "0044" << "HomepageClipboardAufrufen" << "HomepageClipboard" << "https://kaasjager.example/start";
        // clang-format on
    }
    void clipboardAfterEachCopy() {
        QFETCH(QString, item);
        QFETCH(QString, hotSpot);
        QFETCH(QString, highlight);
        QFETCH(QString, copied);
        World w;
        w.fakes.clipboard.text = QStringLiteral("what was there before");
        w.openDetail(item);
        platform::FormEngine& form = w.controls();
        const QPoint p = form.deviceRect(hotSpot).center();
        form.mouseMove(p);
        QVERIFY(form.control(highlight).visible);
        form.click(p);
        QVERIFY(!form.control(highlight).visible);
        QCOMPARE(w.fakes.clipboard.clears, 1);
        QCOMPARE(w.fakes.clipboard.text.value_or(QString()), copied);
    }

    // The link hands the browser the address as one argument, with "http://" in front
    // only when the stored address has no scheme of its own.
    void linkStartsTheBrowser_data() {
        QTest::addColumn<QString>("homepage");
        QTest::addColumn<QString>("argument");
        // clang-format off
        QTest::newRow("no scheme") << "www.molenrace.example" << "http://www.molenrace.example";
        QTest::newRow("http") << "http://www.molenrace.example/" << "http://www.molenrace.example/";
        QTest::newRow("https") << "https://kaasjager.example/start" << "https://kaasjager.example/start";
        QTest::newRow("ftp in capitals") << "FTP://ftp.spiel.example/pub" << "FTP://ftp.spiel.example/pub";
        QTest::newRow("blanks and shell characters") << "spiel.example/a b;c&d $(x)" << "http://spiel.example/a b;c&d $(x)";
        // clang-format on
    }
    void linkStartsTheBrowser() {
        QFETCH(QString, homepage);
        QFETCH(QString, argument);
        World w({{"0050", "Spiel", "gratis", "Auteur", "", "2", "", homepage}});
        w.putShortcut("0050");
        w.openDetail("0050");
        QVERIFY(w.visible("Browser_URL"));
        QCOMPARE(w.form3().HomepageProgramm, w.browser);
        QCOMPARE(w.caption("Browser_URL"), homepage);
        w.controls().click(w.centreOf("Browser_URL"));
        QCOMPARE(w.fakes.programs.starts.size(), 1);
        QCOMPARE(w.fakes.programs.starts[0].program, w.browser);
        QCOMPARE(w.fakes.programs.starts[0].arguments, QStringList{argument});
    }

    // The home-page link is reached as every button is: by the mouse, by Tab (it is the
    // first stop, above the panel) and Enter or Space, and by a screen reader, which finds
    // it as a link named by its address: each opens the same page.
    void everyRouteOpensTheHomePage_data() {
        QTest::addColumn<QString>("route");
        for (const char* route : {"mouse", "Tab Enter", "Tab Space", "screen reader"}) QTest::newRow(route) << route;
    }
    void everyRouteOpensTheHomePage() {
        QFETCH(QString, route);
        World w({{"0050", "Spiel", "gratis", "Auteur", "", "2", "", "www.spiel.example"}});
        w.putShortcut("0050");
        w.frame->show();
        w.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.frame.get()));
        detail::Form3& f = w.openDetail("0050");
        platform::FormView& view = testing::widget(f.view());
        if (route == QLatin1String("mouse")) {
            const QPoint link =
                platform::logicalRectOfDevice(w.controls().deviceRect(u"Browser_URL"), 1.0).toAlignedRect().center();
            QTest::mouseMove(&view, link);
            QTest::mouseClick(&view, Qt::LeftButton, {}, link);
        } else if (route.startsWith(QLatin1String("Tab"))) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(f.keyboard().current(), QString("Browser_URL"));
            QTest::keyClick(QApplication::focusWidget(),
                            route.endsWith(QLatin1String("Enter")) ? Qt::Key_Return : Qt::Key_Space);
        } else {
            // The link, not the home-page label of the panel, which reads the same address.
            QAccessibleInterface* form = QAccessible::queryAccessibleInterface(&view);
            const qsizetype at = platform::accessibleChildren(view).indexOf(QStringLiteral("Browser_URL"));
            QVERIFY2(at >= 0, "the link is not in the tree");
            QAccessibleInterface* link = form->child(int(at));
            QCOMPARE(link->text(QAccessible::Name), QString("www.spiel.example"));
            QCOMPARE(link->role(), QAccessible::Link);
            link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QCOMPARE(w.fakes.programs.starts.size(), 1);
        QCOMPARE(w.fakes.programs.starts[0].program, w.browser);
        QCOMPARE(w.fakes.programs.starts[0].arguments, QStringList{"http://www.spiel.example"});
    }

    // One stop for each thing on screen: the screenshot and its rim are one button (the
    // rim's), reached once by Tab; the mouse over the picture lights that same stop.
    void theScreenshotIsOneStop() {
        World w;
        w.frame->show();
        w.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.frame.get()));
        detail::Form3& f = w.openDetail("0042");
        const QStringList chain = f.keyboard().chain();
        QVERIFY2(chain.contains("BildschirmfotoAuswahl"), qPrintable(chain.join(' ')));
        QVERIFY2(!chain.contains("Image1"), qPrintable(chain.join(' ')));
        platform::FormView& view = testing::widget(f.view());
        QTest::mouseMove(
            &view, platform::logicalRectOfDevice(w.controls().deviceRect(u"Image1"), 1.0).toAlignedRect().center());
        QCOMPARE(f.keyboard().current(), QString("BildschirmfotoAuswahl"));
    }

    // No address but a shortcut file: the link is there with an empty text; a click on
    // its place opens no page, because there is none to open.
    void emptyAddressWithShortcut() {
        World w;
        w.putShortcut("0045");
        w.openDetail("0045");
        QVERIFY(w.visible("Browser_URL"));
        QCOMPARE(w.caption("Browser_URL"), QString());
        QCOMPARE(w.controls().hitTest(w.centreOf("Browser_URL"))->name, QString("Browser_URL"));
        w.controls().click(w.centreOf("Browser_URL"));
        QVERIFY(w.fakes.programs.starts.isEmpty());
    }

    // Without a shortcut (or a program for it) the link is hidden and takes no click.
    void noShortcutNoLink() {
        World w;
        w.openDetail("0043");
        QVERIFY(!w.visible("Browser_URL"));
        QVERIFY(w.form3().HomepageProgramm.isEmpty());
        const platform::Control* under = w.controls().hitTest(w.centreOf("Browser_URL"));
        QVERIFY(!under || under->name != "Browser_URL");
        w.controls().click(w.centreOf("Browser_URL"));
        QVERIFY(w.fakes.programs.starts.isEmpty());
    }

    // A browser that cannot be started is told as every failed start is: the program and
    // the real starter's reason.
    void aBrowserThatCannotStartIsTold() {
        World w({{"0050", "Spiel", "gratis", "Auteur", "", "2", "", "www.spiel.example"}}, 1.0,
                detailtest::Starter::Real);
        w.fakes.associations.bySuffix.insert(".url", "/gone/browser");
        w.putShortcut("0050");
        w.openDetail("0050");
        const QString err = testing::stderrOf([&] { w.controls().click(w.centreOf("Browser_URL")); });
        QCOMPARE(err, QString("korvalis: cannot start \"/gone/browser\": no such file\n"));
    }

    // The real start: a real program receives the whole address as its one argument.
    void realBrowserReceivesOneArgument() {
        QTemporaryDir dir;
        const QString record = dir.filePath("record");
        qputenv("KORVALIS_RECORD", QFile::encodeName(record));
        World w({{"0050", "Spiel", "gratis", "Auteur", "", "2", "", "spiel.example/zoek?q=a b&c=\"d\""}}, 1.0,
                detailtest::Starter::Real);
        w.fakes.associations.bySuffix.insert(".url", QStringLiteral(KORVALIS_RECORDER));
        w.putShortcut("0050");
        w.openDetail("0050");
        w.controls().click(w.centreOf("Browser_URL"));
        QTRY_COMPARE(testing::readRecording(record).size(), 1);
        QCOMPARE(testing::readRecording(record).first(), QStringList{"http://spiel.example/zoek?q=a b&c=\"d\""});
    }
};

QTEST_MAIN(DetailAddressesTest)
#include "tst_detailaddresses.moc"

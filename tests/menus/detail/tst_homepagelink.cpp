// SPDX-License-Identifier: GPL-3.0-or-later
// The address the detail menu's home-page link hands the browser.

#include "menus/detail/HomepageLink.h"

#include <QTest>

// Each row pairs a stored address with the exact string browserAddress must return, so a new rule
// needs only a new row.
class HomepageLinkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void browserAddress_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("given");
        // clang-format off
        QTest::newRow("no scheme") << "www.spiel.example" << "http://www.spiel.example";
        // Only the prefix is added: the blank in the path and the query come back unencoded.
        QTest::newRow("no scheme, with a path") << "spiel.example/a b?x=1" << "http://spiel.example/a b?x=1";
        QTest::newRow("http") << "http://www.spiel.example" << "http://www.spiel.example";
        QTest::newRow("https") << "https://spiel.example/" << "https://spiel.example/";
        QTest::newRow("ftp") << "ftp://ftp.spiel.example/pub" << "ftp://ftp.spiel.example/pub";
        // The scheme counts in any case, and the address keeps its capitals.
        QTest::newRow("scheme in capitals") << "HTTP://WWW.SPIEL.EXAMPLE" << "HTTP://WWW.SPIEL.EXAMPLE";
        QTest::newRow("mixed case https") << "Https://spiel.example" << "Https://spiel.example";
        // Leading letters alone make no scheme, so a bare check for "http" would fail here.
        QTest::newRow("a host that begins like a scheme") << "httpspiel.example" << "http://httpspiel.example";
        QTest::newRow("ftp host without scheme") << "ftp.spiel.example" << "http://ftp.spiel.example";
        QTest::newRow("empty: nothing to open") << "" << "";
        QTest::newRow("blanks only: nothing to open") << "   " << "";
        // clang-format on
    }
    void browserAddress() {
        QFETCH(QString, stored);
        QFETCH(QString, given);
        // A null QString equals an empty one, so either passes where nothing is to open.
        QCOMPARE(detail::browserAddress(stored), given);
    }
};

// Only strings are compared, so the test runs without a display.
QTEST_GUILESS_MAIN(HomepageLinkTest)
#include "tst_homepagelink.moc"

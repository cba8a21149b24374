// SPDX-License-Identifier: GPL-3.0-or-later
// Printing goes into a real PDF, through the print module the program loads (the build's,
// named by KORVALIS_PRINT_MODULE); the page is rendered back with pdftoppm (poppler-utils)
// and must show the image, whole and undistorted, across the page. A module that cannot
// be loaded leaves no printer and no page, and the reason names its file.
#include "widgets/PrintModule.h"
#include "widgets/RealPrinters.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Left half red, right half blue, 4:3 like a form.
QImage twoColourImage() {
    // A new QImage holds undefined pixels, so the two rectangles together must cover all 400 by
    // 300 of them.
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 200, 300, Qt::red);
    p.fillRect(200, 0, 200, 300, Qt::blue);
    return image;
}

// Each channel may be off by up to 39, which absorbs small shifts from rendering. A grey of 230
// still counts as white (25 off), while an even red and blue blend such as (128, 0, 128) matches
// neither colour.
bool near(QRgb pixel, QColor colour) {
    const QColor c(pixel);
    return std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
           std::abs(c.blue() - colour.blue()) < 40;
}

// Bounding box of all pixels that are not white.
QRect inkBox(const QImage& page) {
    // The box starts null, and uniting a null rectangle with a pixel gives that pixel. Ink at (3,
    // 5) and (10, 7) gives a box 8 wide and 3 high; a page with no ink leaves it invalid.
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (!near(page.pixel(x, y), Qt::white)) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

// QtTest runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test of the same name. Tests that need files make their own temporary folder, so none depends on
// what another left behind.
class PrintersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultPrinterComesFirst_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("defaultName");
        QTest::addColumn<QStringList>("ordered");
        // B moves to the front while A and C keep their order between them.
        QTest::newRow("default in the middle") << QStringList{"A", "B", "C"} << "B" << QStringList{"B", "A", "C"};
        QTest::newRow("default already first") << QStringList{"A", "B"} << "A" << QStringList{"A", "B"};
        QTest::newRow("no default") << QStringList{"A", "B"} << "" << QStringList{"A", "B"};
        QTest::newRow("no printer") << QStringList{} << "" << QStringList{};
    }
    void defaultPrinterComesFirst() {
        QFETCH(QStringList, names);
        QFETCH(QString, defaultName);
        QFETCH(QStringList, ordered);
        QCOMPARE(platform::defaultPrinterFirst(names, defaultName), ordered);
    }

    void printsTheImageOnOnePage() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("form.pdf");
        platform::RealPrinters printers(pdf);
        QString error;
        QVERIFY2(printers.print(twoColourImage(), &error), qPrintable(error));

        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The character after the name matters: the page tree's node is "/Type /Pages", and a
        // search without it would count that node as a page too.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);

        // The checks of the PDF's bytes have already run here, so they still count on a machine
        // without the tool.
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed: the page is not looked at");
        QProcess render;
        // At 40 dots per inch an A4 page is about 331 by 468 pixels. With -singlefile the output
        // has no page number in its name; pdftoppm adds .png to the given path itself.
        render.start("pdftoppm", {"-r", "40", "-png", "-singlefile", pdf, dir.filePath("page")});
        // This is false after 30 seconds and also when the process could not start, so the exit
        // code is read only from a finished run.
        QVERIFY(render.waitForFinished(30000));
        QCOMPARE(render.exitCode(), 0);
        const QImage page(dir.filePath("page.png"));
        QVERIFY(!page.isNull());

        const QRect box = inkBox(page);
        QVERIFY(box.isValid());
        // Fills the width of the page inside its margins, keeps 4:3.
        QVERIFY2(box.width() > page.width() * 0.8, qPrintable(QString::number(box.width())));
        // Three pixels allow for edges rounded at this low resolution: a box 300 wide should be
        // 225 high, and 222 to 228 pass.
        QVERIFY2(std::abs(box.width() * 3.0 / 4.0 - box.height()) <= 3,
                 qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
        // The samples lie at a quarter and three quarters of the box, in the middle of each half
        // and away from the seam. A mirrored or one-sided print fails here.
        const int midY = box.center().y();
        QVERIFY(near(page.pixel(box.left() + box.width() / 4, midY), Qt::red));
        QVERIFY(near(page.pixel(box.left() + box.width() * 3 / 4, midY), Qt::blue));
    }

    void emptyImageIsRefused() {
        QTemporaryDir dir;
        platform::RealPrinters printers(dir.filePath("none.pdf"));
        QString error;
        QVERIFY(!printers.print(QImage(), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("none.pdf")));
    }

    void unwritableOutputIsAnError() {
        platform::RealPrinters printers(QStringLiteral("/nonexistent/folder/form.pdf"));
        QString error;
        QVERIFY(!printers.print(twoColourImage(), &error));
        QVERIFY2(error.contains("/nonexistent/folder/form.pdf"), qPrintable(error));
    }

    void aModuleThatCannotBeLoadedIsNamed_data() {
        QTest::addColumn<QString>("module");  // below the temporary folder, or absolute
        QTest::addColumn<QString>("alsoNamed");
        QTest::newRow("no such file") << "missing/korvalis-print.so"
                                      << "";
        QTest::newRow("not a library") << "text/korvalis-print.so"
                                       << "";
        // This file is a real library, so the error has to name the missing entry point as well as
        // the file.
        QTest::newRow("a library without the printers")
            << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + "/libQt6Core.so.6" << platform::PrintModuleEntry;
    }
    void aModuleThatCannotBeLoadedIsNamed() {
        QFETCH(QString, module);
        QFETCH(QString, alsoNamed);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("text"));
        QFile text(dir.filePath("text/korvalis-print.so"));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a library\n") > 0);
        // Closing flushes the text to disk before the module is tried.
        text.close();
        const QString file = QDir::isAbsolutePath(module) ? module : dir.filePath(module);
        const QString pdf = dir.filePath("form.pdf");

        platform::RealPrinters printers(pdf, file);
        QCOMPARE(printers.printerNames(), std::nullopt);  // so the forms show their print cross
        QString error;
        QVERIFY(!printers.print(twoColourImage(), &error));
        QVERIFY2(error.contains(file) && error.contains(alsoNamed), qPrintable(error));
        QVERIFY(!QFile::exists(pdf));
    }

    // Beside the program in the build tree, else where the install puts it relative to
    // the program (games/ and the libraries' folder of the prefix).
    void theModuleIsFoundBesideTheProgramOrWhereItIsInstalled_data() {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("installed");
        QTest::newRow("beside") << true << false;
        QTest::newRow("installed") << false << true;
        QTest::newRow("both: the one beside") << true << true;
        QTest::newRow("neither") << false << false;
    }
    void theModuleIsFoundBesideTheProgramOrWhereItIsInstalled() {
        QFETCH(bool, beside);
        QFETCH(bool, installed);
        QTemporaryDir prefix;
        const QString games = prefix.filePath("games");
        const QString besideFile = games + "/korvalis-print.so";
        const QString installedFile =
            QDir::cleanPath(games + "/" KORVALIS_PRINT_MODULE_FROM_PROGRAM "/korvalis-print.so");
        // Checked before anything is created: a relative path that climbed out of the temporary
        // prefix would make the loop below write elsewhere.
        QVERIFY(installedFile.startsWith(prefix.path() + "/"));
        QVERIFY(QDir().mkpath(games));
        for (const auto& [wanted, file] : {std::pair{beside, besideFile}, std::pair{installed, installedFile}}) {
            if (!wanted) continue;
            QVERIFY(QDir().mkpath(QFileInfo(file).path()));
            // Opening for writing creates an empty file, which is enough because the search is
            // tested here, not loading.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }

        const platform::PrintModulePlace place = platform::findPrintModule(games);
        if (beside || installed) {
            // With both files present, the one beside the program must win.
            QCOMPARE(place.file, beside ? besideFile : installedFile);
            QCOMPARE(place.problem, QString());
        } else {
            QCOMPARE(place.file, QString());
            QVERIFY2(place.problem.contains(besideFile) && place.problem.contains(QFileInfo(installedFile).path()),
                     qPrintable(place.problem));
        }
    }
};

QTEST_MAIN(PrintersTest)
#include "tst_printers.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Printing goes into a real PDF; the page is rendered back with pdftoppm (poppler-utils)
// and must show the image, whole and undistorted, across the page.
#include "widgets/RealPrinters.h"

#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Left half red, right half blue, 4:3 like a form.
QImage twoColourImage() {
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 200, 300, Qt::red);
    p.fillRect(200, 0, 200, 300, Qt::blue);
    return image;
}

bool near(QRgb pixel, QColor colour) {
    const QColor c(pixel);
    return std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
           std::abs(c.blue() - colour.blue()) < 40;
}

// Bounding box of all pixels that are not white.
QRect inkBox(const QImage& page) {
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (!near(page.pixel(x, y), Qt::white)) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

class PrintersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultPrinterComesFirst_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("defaultName");
        QTest::addColumn<QStringList>("ordered");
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
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);

        if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed: the page is not looked at");
        QProcess render;
        render.start("pdftoppm", {"-r", "40", "-png", "-singlefile", pdf, dir.filePath("page")});
        QVERIFY(render.waitForFinished(30000));
        QCOMPARE(render.exitCode(), 0);
        const QImage page(dir.filePath("page.png"));
        QVERIFY(!page.isNull());

        const QRect box = inkBox(page);
        QVERIFY(box.isValid());
        // Fills the width of the page inside its margins, keeps 4:3.
        QVERIFY2(box.width() > page.width() * 0.8, qPrintable(QString::number(box.width())));
        QVERIFY2(std::abs(box.width() * 3.0 / 4.0 - box.height()) <= 3,
                 qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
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
};

QTEST_MAIN(PrintersTest)
#include "tst_printers.moc"

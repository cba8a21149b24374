// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A world for the visual index: the list-form world of the search menu tests (doubles,
// a real catalog with the real query engine, the frame) with two temporary folders as
// the two CD drives. CD 1 lies in the first drive with a screenshot in JPG\ for every
// item of CD 1; the second drive is empty until a test puts CD 2 in.

#include "toolkit/PictureLoader.h"
#include "tests/menus/search/MenuWorld.h"
#include "tests/menus/visualindex/VisualIndexCatalog.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestPictures.h"
#include "tests/support/Widgets.h"
#include "menus/visualindex/Form2.h"

#include <QScrollBar>
#include <QTemporaryDir>

namespace vitest {

// A picture of one colour per item (and per variant), so a wrong frame shows.
inline QImage itemPicture(int index, QSize size = {640, 480}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((index * 23) % 360, 200, 230));
    return image;
}

struct Drives {
    QTemporaryDir cd1, cd2;
};

struct World : Drives, testing::MenuWorldServices, testing::TestWorld {
    std::unique_ptr<shell::MDIForm1> frame;

    explicit World(catalog::Catalog items = sampleCatalog(), double devicePixelRatio = 1.0,
                   testing::WorldOptions options = {})
        : MenuWorldServices(options.pdfPrinter), TestWorld(std::move(items), chosen(options)) {
        fakes.screen.info = {qRound(768 * devicePixelRatio), qRound(1024 * devicePixelRatio), devicePixelRatio};
        frame = std::make_unique<shell::MDIForm1>(context);
        fakes.drives.roots = {cd1.path(), cd2.path()};
        testing::writeFile(cd1.filePath(QStringLiteral("ZIPDAT/000/000.zip")));
        for (int i = 0; i < cd1Items.size(); ++i) putPicture(cd1, cd1Items[i], itemPicture(i));
    }

    // Writes JPG/L.jpg on a drive.
    QString putPicture(QTemporaryDir& cd, const QString& l, const QImage& picture) {
        return put(cd, QStringLiteral("JPG/%1.jpg").arg(l), testing::jpegBytes(picture));
    }
    // Writes a file of the item's own directory: ZIPDAT/L/L + suffix.
    QString putItemFile(QTemporaryDir& cd, const QString& l, const QString& suffix, const QByteArray& bytes = "x") {
        return put(cd, QStringLiteral("ZIPDAT/%1/%1%2").arg(l, suffix), bytes);
    }
    QString put(QTemporaryDir& cd, const QString& relative, const QByteArray& bytes) {
        const QString path = cd.filePath(relative);
        if (!testing::writeFile(path, bytes)) qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // From the main menu into the visual index, then the first page built.
    visualindex::Form2& openVisualIndex() {
        start();
        frame->formUnloaded(shell::Menu::Main).controls().clickOn(u"VisuellerIndexAufrufen");
        rebuildNow();
        return form2();
    }
    // The frame with the main menu in front.
    void start() {
        frame->MDIForm_Load();
        frame->show();
    }
    visualindex::Form2& form2() { return static_cast<visualindex::Form2&>(frame->form(shell::Menu::VisualIndex)); }
    search::Form1& form1() { return static_cast<search::Form1&>(frame->form(shell::Menu::Search)); }
    platform::FormEngine& c() { return frame->formUnloaded(shell::Menu::VisualIndex).controls(); }
    const platform::Control& control(const QString& name) { return c().control(name); }
    testing::ManualTimer& rebuildTimer() { return fakes.timers["Form2.SetFirstEintragTimer"]; }
    // The pending rebuild runs now.
    void rebuildNow() {
        if (!rebuildTimer().fire()) qFatal("no rebuild of the picture page was scheduled");
    }

    // The item numbers of the frames shown, frame 1 first.
    QStringList frameItems() {
        QStringList out;
        for (int i = 1; i <= visualindex::PictureFrames; ++i)
            if (control(QStringLiteral("Bild%1Picture").arg(i)).visible)
                out << control(QStringLiteral("Bild%1Text").arg(i)).tag;
        return out;
    }
    QImage framePicture(int i) { return control(QStringLiteral("Bild%1Picture").arg(i)).picture; }
    // The file decoded as the page decodes it.
    QImage decoded(const QString& path) { return platform::loadPicture(path, form2().pictureDecodeSize()); }
    QString jpgPath(QTemporaryDir& cd, const QString& l) { return cd.filePath(QStringLiteral("JPG/%1.jpg").arg(l)); }

    // What a user's page-down on the grid's scroll bar does.
    void scrollPageDown() {
        testing::widget(form2().DBGrid()).verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    }
};

}  // namespace vitest

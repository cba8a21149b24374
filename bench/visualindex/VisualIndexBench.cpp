// SPDX-License-Identifier: GPL-3.0-or-later
// The visual index's picture page. (1) A page of seven 640 x 480 JPEG screenshots from a
// cold cache: decoded at the frame's size, against decoding each whole and scaling it
// down, side by side. (2) The whole page build (lookups, cache, labels, Restart) for a
// page already seen, and for one never seen, in the real widget stack offscreen over the
// 50,000-row fixture catalog. (3) One user scroll of a page and the rebuild it schedules,
// over the same catalog: with every picture seen before, and with the page decoded ahead
// by the worker after the previous scroll.

#include "model/catalog/Loader.h"
#include "model/catalog/QueryEngine.h"
#include "toolkit/PictureLoader.h"
#include "program/RealPlatform.h"
#include "widgets/MDIForm1.h"
#include "menus/visualindex/Form2.h"
#include "widgets/DataGrid.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Pages of the list that get screenshots on the drive; the scroll benchmarks stay there.
constexpr int PagesWithScreenshots = 12;
constexpr int RowsPerPage = visualindex::PictureFrames;

QString fixtureCatalog() {
    const QByteArray dir = qgetenv("KORVALIS_FIXTURES");
    return QString::fromLocal8Bit(dir.isEmpty() ? QByteArray(KORVALIS_FIXTURES_DIR) : dir) +
           QStringLiteral("/catalog-50k-jet4.mdb");
}

// A screenshot-like 640 x 480 picture: gradients, shapes and text, different per item,
// so the decoder has real detail to work through.
QByteArray screenshotJpeg(int seed) {
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 480);
    sky.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 160, 240));
    sky.setColorAt(1, QColor::fromHsv(seed * 53 % 360, 200, 90));
    p.fillRect(image.rect(), sky);
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor::fromHsv((seed * 11 + i * 29) % 360, 220, 200));
        p.drawEllipse(QPoint((seed * 97 + i * 131) % 640, (seed * 61 + i * 71) % 480), 10 + i % 30, 8 + i % 20);
    }
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Bold));
    p.drawText(QRect(20, 380, 600, 80), Qt::AlignCenter,
               QStringLiteral("Level %1 - score %2").arg(seed).arg(seed * 1234));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    writer.write(image);
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// The fixture catalog, the visual index open on it in the real widget stack, one drive
// with the screenshots (in JPG\) of the first pages of the list, archives and info files
// for some of them and the DLL pack, and the ZIP probe in the working directory.
struct World {
    QTemporaryDir root;
    QString cd = root.filePath(QStringLiteral("cd"));
    catalog::Catalog catalog;
    std::unique_ptr<catalog::QueryEngine> queries;
    std::unique_ptr<platform::RealPlatform> real;
    shell::AppState state;
    std::unique_ptr<shell::Context> context;
    std::unique_ptr<shell::MDIForm1> frame;
    visualindex::Form2* form = nullptr;

    World() {
        catalog::LoadResult loaded = catalog::loadCatalog(fixtureCatalog());
        if (!loaded.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(loaded.error));
            std::exit(1);
        }
        catalog = std::move(loaded.catalog);
        queries = std::make_unique<catalog::QueryEngine>(catalog);
        queries->prepareStandardOrders();
        writeFile(root.filePath(QStringLiteral("Dllb.zip")), QByteArray("PK\x03\x04", 4));
        writeFile(cd + QStringLiteral("/ZIPDAT/000/000.zip"), QByteArray("PK\x03\x04", 4));
        writeFile(cd + QStringLiteral("/DLLB.ZIP"), QByteArray("PK\x03\x04", 4));
        QDir::setCurrent(root.path());
        // A ZIP program of its own and the DLL pack on the CD, so the main menu's check
        // never offers the unpacking tool in a box while the events run.
        real = std::make_unique<platform::RealPlatform>(platform::RealPlatformOptions{
            .cdRoots = {cd}, .programBySuffix = {{QStringLiteral("zip"), QStringLiteral("/bin/true")}}});
        context = std::make_unique<shell::Context>(shell::Context{real->platform(), state, catalog, *queries});
        frame = std::make_unique<shell::MDIForm1>(*context);
        frame->MDIForm_Load();
        frame->show();
        frame->form(shell::Menu::VisualIndex).show();
        form = static_cast<visualindex::Form2*>(&frame->form(shell::Menu::VisualIndex));
        QApplication::processEvents();
        platform::RecordSet& rows = form->Data1();
        for (int r = 0; r < PagesWithScreenshots * RowsPerPage + RowsPerPage && r < rows.rowCount(); ++r) {
            const QString l = rows.text(r, catalog::Field::Leitzahl);
            if (r % 2 == 0) writeFile(cd + QStringLiteral("/ZIPDAT/%1/%1.zip").arg(l), QByteArray("PK\x03\x04", 4));
            if (r % 3 == 0) writeFile(cd + QStringLiteral("/ZIPDAT/%1/%1.txt").arg(l), "info\r\n");
            writeFile(cd + QStringLiteral("/JPG/%1.jpg").arg(l), screenshotJpeg(r));
        }
    }

    QStringList firstPageFiles() {
        QStringList files;
        for (int r = 0; r < RowsPerPage; ++r)
            files << cd + QStringLiteral("/JPG/%1.jpg").arg(form->Data1().text(r, catalog::Field::Leitzahl));
        return files;
    }
    void showPage(int page) {
        dynamic_cast<platform::DataGrid&>(form->DBGrid()).setTopRow(page * RowsPerPage);
        form->DBGrid().setCurrentRow(page * RowsPerPage);
    }
};

// (1) Cold page decode: the shown size straight from the decoder ...
void BM_ColdPageDecodeAtShownSize(benchmark::State& state, World& w) {
    const QStringList files = w.firstPageFiles();
    const QSize shown = w.form->pictureDecodeSize();
    for (auto _ : state)
        for (const QString& f : files) benchmark::DoNotOptimize(platform::loadPicture(f, shown).constBits());
    state.SetLabel(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height()).toStdString());
}

// ... against the whole picture decoded and then scaled to the same size.
void BM_ColdPageDecodeWholeAndScale(benchmark::State& state, World& w) {
    const QStringList files = w.firstPageFiles();
    const QSize shown = w.form->pictureDecodeSize();
    for (auto _ : state)
        for (const QString& f : files) {
            const QImage whole = QImageReader(f).read();
            benchmark::DoNotOptimize(whole.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).constBits());
        }
    state.SetLabel(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height()).toStdString());
}

// (2) The build of a page already seen: lookups, cache hits, labels, tooltips, Restart ...
void BM_WarmPageBuild(benchmark::State& state, World& w) {
    w.showPage(1);
    w.form->BildseiteAufbauen();  // seen once
    w.form->prefetch().waitIdle();
    for (auto _ : state) w.form->BildseiteAufbauen();
    state.counters["cached"] = w.form->pictureCache().count();
}

// ... and the build of a page never seen: the same, with seven decodes.
void BM_ColdPageBuild(benchmark::State& state, World& w) {
    w.showPage(1);
    for (auto _ : state) {
        state.PauseTiming();
        w.form->prefetch().waitIdle();
        w.form->pictureCache().clear();
        state.ResumeTiming();
        w.form->BildseiteAufbauen();
    }
}

// (3) One page down on the grid's scroll bar, the rebuild it schedules (as its timer
// tick runs it), and the events that paint the form and the grid as the screen shows them.
void scrollAndRebuild(World& w) {
    QScrollBar* bar = dynamic_cast<platform::DataGrid&>(w.form->DBGrid()).verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    w.form->SetFirstEintragTimer_Timer();
    QApplication::processEvents();
}

void BM_ScrollPageWarm(benchmark::State& state, World& w) {
    for (int page = 0; page < PagesWithScreenshots; ++page) {  // every page seen once
        w.showPage(page);
        w.form->BildseiteAufbauen();
    }
    w.form->prefetch().waitIdle();
    int page = 0;
    for (auto _ : state) {
        if (++page == PagesWithScreenshots) {
            state.PauseTiming();
            page = 0;
            w.showPage(0);
            state.ResumeTiming();
        }
        scrollAndRebuild(w);
    }
}

void BM_ScrollPagePrefetched(benchmark::State& state, World& w) {
    int page = PagesWithScreenshots;
    for (auto _ : state) {
        state.PauseTiming();
        if (++page >= PagesWithScreenshots) {  // start over with nothing decoded
            page = 0;
            w.form->prefetch().waitIdle();
            w.form->pictureCache().clear();
            w.showPage(0);
            w.form->BildseiteAufbauen();
        }
        w.form->prefetch().waitIdle();  // the user reads the page; the worker decodes the next
        state.ResumeTiming();
        scrollAndRebuild(w);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    World w;  // one catalog load and one drive for every benchmark of this program
    auto add = [&w](const char* name, void (*bench)(benchmark::State&, World&)) {
        return benchmark::RegisterBenchmark(name, [&w, bench](benchmark::State& s) { bench(s, w); });
    };
    add("BM_ColdPageDecodeAtShownSize", BM_ColdPageDecodeAtShownSize)->Unit(benchmark::kMillisecond);
    add("BM_ColdPageDecodeWholeAndScale", BM_ColdPageDecodeWholeAndScale)->Unit(benchmark::kMillisecond);
    add("BM_WarmPageBuild", BM_WarmPageBuild)->Unit(benchmark::kMicrosecond);
    add("BM_ColdPageBuild", BM_ColdPageBuild)->Unit(benchmark::kMillisecond);
    add("BM_ScrollPageWarm", BM_ScrollPageWarm)->Unit(benchmark::kMillisecond);
    add("BM_ScrollPagePrefetched", BM_ScrollPagePrefetched)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The visual index's picture page. (1) A page of seven 640 x 480 JPEG screenshots from a
// cold cache: decoded at the frame's size, against decoding each whole and scaling it
// down, side by side. (2) The whole page build (lookups, cache, labels, Restart) for a
// page already seen, and for one never seen, in the real widget stack offscreen over the
// 50,000-row fixture catalog. (3) One user scroll of a page and the rebuild it schedules,
// over the same catalog: with every picture seen before, and with the page decoded ahead
// by the worker after the previous scroll.
// (4) The page as the user has it (BM_UserPage*): two drives, the first a disc of the
// other CD (its JPG and ZIPDAT folders full of other items, none of these), so every
// lookup misses there first; the screenshots of every format the collection has (JPEG,
// 16-bit PNG, BMP); and the desktop's real associations, GIO over an XDG folder of its
// own whose applications open ZIP archives, text files and web links.

#include "model/catalog/Loader.h"
#include "model/catalog/QueryEngine.h"
#include "toolkit/PictureLoader.h"
#include "program/RealPlatform.h"
#include "widgets/MDIForm1.h"
#include "menus/visualindex/Form2.h"
#include "widgets/DataGrid.h"
#include "bench/catalog/BenchData.h"
#include "bench/visualindex/Screenshots.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// Pages of the list that get screenshots on the drive; the scroll benchmarks stay there.
constexpr int PagesWithScreenshots = 12;
constexpr int RowsPerPage = visualindex::PictureFrames;

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// A screenshot of the collection's formats in turn: JPEG, a 16-bit PNG, a BMP (the file
// is named .jpg whatever it holds, as on the discs).
QByteArray screenshotOfAnyFormat(int seed) {
    if (seed % 3 == 0) return bench::screenshotJpeg(seed);
    QImage image;
    image.loadFromData(bench::screenshotJpeg(seed), "jpeg");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (seed % 3 == 1)
        image.convertToFormat(QImage::Format_RGBA64).save(&buffer, "png");
    else
        image.save(&buffer, "bmp");
    return bytes;
}

// An XDG desktop of its own (set before anything reads GIO's environment): one
// application, /usr/bin/true, the default for ZIP archives, text files and web links.
void buildDesktop(const QString& dir) {
    QDir().mkpath(dir + QStringLiteral("/data/applications"));
    QDir().mkpath(dir + QStringLiteral("/config"));
    QDir().mkpath(dir + QStringLiteral("/dirs"));
    QFile::link(QStringLiteral("/usr/share/mime"), dir + QStringLiteral("/dirs/mime"));
    const QByteArray types = "application/zip;text/plain;application/x-mswinurl;x-scheme-handler/http;";
    QFile entry(dir + QStringLiteral("/data/applications/bench-opener.desktop"));
    entry.open(QIODevice::WriteOnly);
    entry.write("[Desktop Entry]\nType=Application\nName=Opener\nExec=true %f\nMimeType=" + types + "\n");
    entry.close();
    QFile defaults(dir + QStringLiteral("/config/mimeapps.list"));
    defaults.open(QIODevice::WriteOnly);
    defaults.write("[Default Applications]\n");
    for (const QByteArray& type : types.split(';'))
        if (!type.isEmpty()) defaults.write(type + "=bench-opener.desktop\n");
    defaults.close();
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir + QStringLiteral("/data")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dir + QStringLiteral("/dirs")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir + QStringLiteral("/config")));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir + QStringLiteral("/config-dirs")));
    qputenv("GIO_USE_VFS", "local");
}

// The fixture catalog, the visual index open on it in the real widget stack, one drive
// with the screenshots (in JPG\) of the first pages of the list, archives and info files
// for some of them and the DLL pack, and the ZIP probe in the working directory. As the
// user has it (`asUser`): the drive is the second, after a disc of the other CD; the
// screenshots are of every format; the associations are the desktop's.
struct World {
    QTemporaryDir root;
    bool asUser;
    QString cd = root.filePath(QStringLiteral("cd"));
    QString otherCd = root.filePath(QStringLiteral("other-cd"));
    catalog::Catalog catalog;
    std::unique_ptr<catalog::QueryEngine> queries;
    std::unique_ptr<platform::RealPlatform> real;
    shell::AppState state;
    std::unique_ptr<shell::Context> context;
    std::unique_ptr<shell::MDIForm1> frame;
    visualindex::Form2* form = nullptr;

    explicit World(bool user) : asUser(user) {
        catalog::LoadResult loaded = catalog::loadCatalog(bench::fixtureCatalogPath());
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
        if (asUser) {
            // The other CD: its marker, and the folders of its own items.
            writeFile(otherCd + QStringLiteral("/ZIPDAT/1000/1000.zip"), QByteArray("PK\x03\x04", 4));
            for (int i = 0; i < 3000; ++i) {
                const QString l = QString::number(900000 + i);
                writeFile(otherCd + QStringLiteral("/ZIPDAT/%1/%1.zip").arg(l), QByteArray("PK\x03\x04", 4));
                writeFile(otherCd + QStringLiteral("/JPG/%1.jpg").arg(l), QByteArray());
            }
            real = std::make_unique<platform::RealPlatform>(platform::RealPlatformOptions{.cdRoots = {otherCd, cd}});
        } else {
            real = std::make_unique<platform::RealPlatform>(platform::RealPlatformOptions{
                .cdRoots = {cd}, .programBySuffix = {{QStringLiteral("zip"), QStringLiteral("/bin/true")}}});
        }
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
            if (r % 5 == 0)
                writeFile(cd + QStringLiteral("/ZIPDAT/%1/%1.url").arg(l),
                          "[InternetShortcut]\r\nURL=http://example.org/\r\n");
            writeFile(cd + QStringLiteral("/JPG/%1.jpg").arg(l),
                      asUser ? screenshotOfAnyFormat(r) : bench::screenshotJpeg(r));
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

// ... and the build of a page never seen: the same, with seven decodes; as the user has
// it (`drawn`), to the page drawn: the events that paint the seven frames run too.
void coldPageBuild(benchmark::State& state, World& w, bool drawn) {
    w.showPage(1);
    QApplication::processEvents();
    double drawing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.form->prefetch().waitIdle();
        w.form->pictureCache().clear();
        state.ResumeTiming();
        w.form->BildseiteAufbauen();
        if (drawn) {
            const auto start = std::chrono::steady_clock::now();
            QApplication::processEvents();
            drawing += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    }
    if (drawn) state.counters["drawing_ms"] = drawing / double(state.iterations());
    // What bounds it, the pictures decoded side by side: the slowest of the page's decodes.
    double slowest = 0;
    for (int r = RowsPerPage; r < 2 * RowsPerPage; ++r) {
        const QString file =
            w.cd + QStringLiteral("/JPG/%1.jpg").arg(w.form->Data1().text(r, catalog::Field::Leitzahl));
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(platform::loadPicture(file, w.form->pictureDecodeSize()).constBits());
        slowest = std::max(slowest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["slowest_decode_ms"] = slowest;
}
void BM_ColdPageBuild(benchmark::State& state, World& w) { coldPageBuild(state, w, false); }
void BM_ColdPageDrawn(benchmark::State& state, World& w) { coldPageBuild(state, w, true); }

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
    QTemporaryDir desktop;
    buildDesktop(desktop.path());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // One catalog load and its drives for the benchmarks of each world, made when the
    // first of them runs.
    std::unique_ptr<World> plain, user;
    auto add = [&](const char* name, void (*bench)(benchmark::State&, World&), bool asUser = false) {
        return benchmark::RegisterBenchmark(name, [&, bench, asUser](benchmark::State& s) {
            std::unique_ptr<World>& w = asUser ? user : plain;
            if (!w) {
                plain.reset();  // one world at a time: each holds a frame of its own
                w = std::make_unique<World>(asUser);
            }
            bench(s, *w);
        });
    };
    add("BM_ColdPageDecodeAtShownSize", BM_ColdPageDecodeAtShownSize)->Unit(benchmark::kMillisecond);
    add("BM_ColdPageDecodeWholeAndScale", BM_ColdPageDecodeWholeAndScale)->Unit(benchmark::kMillisecond);
    add("BM_WarmPageBuild", BM_WarmPageBuild)->Unit(benchmark::kMicrosecond);
    add("BM_ColdPageBuild", BM_ColdPageBuild)->Unit(benchmark::kMillisecond);
    add("BM_ScrollPageWarm", BM_ScrollPageWarm)->Unit(benchmark::kMillisecond);
    add("BM_ScrollPagePrefetched", BM_ScrollPagePrefetched)->Unit(benchmark::kMillisecond);
    add("BM_UserPage_Seen", BM_WarmPageBuild, true)->Unit(benchmark::kMicrosecond);
    add("BM_UserPage_NeverSeen", BM_ColdPageDrawn, true)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

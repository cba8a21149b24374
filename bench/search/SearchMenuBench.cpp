// SPDX-License-Identifier: GPL-3.0-or-later
// The search menu in the real widget stack (offscreen), over the 50,000-row fixture catalog
// and the benchmarks' 500,000-row one (distinct names): its first opening from the main menu,
// and each user step (a keystroke in Text2, backspace, a category, a sort, clearing) until
// the grid has painted its new first rows; and the cost of Restart with two temporary
// folders as CD drives and the real association lookup.

#include "bench/catalog/BenchData.h"
#include "model/catalog/Loader.h"
#include "model/catalog/QueryEngine.h"
#include "program/RealPlatform.h"
#include "menus/search/Form1.h"
#include "widgets/MDIForm1.h"
#include "widgets/DataGrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// Two drives: items 00001..00200 on the first, 00201..00400 on the second, each with its
// info file, archive and shortcut; the ZIP probe in the working directory.
struct Drives {
    QTemporaryDir root;
    QString cd1 = root.filePath(QStringLiteral("cd1")), cd2 = root.filePath(QStringLiteral("cd2"));
    Drives() {
        for (int i = 1; i <= 400; ++i) {
            const QString l = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            const QString dir = (i <= 200 ? cd1 : cd2) + QStringLiteral("/ZIPDAT/") + l + QLatin1Char('/') + l;
            writeFile(dir + QStringLiteral(".txt"), "info\r\n");
            writeFile(dir + QStringLiteral(".zip"), QByteArray("PK\x03\x04", 4));
            writeFile(dir + QStringLiteral(".url"), "[InternetShortcut]\r\nURL=http://example.org/\r\n");
        }
        writeFile(root.filePath(QStringLiteral("Dllb.zip")), QByteArray("PK\x03\x04", 4));
        QDir::setCurrent(root.path());
    }
};

struct World {
    Drives& drives;
    const catalog::Catalog& catalog;
    std::unique_ptr<catalog::QueryEngine> queries;
    std::unique_ptr<platform::RealPlatform> real;
    shell::AppState state;
    std::unique_ptr<shell::Context> context;
    std::unique_ptr<shell::MDIForm1> frame;
    search::Form1* form = nullptr;

    // The orders are prepared as the start-up's worker does before any menu opens.
    World(Drives& d, int rows) : drives(d), catalog(bench::benchCatalog(rows)) {
        queries = std::make_unique<catalog::QueryEngine>(catalog);
        queries->prepareStandardOrders();
        real = std::make_unique<platform::RealPlatform>(
            platform::RealPlatformOptions{.cdRoots = {drives.cd1, drives.cd2}});
        context = std::make_unique<shell::Context>(shell::Context{real->platform(), state, catalog, *queries});
        startFrame();
        openSearchMenu();
    }
    // A new frame with its main menu shown, as at start.
    void startFrame() {
        frame.reset();
        state = shell::AppState();
        frame = std::make_unique<shell::MDIForm1>(*context);
        frame->MDIForm_Load();
        frame->show();
        QApplication::processEvents();
    }
    // The main menu's hot spot to the search menu, until its grid has painted.
    void openSearchMenu() {
        frame->form(shell::Menu::Main).controls().clickOn(u"Suchen_Menu");
        QApplication::processEvents();
        form = static_cast<search::Form1*>(&frame->formUnloaded(shell::Menu::Search));
        auto& grid = dynamic_cast<platform::DataGrid&>(form->DBGrid());
        QPixmap target(grid.size());
        grid.render(&target);
    }
};

void BM_FirstOpeningOfTheSearchMenu(benchmark::State& state, World& w) {
    for (auto _ : state) {
        state.PauseTiming();
        w.startFrame();
        state.ResumeTiming();
        w.openSearchMenu();
    }
    state.counters["rows"] = w.form->Data1().rowCount();
}

// A user step from a state set up before it (not timed) to the painted grid.
struct Step {
    const char* what;
    void (*before)(search::Form1&);
    void (*step)(search::Form1&);
};
void setText(search::Form1& f, const char* text) { f.Text2().setText(QString::fromUtf8(text)); }
constexpr Step steps[] = {
    {"first letter", [](search::Form1& f) { setText(f, ""); }, [](search::Form1& f) { setText(f, "p"); }},
    {"second letter", [](search::Form1& f) { setText(f, "p"); }, [](search::Form1& f) { setText(f, "pe"); }},
    {"third letter", [](search::Form1& f) { setText(f, "pe"); }, [](search::Form1& f) { setText(f, "pel"); }},
    {"backspace", [](search::Form1& f) { setText(f, "pel"); }, [](search::Form1& f) { setText(f, "pe"); }},
    {"last letter deleted: every item", [](search::Form1& f) { setText(f, "p"); },
     [](search::Form1& f) { setText(f, ""); }},
    {"category chosen", [](search::Form1& f) { f.SucheLöschenAufrufen_Click(); },
     [](search::Form1& f) { f.Kategorieauswahl().setPosition(3); }},
    {"sorted by name", [](search::Form1& f) { f.SucheLöschenAufrufen_Click(); },
     [](search::Form1& f) { f.ProduktAufrufen_Click(); }},
    {"sorted by author", [](search::Form1& f) { f.SucheLöschenAufrufen_Click(); },
     [](search::Form1& f) { f.AutorAufrufen_Click(); }},
    {"search cleared", [](search::Form1& f) { setText(f, "pe"); },
     [](search::Form1& f) { f.SucheLöschenAufrufen_Click(); }},
};

void BM_SearchStep(benchmark::State& state, World& w) {
    const Step& k = steps[state.range(0)];
    state.SetLabel(k.what);
    platform::DataGrid& grid = dynamic_cast<platform::DataGrid&>(w.form->DBGrid());
    QPixmap target(grid.size());
    for (auto _ : state) {
        state.PauseTiming();
        k.before(*w.form);
        QApplication::processEvents();
        state.ResumeTiming();
        k.step(*w.form);
        QApplication::processEvents();
        grid.render(&target);
        benchmark::DoNotOptimize(target.cacheKey());
    }
    state.counters["rows"] = w.form->Data1().rowCount();
}

// Restart for the current item: found on the first drive, on the second, or nowhere.
void BM_Restart(benchmark::State& state, World& w) {
    static const char* const items[] = {"00007", "00307", "49999"};
    w.state.AktuelleLeitzahl = QString::fromLatin1(items[state.range(0)]);
    state.SetLabel(state.range(0) == 0 ? "on drive 1" : state.range(0) == 1 ? "on drive 2" : "on no drive");
    for (auto _ : state) w.form->Restart();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Drives drives;
    std::vector<std::unique_ptr<World>> worlds;
    for (const int rows : {50000, 500000}) {
        World& w = *worlds.emplace_back(std::make_unique<World>(drives, rows));
        const std::string size = "/" + std::to_string(rows);
        benchmark::RegisterBenchmark(("BM_FirstOpeningOfTheSearchMenu" + size).c_str(),
                                     [&w](benchmark::State& s) { BM_FirstOpeningOfTheSearchMenu(s, w); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark(("BM_SearchStep" + size).c_str(),
                                     [&w](benchmark::State& s) { BM_SearchStep(s, w); })
            ->DenseRange(0, int(std::size(steps)) - 1)
            ->Unit(benchmark::kMillisecond);
        if (rows == 50000)
            benchmark::RegisterBenchmark("BM_Restart", [&w](benchmark::State& s) { BM_Restart(s, w); })
                ->DenseRange(0, 2)
                ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The search menu in the real widget stack (offscreen): one keystroke in Text2 until the
// grid has painted its new first rows, over the 50,000-row fixture catalog; and the cost
// of Restart with two temporary folders as CD drives and the real association lookup.

#include "catalog/Loader.h"
#include "catalog/QueryEngine.h"
#include "platform/widgets/RealPlatform.h"
#include "search/Form1.h"
#include "shell/MDIForm1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

QString fixture() {
    const QByteArray dir = qgetenv("KORVALIS_FIXTURES");
    return QString::fromLocal8Bit(dir.isEmpty() ? QByteArray(KORVALIS_FIXTURES_DIR) : dir) +
           QStringLiteral("/catalog-50k-jet4.mdb");
}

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
    Drives drives;
    catalog::Catalog catalog;
    std::unique_ptr<catalog::QueryEngine> queries;
    std::unique_ptr<platform::RealPlatform> real;
    shell::AppState state;
    std::unique_ptr<shell::Context> context;
    std::unique_ptr<shell::MDIForm1> frame;
    search::Form1* form = nullptr;

    World() {
        catalog::LoadResult loaded = catalog::loadCatalog(fixture());
        if (!loaded.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(loaded.error));
            std::exit(1);
        }
        catalog = std::move(loaded.catalog);
        queries = std::make_unique<catalog::QueryEngine>(catalog);
        queries->prepareStandardOrders();
        real = std::make_unique<platform::RealPlatform>(platform::RealPlatformOptions{.cdRoots = {drives.cd1, drives.cd2}});
        context = std::make_unique<shell::Context>(shell::Context{real->platform(), state, catalog, *queries});
        frame = std::make_unique<shell::MDIForm1>(*context);
        frame->MDIForm_Load();
        frame->show();
        frame->form(1).show();
        form = static_cast<search::Form1*>(&frame->form(1));
        QApplication::processEvents();
    }
};

struct Keystroke {
    const char* from;
    const char* to;
    const char* what;
};
constexpr Keystroke keystrokes[] = {
    {"", "p", "first letter"},
    {"p", "pe", "second letter"},
    {"pe", "pel", "third letter"},
    {"pel", "pe", "backspace"},
    {"p", "", "last letter deleted: every item"},
};

// Text2 gets its new text, the events run, and the grid paints itself as the screen
// would show it.
void BM_KeystrokeInText2(benchmark::State& state, World& w) {
    const Keystroke& k = keystrokes[state.range(0)];
    state.SetLabel(k.what);
    platform::DataGrid& grid = w.form->DBGrid();
    QPixmap target(grid.size());
    for (auto _ : state) {
        state.PauseTiming();
        w.form->Text2().setText(QString::fromUtf8(k.from));
        QApplication::processEvents();
        state.ResumeTiming();
        w.form->Text2().setText(QString::fromUtf8(k.to));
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
    World w;  // one catalog load for every benchmark of this program
    benchmark::RegisterBenchmark("BM_KeystrokeInText2", [&w](benchmark::State& s) { BM_KeystrokeInText2(s, w); })
        ->DenseRange(0, 4)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Restart", [&w](benchmark::State& s) { BM_Restart(s, w); })
        ->DenseRange(0, 2)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

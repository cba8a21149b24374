// SPDX-License-Identifier: GPL-3.0-or-later
// The collection read from a CD image against the same files in a folder:
// (1) the 50,000-row fixture catalog loaded by the reader process, from the folder and
//     from the root of an ISO image;
// (2) a page of the visual index, seven 640 x 480 JPEG screenshots decoded at the frame's
//     size, from the folder, from the ISO image and from a BIN file of raw sectors, cold
//     (the files' pages dropped from the page cache first) and warm;
// (3) the image's listing by the reader process, as at the CD check after a disc came
//     (the ISO image and the CUE sheet with its BIN file, cold and warm).
// The images are listed once before (1) and (2), as the program does at its first CD
// check. Run: build/bench/bench_images (--benchmark_repetitions=5 for spread).

#include "model/catalog/IsolatedLoader.h"
#include "services/DiscImages.h"
#include "model/cd/IsolatedImageReader.h"
#include "toolkit/PictureLoader.h"
#include "bench/catalog/BenchData.h"
#include "bench/visualindex/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

constexpr QSize FrameSize(122, 91);  // a picture frame of the visual index at 100 %

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

void run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(600'000) || p.exitCode() != 0) fail(qPrintable(QStringLiteral("cannot run ") + program));
}

// Drops a file's pages from the page cache (its own pages only: nothing of the machine).
void dropFromCache(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

struct Collection {
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("cd1")), iso = dir.filePath(QStringLiteral("CD1.iso")),
            cue = dir.filePath(QStringLiteral("CD1.cue"));
    QStringList pictures;  // below a root: "JPG/0001.jpg"

    Collection() {
        QDir().mkpath(folder + QStringLiteral("/JPG"));
        if (!QFile::copy(bench::fixtureCatalogPath(), folder + QStringLiteral("/Korvalis.mdb")))
            fail("no fixture catalog");
        for (int i = 0; i < 7; ++i) {
            const QString name = QStringLiteral("JPG/%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0'));
            QFile f(folder + QStringLiteral("/") + name);
            if (!f.open(QIODevice::WriteOnly) || f.write(bench::screenshotJpeg(i)) < 0)
                fail("cannot write a screenshot");
            pictures.append(name);
        }
        run(QStringLiteral("genisoimage"),
            {QStringLiteral("-quiet"), QStringLiteral("-J"), QStringLiteral("-R"), QStringLiteral("-o"), iso, folder});
        run(QString::fromLocal8Bit(KORVALIS_ISOTOBIN), {iso, dir.filePath(QStringLiteral("CD1.bin")), cue});
        if (!cd::programImages().check(iso) || !cd::programImages().check(cue)) fail("the images do not read");
    }
};

Collection& collection() {
    static Collection c;
    return c;
}

void loadFrom(benchmark::State& state, const QString& root) {
    const QString path = root + QStringLiteral("/Korvalis.mdb");
    for (auto _ : state) {
        const catalog::LoadResult loaded = catalog::loadCatalogIsolated(path);
        if (!loaded.ok) state.SkipWithError(qPrintable(loaded.error));
        benchmark::DoNotOptimize(loaded.catalog.rowCount());
    }
}
void BM_CatalogFromFolder(benchmark::State& state) { loadFrom(state, collection().folder); }
void BM_CatalogFromIsoImage(benchmark::State& state) { loadFrom(state, collection().iso); }
BENCHMARK(BM_CatalogFromFolder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CatalogFromIsoImage)->Unit(benchmark::kMillisecond)->UseRealTime();

// root: the folder or an image; dataFiles: what to drop from the page cache when cold.
void pageFrom(benchmark::State& state, const QString& root, const QStringList& dataFiles, bool cold) {
    Collection& c = collection();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            for (const QString& file : dataFiles) dropFromCache(file);
            state.ResumeTiming();
        }
        for (const QString& picture : c.pictures) {
            const QImage decoded = platform::loadPicture(root + QLatin1Char('/') + picture, FrameSize);
            if (decoded.isNull()) state.SkipWithError("a screenshot did not decode");
        }
    }
}
QStringList folderFiles() {
    QStringList files;
    for (const QString& picture : collection().pictures)
        files.append(collection().folder + QStringLiteral("/") + picture);
    return files;
}
void BM_PageFromFolderCold(benchmark::State& s) { pageFrom(s, collection().folder, folderFiles(), true); }
void BM_PageFromIsoCold(benchmark::State& s) { pageFrom(s, collection().iso, {collection().iso}, true); }
void BM_PageFromBinCold(benchmark::State& s) {
    pageFrom(s, collection().cue, {collection().dir.filePath(QStringLiteral("CD1.bin")), collection().cue}, true);
}
void BM_PageFromFolderWarm(benchmark::State& s) { pageFrom(s, collection().folder, {}, false); }
void BM_PageFromIsoWarm(benchmark::State& s) { pageFrom(s, collection().iso, {}, false); }
void BM_PageFromBinWarm(benchmark::State& s) { pageFrom(s, collection().cue, {}, false); }
BENCHMARK(BM_PageFromFolderCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageFromIsoCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageFromBinCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageFromFolderWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageFromIsoWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageFromBinWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

// The listing alone, by the reader process, into a set of images of its own.
void listingOf(benchmark::State& state, const QString& image, const QStringList& dataFiles, bool cold) {
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            for (const QString& file : dataFiles) dropFromCache(file);
            state.ResumeTiming();
        }
        cd::DiscImages images(cd::listDiscImageIsolated);
        if (!images.check(image)) state.SkipWithError("the image does not list");
    }
}
void BM_ListingIsoCold(benchmark::State& s) { listingOf(s, collection().iso, {collection().iso}, true); }
void BM_ListingIsoWarm(benchmark::State& s) { listingOf(s, collection().iso, {}, false); }
void BM_ListingCueCold(benchmark::State& s) {
    listingOf(s, collection().cue, {collection().dir.filePath(QStringLiteral("CD1.bin")), collection().cue}, true);
}
void BM_ListingCueWarm(benchmark::State& s) { listingOf(s, collection().cue, {}, false); }
BENCHMARK(BM_ListingIsoCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListingIsoWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListingCueCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListingCueWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the JPEG decoder's plugin
    // The reader of the build, where the program would find it beside itself.
    if (qEnvironmentVariableIsEmpty("KORVALIS_CATALOG_READER"))
        qputenv("KORVALIS_CATALOG_READER", KORVALIS_CATALOG_READER);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

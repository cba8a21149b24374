// SPDX-License-Identifier: GPL-3.0-or-later
// What a scaling the build made no faces for costs at start: painting one menu's face and
// its highlighted copy at the device's pixels (the program does it once per menu and
// keeps it), against reading the built-in 100 % pair from the resources.

#include "program/AllLayouts.h"
#include "toolkit/FaceResources.h"
#include "toolkit/facepainter/FacePainting.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void BM_ReadBuiltInFaces(benchmark::State& state) {
    const platform::FormLayout& layout = *skin::allLayouts[size_t(state.range(0))];
    for (auto _ : state) {
        QImage face = skin::builtInPicture(layout.faces.background);
        QImage lit = skin::builtInPicture(layout.faces.highlighted);
        benchmark::DoNotOptimize(face.constBits());
        benchmark::DoNotOptimize(lit.constBits());
    }
}
BENCHMARK(BM_ReadBuiltInFaces)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Range 0: the form (0 main menu .. 3 detail menu); range 1: the scaling in percent.
void BM_PaintFacesAtScale(benchmark::State& state) {
    const platform::FormLayout& layout = *skin::allLayouts[size_t(state.range(0))];
    const double ratio = double(state.range(1)) / 100.0;
    const QSize size = facepainter::normalFaceSize(layout, ratio);
    for (auto _ : state) {
        QImage face = facepainter::paintFace(layout, size, ratio, false);
        QImage lit = facepainter::paintFace(layout, size, ratio, true);
        benchmark::DoNotOptimize(face.constBits());
        benchmark::DoNotOptimize(lit.constBits());
    }
    state.SetLabel(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
}
BENCHMARK(BM_PaintFacesAtScale)->ArgsProduct({{0, 1, 2, 3}, {150, 200, 300}})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

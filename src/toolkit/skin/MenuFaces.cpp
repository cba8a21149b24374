// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/skin/MenuFaces.h"

#include "toolkit/FaceResources.h"
#include "services/Log.h"
#include "toolkit/facepainter/Canvas.h"
#include "toolkit/facepainter/FacePainting.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QResource>
#include <QThreadPool>

#include <cmath>
#include <exception>
#include <future>
#include <memory>

namespace skin {

namespace {

QImage builtIn(int id) {
    QImage image = builtInPicture(id);
    if (image.isNull()) platform::logLine(QStringLiteral("the face %1 cannot be loaded").arg(faceResource(id)));
    return image;
}

// Whether the built-in picture is kept compressed (most faces; the main menu's are not).
bool packed(int id) { return QResource(faceResource(id)).compressionAlgorithm() != QResource::NoCompression; }

QString key(std::string_view form, double ratio) {
    return QString::fromUtf8(form.data(), qsizetype(form.size())) + QLatin1Char('@') + QString::number(ratio, 'g', 17);
}

// Painted faces are pure results of form and scaling; painting one takes a noticeable
// moment at high resolutions (a third of a second per menu at 150 %, see bench/faces), so
// every form and scaling is painted once per process, on Qt's worker threads (QPainter on a
// QImage, fonts included, may run there), the face and its copy at the same time.
struct PaintingFaces {
    std::shared_future<QImage> background, highlighted;
};
struct PaintedFaces {
    QMutex mutex;
    QHash<QString, PaintingFaces> faces;
    QHash<QString, QImage> placeholders;
};
PaintedFaces& painted() {
    static PaintedFaces cache;
    return cache;
}

// A picture painted on Qt's global thread pool, which the application waits for before
// it goes (so no painting outlives the fonts).
std::shared_future<QImage> paintLater(const platform::FormLayout& layout, double ratio, bool lit) {
    auto promise = std::make_shared<std::promise<QImage>>();
    std::shared_future<QImage> picture = promise->get_future().share();
    // The job takes its own copy of the layout (views into the constant tables), so it does
    // not depend on the form whose engine handed it in.
    QThreadPool::globalInstance()->start([promise, layout, ratio, lit] {
        try {
            promise->set_value(facepainter::paintFace(layout, facepainter::normalFaceSize(layout, ratio), ratio, lit));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    return picture;
}

PaintingFaces paintedFuture(const platform::FormLayout& layout, double ratio) {
    PaintedFaces& cache = painted();
    const QMutexLocker lock(&cache.mutex);
    const QString k = key(layout.form, ratio);
    if (auto it = cache.faces.constFind(k); it != cache.faces.constEnd()) return *it;
    const PaintingFaces faces{paintLater(layout, ratio, false), paintLater(layout, ratio, true)};
    cache.faces.insert(k, faces);
    return faces;
}

QSize placeholderLogicalSize(int id) { return id == FramePlaceholderId ? QSize(160, 120) : QSize(720, 540); }

}  // namespace

bool builtInFaces(FaceSet set, double devicePixelRatio) { return set == FaceSet::Large || devicePixelRatio == 1.0; }

QSize faceDeviceSize(const platform::FormLayout& layout, FaceSet set, double devicePixelRatio) {
    if (builtInFaces(set, devicePixelRatio)) return faceSize(set);
    return facepainter::normalFaceSize(layout, devicePixelRatio);
}

MenuFaces menuFaces(const platform::FormLayout& layout, FaceSet set, double devicePixelRatio) {
    if (builtInFaces(set, devicePixelRatio)) {
        // Unpacking a compressed face takes a millisecond or two (more on a busy machine):
        // the highlighted copy is then unpacked on a thread of its own meanwhile. The main
        // menu's are stored as they are and read at once.
        const int lit = highlightedId(layout.faces, set);
        if (!packed(lit)) return {builtIn(backgroundId(layout.faces, set)), builtIn(lit)};
        std::future<QImage> highlighted = std::async(std::launch::async, builtIn, lit);
        QImage background = builtIn(backgroundId(layout.faces, set));
        return {std::move(background), highlighted.get()};
    }
    const PaintingFaces faces = paintedFuture(layout, devicePixelRatio);
    return {faces.background.get(), faces.highlighted.get()};
}

QImage highlightedFace(const platform::FormLayout& layout, FaceSet set, double devicePixelRatio) {
    if (builtInFaces(set, devicePixelRatio)) return builtIn(highlightedId(layout.faces, set));
    return paintedFuture(layout, devicePixelRatio).highlighted.get();
}

void paintAheadAt(std::span<const platform::FormLayout* const> layouts, double devicePixelRatio) {
    if (builtInFaces(FaceSet::Normal, devicePixelRatio)) return;
    for (const platform::FormLayout* layout : layouts) paintedFuture(*layout, devicePixelRatio);
}

QImage placeholderPicture(int id, double devicePixelRatio) {
    if (devicePixelRatio == 1.0) return builtIn(id);
    PaintedFaces& cache = painted();
    const QMutexLocker lock(&cache.mutex);
    const QString k = key(id == FramePlaceholderId ? "frame" : "detail", devicePixelRatio);
    if (auto it = cache.placeholders.constFind(k); it != cache.placeholders.constEnd()) return *it;
    const QSize logical = placeholderLogicalSize(id);
    const QImage picture = facepainter::paintPlaceholder(QSize(int(std::lround(logical.width() * devicePixelRatio)),
                                                               int(std::lround(logical.height() * devicePixelRatio))));
    cache.placeholders.insert(k, picture);
    return picture;
}

}  // namespace skin

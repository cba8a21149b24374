// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/MenuFaces.h"

#include "skin/FaceResources.h"
#include "tools/facepainter/Canvas.h"
#include "tools/facepainter/FacePainting.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <cmath>
#include <cstdio>

namespace skin {

namespace {

// A failed load is only reported on stderr; the null image still goes back to the caller, which
// has to cope with it.
QImage builtIn(int id) {
    QImage image(faceResource(id));
    if (image.isNull()) std::fprintf(stderr, "korvalis: the face %s cannot be loaded\n", qPrintable(faceResource(id)));
    return image;
}

QString key(std::string_view form, double ratio) {
    return QString::fromUtf8(form.data(), qsizetype(form.size())) + QLatin1Char('@') + QString::number(ratio, 'g', 17);
}

// Painted faces are pure results of form and scaling; painting one takes a noticeable
// moment at high resolutions, so every form and scaling is painted once per process.
struct PaintedFaces {
    // Guards both hashes below; hold it for every lookup and insert.
    QMutex mutex;
    QHash<QString, MenuFaces> faces;
    QHash<QString, QImage> placeholders;
};
PaintedFaces& painted() {
    static PaintedFaces cache;
    return cache;
}

// Any id other than FramePlaceholderId gets the larger size.
QSize placeholderLogicalSize(int id) { return id == FramePlaceholderId ? QSize(160, 120) : QSize(720, 540); }

}  // namespace

// The normal set is built in only for a ratio of exactly 1.0; the large set is used unscaled at
// any ratio.
bool builtInFaces(FaceSet set, double devicePixelRatio) { return set == FaceSet::Large || devicePixelRatio == 1.0; }

// Makes the same choice as menuFaces, so the size matches the picture delivered there; keep the
// two in step.
QSize faceDeviceSize(const platform::FormLayout& layout, FaceSet set, double devicePixelRatio) {
    if (builtInFaces(set, devicePixelRatio)) return faceSize(set);
    return facepainter::normalFaceSize(layout, devicePixelRatio);
}

MenuFaces menuFaces(const platform::FormLayout& layout, FaceSet set, double devicePixelRatio) {
    if (builtInFaces(set, devicePixelRatio))
        return {builtIn(backgroundId(layout.faces, set)), builtIn(highlightedId(layout.faces, set))};
    PaintedFaces& cache = painted();
    // Held while painting too, so a second thread wanting the same face waits and then finds it in
    // the cache. Built-in faces return before this and need no lock.
    const QMutexLocker lock(&cache.mutex);
    const QString k = key(layout.form, devicePixelRatio);
    if (auto it = cache.faces.constFind(k); it != cache.faces.constEnd()) return *it;
    const QSize size = facepainter::normalFaceSize(layout, devicePixelRatio);
    MenuFaces faces{facepainter::paintFace(layout, size, devicePixelRatio, false),
                    facepainter::paintFace(layout, size, devicePixelRatio, true)};
    cache.faces.insert(k, faces);
    return faces;
}

QImage placeholderPicture(int id, double devicePixelRatio) {
    if (devicePixelRatio == 1.0) return builtIn(id);
    PaintedFaces& cache = painted();
    const QMutexLocker lock(&cache.mutex);
    const QString k = key(id == FramePlaceholderId ? "frame" : "detail", devicePixelRatio);
    if (auto it = cache.placeholders.constFind(k); it != cache.placeholders.constEnd()) return *it;
    const QSize logical = placeholderLogicalSize(id);
    // Rounds to whole device pixels: at 1.25 the frame placeholder of 160 x 120 becomes 200 x 150.
    const QImage picture = facepainter::paintPlaceholder(QSize(int(std::lround(logical.width() * devicePixelRatio)),
                                                               int(std::lround(logical.height() * devicePixelRatio))));
    cache.placeholders.insert(k, picture);
    return picture;
}

}  // namespace skin

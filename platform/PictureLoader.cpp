/*
 * Reads pictures from a path, scaled to the wanted size when one is given, or from the numbered
 * face resources; a failed read gives a null image.
 */
#include "platform/PictureLoader.h"

#include "skin/FaceResources.h"

#include <QImageReader>

namespace platform {

QImage loadPicture(const QString& path, QSize shownDevicePixels) {
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    if (!reader.canRead()) return {};
    if (shownDevicePixels.isValid() && !shownDevicePixels.isEmpty()) reader.setScaledSize(shownDevicePixels);
    return reader.read();
}

QImage resourcePicture(int id) { return QImage(skin::faceResource(id)); }

}  // namespace platform

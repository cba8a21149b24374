// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/detail/Screenshot.h"

#include "menus/detail/DetailMenuLayout.h"
#include "toolkit/PictureLoader.h"
#include "toolkit/FaceResources.h"
#include "toolkit/skin/MenuFaces.h"

namespace detail {

using platform::ctl;

QImage enlargedScreenshot(const platform::FormEngine& form) {
    const platform::Control& image1 = form.control(ctl<detailMenuLayout>("Image1"));
    // Made anew instead of taken from Image1, whose placeholder letGoAtTheBack drops while the
    // menu is at the back.
    if (image1.tag.isEmpty()) return skin::placeholderPicture(skin::DetailPlaceholderId, form.devicePixelRatio());
    const QImage picture =
        platform::loadPicture(image1.tag, form.deviceRect(ctl<detailMenuLayout>("Grossbild")).size());
    // Image1's picture is smaller than Grossbild, but it still shows the right item.
    return picture.isNull() ? image1.picture : picture;
}

}  // namespace detail

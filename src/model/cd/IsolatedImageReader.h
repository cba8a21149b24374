// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A CD image's listing read in the reader process (korvalis-catalog-reader --image), as
// the catalog is: an image is outside input, and libcdio on a hostile one may crash, loop
// or eat memory; in the reader that costs the reader alone, and the program gets the
// message that the image is damaged.

#include "model/catalog/IsolatedLoader.h"
#include "model/cd/DiscImageListing.h"

namespace cd {

// What readDiscImage gives, read by the reader process; a reader that crashes, runs past
// its limits or gives no answer gives the message that the image is damaged, naming it.
DiscImageListing listDiscImageIsolated(const QString& image);
// The same with a given reader program and limits.
DiscImageListing runImageReader(const QString& image, const QString& readerProgram,
                                const catalog::ReaderLimits& limits);

// A listing reads a few megabytes of directories however large the image is.
catalog::ReaderLimits imageReaderLimits();

}  // namespace cd

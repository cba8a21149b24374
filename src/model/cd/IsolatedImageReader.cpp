// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/cd/IsolatedImageReader.h"

#include "model/catalog/PackedStream.h"
#include "model/cd/DiscImageListing.h"

namespace cd {

// Has a separate reader program list a CD image and turns its packed answer, or the reason it
// failed, into one DiscImageListing.
catalog::ReaderLimits imageReaderLimits() { return {std::chrono::milliseconds(10'000), uint64_t(512) << 20}; }

DiscImageListing listDiscImageIsolated(const QString& image) {
    return runImageReader(image, catalog::catalogReaderProgram(), imageReaderLimits());
}

DiscImageListing runImageReader(const QString& image, const QString& readerProgram,
                                const catalog::ReaderLimits& limits) {
    std::optional<DiscImageListing> listing;
    const QString failed = catalog::runReader(
        readerProgram, {QStringLiteral("--image"), image}, limits,
        [&](catalog::PackedReader& in) {
            // An answer that does not unpack leaves this empty, and the false returned below tells
            // runReader so.
            listing = readImageListing(in);
            return listing.has_value();
        },
        [&](const QString& reason) { return imageFailure(image, reason); });
    // Checked before the listing: anything the callback already stored is dropped on failure, and
    // only the message goes back.
    if (!failed.isEmpty()) {
        DiscImageListing refused;
        refused.error = failed;
        return refused;
    }
    // Relies on runReader giving an empty text only after the callback returned true; otherwise
    // this would dereference an empty optional.
    return std::move(*listing);
}

}  // namespace cd

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// How a disc made for a case-blind system names its files: a name stands for every
// spelling of it in any letter case, and an ISO 9660 image may add a version suffix
// ("000.ZIP;1" for "000.zip").

// "000.ZIP;1" -> "000.ZIP"; a name without a version suffix as it is.
QString withoutIsoVersion(const QString& name);

// True when the entry `onDisc` stands for the name `wanted`.
bool isDiscNameFor(const QString& onDisc, const QString& wanted);

// The key under which a name is found: each character case-folded on its own, as the
// case-blind comparison does. isDiscNameFor(onDisc, wanted) holds exactly when the key of
// `wanted` is the key of `onDisc` or of withoutIsoVersion(onDisc).
QString discNameKey(const QString& name);

}  // namespace platform

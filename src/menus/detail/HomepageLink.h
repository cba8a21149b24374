// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace detail {

// The address the browser is given for an item's stored home-page address: the stored
// text as it is when it already starts with a scheme (http:, https:, ftp:, in any letter
// case), otherwise "http://" in front of it. Putting a scheme in front of one that is
// already there would hand the browser an address it cannot open. Empty when nothing is
// stored (blanks only count as nothing): there is no page to open then.
QString browserAddress(const QString& stored);

}  // namespace detail

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The menus in the tests: a failed comparison names the form ("Form2"), and a list of
// the menus that show reads as one.

#include "model/state/Menu.h"

#include <QList>
#include <QtGlobal>

namespace shell {

inline char* toString(Menu menu) { return qstrdup(formName(menu).data()); }

}  // namespace shell

namespace testing {

using Menus = QList<shell::Menu>;

}  // namespace testing

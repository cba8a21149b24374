// SPDX-License-Identifier: GPL-3.0-or-later
// The four forms' tables, checked while the program is built.

#include "platform/FormTablesCheck.h"
#include "program/AllLayouts.h"

namespace {

using namespace platform::tables;

static_assert(sound<shell::mainMenuLayout>());
static_assert(sound<search::searchMenuLayout>());
static_assert(sound<visualindex::visualIndexLayout>());
static_assert(sound<detail::detailMenuLayout>());

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The four forms' tables, checked while the program is built.

#include "platform/FormTablesCheck.h"
#include "program/AllLayouts.h"

namespace {

using namespace platform::tables;

template <const platform::FormLayout& L>
constexpr bool sound() {
    static_assert(uniqueNames(L), "a control name stands twice in the form's table");
    static_assert(namesExist(L), "a hover rule, background list or cut order names a control the form lacks");
    static_assert(insideFace(L), "a drawn control lies outside the 720 x 540 face");
    return true;
}

static_assert(sound<shell::mainMenuLayout>());
static_assert(sound<search::searchMenuLayout>());
static_assert(sound<visualindex::visualIndexLayout>());
static_assert(sound<detail::detailMenuLayout>());

}  // namespace

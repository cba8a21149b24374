// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/Catalog.h"
#include "model/catalog/Query.h"
#include "model/state/AppState.h"

namespace platform {
struct Platform;  // services/Services.h, a layer above: whoever reaches the services includes it
}

namespace shell {

// Everything a form needs from the world, handed to it in one piece.
struct Context {
    platform::Platform& platform;
    AppState& state;
    const catalog::Catalog& catalog;
    catalog::QueryRunner& queries;
};

}  // namespace shell

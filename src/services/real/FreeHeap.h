// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Hands the heap's free pages back to the system. The allocator keeps what was freed in the
// middle of its heaps (a menu's face let go, an earlier result's rows) as its own, resident,
// until something else fills it. It walks every free block, a millisecond or more: call it
// when the program is idle.
void returnFreeHeap();

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader finds of the grid and the lists: a table (the grid) or a list of
// cells, each named by its text. The current cell is the focus only while its view has the
// keyboard focus; a view whose current row moves while the focus is elsewhere (the grid
// refreshed while a name is typed into the search box) announces nothing, so the reader
// stays in the box. Exactly one object is focused: the current cell of a focused view,
// else the view.

#include <QAbstractItemView>

namespace platform {

// Registers the interfaces with Qt's accessibility (once; the grid and the lists do it).
void installItemViewAccessibility();

// The view's current cell became another one: the focus moves to it if the view has the
// keyboard focus. The views call this in place of Qt's own announcement.
void announceCurrentCell(QAbstractItemView& view);

// The cells selected and deselected, as selection events of the view.
void announceSelection(QAbstractItemView& view, const QItemSelection& selected, const QItemSelection& deselected);

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace fuzzing {

// What the query fuzzer does with one text: reads it as a whole query, types it into the
// search box (the menus' S3 query, letter by letter so that narrowing runs too) and
// compiles it as a LIKE pattern matched against the text itself. The tests run the kept
// inputs through it as well. False when something that must hold does not: a typed text
// makes a query that runs, with rows of the catalog, or one refused with a reason.
bool runQueryInput(const QString& text);

// What the search fuzzer does with one text: on a catalog of 512 rows, some of which hold
// the text in their names and descriptions, it types the text into the name box and runs
// it as a description and as a name within a category, through the engine as the menus
// run it (the trigram index of the names, the previous result narrowed while typing) and
// through the whole-column search. False when the two give other rows or another order.
bool runSearchInput(const QString& text);

}  // namespace fuzzing

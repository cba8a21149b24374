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

}  // namespace fuzzing

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/Item.h"
#include "tools/catalog/RowEdit.h"

#include <QString>

#include <vector>

namespace catalogtool {

// Which Access file format to write: Jet 3 is Access 97 (2 KB pages, text in code page
// 1252), Jet 4 is Access 2000 (4 KB pages, UCS-2 text, compressed where that is shorter).
enum class JetVersion { Jet3, Jet4 };

// Writes an Access file at `path` holding the one table DatenbankCD1 with the nine catalog
// fields (text columns of up to 255 characters, Beschreibung as a memo of any length), the
// rows in the given order, NULL kept apart from an empty text, no index.
//
// The file is written next to its target under a temporary name and renamed at the end,
// so a failure never leaves a partial file behind. On failure returns false and, when
// `error` is given, a message that names the file or the row and the reason.
bool writeMdb(const std::vector<catalog::Item>& rows, const QString& path, JetVersion version,
              QString* error = nullptr);

// The same file, then the `edits` made to it in their order, as an editor of the file lays
// them out (RowEdit says how). An edit that names no row, or a row that no longer fits a
// page, fails the whole write with a message naming the edit.
bool writeMdb(const std::vector<catalog::Item>& rows, const std::vector<RowEdit>& edits, const QString& path,
              JetVersion version, QString* error = nullptr);

}  // namespace catalogtool

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/Item.h"
#include "model/catalog/Loader.h"
#include "tools/catalog/RowEdit.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <vector>

namespace catalogtool {

struct JsonLinesResult {
    bool ok = false;
    std::vector<catalog::Item> rows;
    QString error;  // names the file, the line and the reason
};

// Reads a file of JSON lines: one object per line, blank lines skipped. Each object goes
// to readObject, which gives back an empty text or why that line is wrong. Gives back an
// empty text when every line was read, else the first fault, naming the file, the line
// and the reason.
QString readJsonObjectLines(const QString& path, const std::function<QString(const QJsonObject&)>& readObject);

// Reads catalog rows from JSON lines: one object per line with the field names as keys
// and a text or null as each value; a missing field is NULL. Blank lines are skipped.
JsonLinesResult readJsonLines(const QString& path);

struct EditLinesResult {
    bool ok = false;
    std::vector<RowEdit> edits;
    QString error;  // names the file, the line and the reason
};

// Reads edits of a catalog from JSON lines, one edit per line:
//   {"update": "001", "set": {"Produkt": "Nieuw", "Beschreibung": null}}
//   {"delete": "001"}                  flags 0xC000, as Jackcess deletes
//   {"delete": "001", "mark": "8000"}  flag 0x8000 alone
// The text after "update" or "delete" is the Leitzahl of the row.
EditLinesResult readEditLines(const QString& path);

// One row as a JSON object in field order, null for NULL, UTF-8, no line end.
QByteArray itemToJson(const catalog::Item& item);

// The same for a row as the loader reads it, with a line end, appended to `out`.
void appendJsonLine(QByteArray& out, const catalog::RowValues& row);

}  // namespace catalogtool

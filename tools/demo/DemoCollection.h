// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/Item.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace demo {

// Which of an item's files the demo CDs carry.
struct FilePlan {
    QString leitzahl;
    bool archive = false;     // ZIPDAT\L\L.zip
    bool textInfo = false;    // ZIPDAT\L\L.txt
    bool helpInfo = false;    // ZIPDAT\L\L.hlp
    bool screenshot = false;  // ZIPDAT\L\L.jpg
    bool picture = false;     // JPG\L.jpg
    bool shortcut = false;    // ZIPDAT\L\L.url
};

struct PlanResult {
    bool ok = false;
    std::vector<FilePlan> plans;
    QString error;
};

// Reads the file plans: one JSON object per line, {"Leitzahl": "...", "files": "zip txt
// hlp jpg picture url"} (any of the words; "note" is free text).
PlanResult readFilePlans(const QString& path);

// Writes the two CD folders CD1 and CD2 under `collectionDir` (replacing what was there)
// and the DLL pack probe "Dllb.zip" beside them: for every item the files of its plan in
// the folder of its CD, the marker files, the DLL pack and the unpacking tool.
bool writeCollection(const std::vector<catalog::Item>& items, const std::vector<FilePlan>& plans,
                     const QString& collectionDir, QString* error);

}  // namespace demo

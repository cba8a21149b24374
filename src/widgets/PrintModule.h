// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program and its print module (tools/print, korvalis-print.so) share. Printing
// goes through Qt PrintSupport, which linked into the program would be mapped and
// relocated by the dynamic loader before main() at every start (some 1,600 relocations),
// though only printing and the list menus' printer check use it; the module links it,
// and RealPrinters loads the module at the first of those.

#include "services/Services.h"

#include <QString>
#include <QStringList>

namespace platform {

inline constexpr const char* PrintModuleFile = "korvalis-print.so";
inline constexpr const char* PrintModuleEntry = "korvalisPrinters";

// The module's one function: the system's printers through Qt, printing on the default
// printer without a dialog, or into a PDF at pdfOutputFile when that is not empty; the
// caller owns them. `version` is the program's: a module of another version gives nullptr
// and says why in `problem`.
using MakePrinters = Printers* (*)(const QString& pdfOutputFile, const char* version, QString* problem);

// names with defaultName moved to the front (when it is among them).
inline QStringList defaultPrinterFirst(QStringList names, const QString& defaultName) {
    const qsizetype at = names.indexOf(defaultName);
    if (at > 0) names.move(at, 0);
    return names;
}

}  // namespace platform

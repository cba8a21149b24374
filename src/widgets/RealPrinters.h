// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"

#include <memory>

namespace platform {

// The system's printers (CUPS, through Qt) and printing an image on the default one
// without a dialog. Given an output file, print writes a PDF there instead of printing.
// The printing itself is the print module's (PrintModule.h), loaded at the first call.
// Where it cannot be loaded, the printer list cannot be read (so the forms show their
// print cross) and print fails, both with the reason, which names the file; the reason
// is also logged once.
class RealPrinters final : public Printers {
public:
    // `module`: the module's file; empty for printModuleFile() at the first call.
    explicit RealPrinters(QString pdfOutputFile = {}, QString module = {});
    ~RealPrinters() override;
    std::optional<QStringList> printerNames() const override;
    bool print(const QImage& image, QString* error) override;

private:
    Printers* loaded() const;

    QString m_pdfOutputFile;
    mutable QString m_module;
    mutable bool m_tried = false;
    mutable std::unique_ptr<Printers> m_printers;
    mutable QString m_problem;
};

// Where the print module is for a program in `programDir`: beside it (the build tree),
// else in the folder the install puts it in, relative to the program. When it is in
// neither, `file` is empty and `problem` names both places.
struct PrintModulePlace {
    QString file;
    QString problem;
};
PrintModulePlace findPrintModule(const QString& programDir);

// $KORVALIS_PRINT_MODULE when set, else the module found for the running program.
PrintModulePlace printModuleFile();

}  // namespace platform

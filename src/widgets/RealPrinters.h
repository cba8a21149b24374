// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"

namespace platform {

// The system's printers (CUPS, through Qt) and printing an image on the default one
// without a dialog. Given an output file, print writes a PDF there instead of printing.
class RealPrinters final : public Printers {
public:
    explicit RealPrinters(QString pdfOutputFile = {});
    std::optional<QStringList> printerNames() const override;
    bool print(const QImage& image, QString* error) override;

private:
    QString m_pdfOutputFile;
};

// names with defaultName moved to the front (when it is among them).
QStringList defaultPrinterFirst(QStringList names, const QString& defaultName);

}  // namespace platform

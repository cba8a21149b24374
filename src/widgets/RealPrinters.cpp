// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/RealPrinters.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

QStringList defaultPrinterFirst(QStringList names, const QString& defaultName) {
    const qsizetype at = names.indexOf(defaultName);
    if (at > 0) names.move(at, 0);
    return names;
}

RealPrinters::RealPrinters(QString pdfOutputFile) : m_pdfOutputFile(std::move(pdfOutputFile)) {}

std::optional<QStringList> RealPrinters::printerNames() const {
    return defaultPrinterFirst(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName());
}

namespace {

bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

}  // namespace

bool RealPrinters::print(const QImage& image, QString* error) {
    if (image.isNull()) return fail(error, QStringLiteral("Nothing to print: the image is empty"));

    QPrinter printer(QPrinter::HighResolution);
    if (!m_pdfOutputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdfOutputFile);
    } else {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull()) return fail(error, QStringLiteral("Cannot print: no default printer"));
        printer.setPrinterName(defaultPrinter.printerName());
    }
    printer.setDocName(QStringLiteral("Korvalis"));

    QPainter painter;
    if (!printer.isValid() || !painter.begin(&printer)) {
        const QString target = m_pdfOutputFile.isEmpty() ? printer.printerName() : m_pdfOutputFile;
        return fail(error, m_pdfOutputFile.isEmpty() ? QStringLiteral("Cannot print on \"%1\"").arg(target)
                                                     : QStringLiteral("Cannot write the PDF file \"%1\"").arg(target));
    }
    // The whole form on one page, as large as the page allows, without distortion.
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), image);
    if (!painter.end()) return fail(error, QStringLiteral("Printing on \"%1\" failed").arg(printer.printerName()));
    return true;
}

}  // namespace platform

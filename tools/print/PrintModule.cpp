// SPDX-License-Identifier: GPL-3.0-or-later
// korvalis-print.so: printing through Qt PrintSupport, loaded by the program at its first
// use of a printer (src/widgets/PrintModule.h, RealPrinters).

#include "widgets/PrintModule.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstring>

namespace {

using platform::Printers;

// Prints one image through Qt, on the default printer or into a PDF file. The program enters by
// korvalisPrinters, which compares versions before it makes a QtPrinters object; the PDF name
// given there settles where every later print of that object goes. Failures inside print come back
// as false through this helper, which fills in the text only when the caller passed a place for
// it.
bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

class QtPrinters final : public Printers {
public:
    explicit QtPrinters(QString pdfOutputFile) : m_pdfOutputFile(std::move(pdfOutputFile)) {}

    // Both the names and the default are asked for on each call; the object keeps no list of its
    // own.
    std::optional<QStringList> printerNames() const override {
        return platform::defaultPrinterFirst(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName());
    }

    bool print(const QImage& image, QString* error) override {
        // Checked before a printer is set up, so an empty image starts no print job and no PDF
        // file.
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
        // begin is tried only on a valid printer. It opens the output, so a PDF path that cannot
        // be written is noticed here.
        if (!printer.isValid() || !painter.begin(&printer)) {
            const QString target = m_pdfOutputFile.isEmpty() ? printer.printerName() : m_pdfOutputFile;
            return fail(error, m_pdfOutputFile.isEmpty()
                                   ? QStringLiteral("Cannot print on \"%1\"").arg(target)
                                   : QStringLiteral("Cannot write the PDF file \"%1\"").arg(target));
        }
        // The whole form on one page, as large as the page allows, without distortion.
        const QRect page = painter.viewport();
        // The smaller of the two ratios decides. On a page of 4800 x 7000 dots a 720 x 540 image
        // becomes 4800 x 3600, placed at the top left.
        const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(page.topLeft(), size), image);
        // Ended by hand because the painter's destructor could not report a failure.
        if (!painter.end()) return fail(error, QStringLiteral("Printing on \"%1\" failed").arg(printer.printerName()));
        return true;
    }

private:
    // Empty means the default printer.
    QString m_pdfOutputFile;
};

}  // namespace

// extern "C" keeps the plain name, by which a loaded library's function can be looked up, and the
// attribute exports it even in a build that hides symbols. The object returned is the caller's to
// delete, as no pointer to it is kept here.
extern "C" __attribute__((visibility("default"))) Printers* korvalisPrinters(const QString& pdfOutputFile,
                                                                             const char* version, QString* problem) {
    // A lookup by name checks no types, so a signature that drifts from MakePrinters has to stop
    // the build here.
    static_assert(std::is_same_v<decltype(&korvalisPrinters), platform::MakePrinters>);
    // The texts must match exactly: both sides share the C++ class Printers, whose layout has to
    // be the same in each. version must not be null.
    if (std::strcmp(version, KORVALIS_VERSION) != 0) {
        if (problem)
            *problem = QStringLiteral("%1 is of version %2, the program of version %3")
                           .arg(QLatin1String(platform::PrintModuleFile), QLatin1String(KORVALIS_VERSION),
                                QLatin1String(version));
        return nullptr;
    }
    return new QtPrinters(pdfOutputFile);
}

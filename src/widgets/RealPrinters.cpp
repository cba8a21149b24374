// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/RealPrinters.h"

#include "services/Log.h"
#include "services/real/LoadedLibrary.h"
#include "widgets/PrintModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

// Passes printer calls on to an object made by a separately loaded module. The first call to
// printerNames() or print() goes through loaded(), which finds the module, asks its entry function
// for the printers and remembers the outcome. Later calls reuse that object or the stored reason,
// so a failed load is not tried again.
RealPrinters::RealPrinters(QString pdfOutputFile, QString module)
    : m_pdfOutputFile(std::move(pdfOutputFile)), m_module(std::move(module)) {}

RealPrinters::~RealPrinters() = default;

Printers* RealPrinters::loaded() const {
    if (m_tried) return m_printers.get();
    m_tried = true;
    if (m_module.isEmpty()) {
        const PrintModulePlace place = printModuleFile();
        m_module = place.file;
        m_problem = place.problem;
    }
    // A problem here means that the search found no file, so there is nothing to load.
    if (m_problem.isEmpty()) {
        // The module stays loaded for the rest of the run, as the printers it makes live in it.
        const QByteArray file = QFile::encodeName(m_module);
        LoadedLibrary library(file.constData());
        MakePrinters make = nullptr;
        library.find(PrintModuleEntry, make);
        m_problem = library.problem();
        // Without an entry function the library's own reason stays; otherwise the module may write
        // its reason into m_problem.
        if (make) m_printers.reset(make(m_pdfOutputFile, KORVALIS_VERSION, &m_problem));
        // Covers a module that returns nullptr without saying why, so that a failure always
        // carries a reason.
        if (!m_printers && m_problem.isEmpty()) m_problem = QStringLiteral("%1 made no printers").arg(m_module);
    }
    if (!m_printers) {
        m_problem = QStringLiteral("printing is not available: ") + m_problem;
        logLine(m_problem);
    }
    return m_printers.get();
}

std::optional<QStringList> RealPrinters::printerNames() const {
    if (Printers* printers = loaded()) return printers->printerNames();
    // No value means that the list could not be read, which differs from an empty list: no
    // printers.
    return std::nullopt;
}

bool RealPrinters::print(const QImage& image, QString* error) {
    if (Printers* printers = loaded()) return printers->print(image, error);
    if (error) *error = m_problem;
    return false;
}

PrintModulePlace findPrintModule(const QString& programDir) {
    const QString name = QLatin1String(PrintModuleFile);
    const QString beside = QDir(programDir).filePath(name);
    // The module beside the program wins over an installed one.
    if (QFileInfo(beside).isFile()) return {beside, {}};
    const QString installed =
        QDir::cleanPath(QDir(programDir).filePath(QStringLiteral(KORVALIS_PRINT_MODULE_FROM_PROGRAM "/") + name));
    if (QFileInfo(installed).isFile()) return {installed, {}};
    return {{},
            QStringLiteral("%1 is neither beside the program (%2) nor in %3")
                .arg(name, beside, QFileInfo(installed).path())};
}

PrintModulePlace printModuleFile() {
    const QByteArray fromEnvironment = qgetenv("KORVALIS_PRINT_MODULE");
    if (!fromEnvironment.isEmpty()) return {QFile::decodeName(fromEnvironment), {}};
    // The canonical path follows symbolic links, so a program started through a link still
    // searches its real folder.
    return findPrintModule(QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path());
}

}  // namespace platform

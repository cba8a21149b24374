// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/FakePlatform.h"

#include <QDir>
#include <QFileInfo>

namespace testing {

// Answers from the bySuffix table, but only for a document that exists as a file; each question is
// logged first, so failed lookups show up in `asked` too.
QString FakeAssociations::findExecutable(const QString& document, const QString& directory) const {
    asked.append(document + QLatin1Char('|') + directory);
    const QString path = QDir(directory.isEmpty() ? QDir::currentPath() : directory).filePath(document);
    if (!QFileInfo(path).isFile()) return {};
    // Only the last suffix counts, in lower case: "a.tar.GZ" looks up ".gz".
    const QString suffix = QLatin1Char('.') + QFileInfo(document).suffix().toLower();
    const QString program = bySuffix.value(suffix);
    return program.size() <= 254 ? program : QString();  // as the real lookup: no cut paths
}

}  // namespace testing

#include "tests/support/FakePlatform.h"

#include <QDir>
#include <QFileInfo>

namespace testing {

QString FakeAssociations::findExecutable(const QString& document, const QString& directory) const {
    asked.append(document + QLatin1Char('|') + directory);
    const QString path = QDir(directory.isEmpty() ? QDir::currentPath() : directory).filePath(document);
    if (!QFileInfo(path).isFile()) return {};
    const QString suffix = QLatin1Char('.') + QFileInfo(document).suffix().toLower();
    return bySuffix.value(suffix).left(254);
}

}  // namespace testing

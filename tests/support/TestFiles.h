// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writing the small files a test sets out in its temporary folders.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace testing {

// Writes content to path, making the folders on the way; false when it cannot.
inline bool writeFile(const QString& path, const QByteArray& content = "x") {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

}  // namespace testing

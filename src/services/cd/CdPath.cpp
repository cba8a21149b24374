// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/cd/CdPath.h"

namespace cd {

namespace {

// Turns menu paths into drive paths: pathComponents checks and splits them for a search, while
// joinOnDrive only builds text.
QString withSlashes(const QString& relativePath) {
    QString text = relativePath;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text;
}

QString withoutTrailingSlash(const QString& root) {
    QString r = root;
    while (r.endsWith(QLatin1Char('/'))) r.chop(1);
    return r;  // "/" becomes "", so that "" + "/ZIPDAT" is "/ZIPDAT"
}

}  // namespace

std::optional<QStringList> pathComponents(const QString& relativePath) {
    QString text = withSlashes(relativePath);
    if (text.contains(QChar(0))) return std::nullopt;
    // Only one separator goes, so "\\server" keeps an empty first part and is refused below.
    if (text.startsWith(QLatin1Char('/'))) text.remove(0, 1);
    if (text.isEmpty()) return std::nullopt;
    // Empty parts are kept so that the loop can refuse "a\\b" or a trailing separator.
    const QStringList parts = text.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return std::nullopt;
    }
    return parts;
}

// Nothing is refused here, so ".." stays in the result; "/mnt/" and "Dllb.zip" give
// "/mnt/Dllb.zip".
QString joinOnDrive(const QString& root, const QString& relativePath) {
    QString tail = withSlashes(relativePath);
    if (!tail.startsWith(QLatin1Char('/'))) tail.prepend(QLatin1Char('/'));
    return withoutTrailingSlash(root) + tail;
}

}  // namespace cd

// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/AssociationBuffer.h"

#include <QDir>

namespace actions {

namespace {

constexpr QChar Nul(u'\0');
const QString ZipProbeName = QStringLiteral("Dllb.zip");

// The entry of `dir` named `name` in any letter case; empty when there is none.
QString entryNamed(const platform::FileSystem& fileSystem, const QString& dir, const QString& name) {
    if (dir.isEmpty()) return {};
    const std::optional<QStringList> names = fileSystem.entries(dir);
    if (!names) return {};
    for (const QString& entry : *names)
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && fileSystem.isFile(QDir(dir).filePath(entry))) return entry;
    return {};
}

}  // namespace

QString associationBuffer(const QString& answer) {
    QString buffer(AssociationBufferSize - 1, QLatin1Char(' '));
    buffer.append(Nul);
    const QString written = answer.left(AssociationBufferSize - 1);
    buffer.replace(0, written.size(), written);
    if (written.size() < AssociationBufferSize - 1) buffer[written.size()] = Nul;
    return buffer;
}

QString programFromBuffer(const QString& buffer) {
    const qsizetype end = buffer.indexOf(Nul);
    return end < 0 ? buffer : buffer.left(end);
}

std::optional<QString> recoveredProgramPath(const QString& buffer) {
    qsizetype cut = buffer.indexOf(QLatin1Char('"'));
    if (cut < 0) cut = buffer.indexOf(QLatin1Char(' '));
    if (cut < 0) return std::nullopt;
    QString path = buffer.left(cut);  // up to and including the mark, less the mark
    path.replace(Nul, QLatin1Char(' '));
    return path;
}

QString zipProgrammBuffer(const platform::AssociationLookup& associations, const platform::FileSystem& fileSystem,
                          const shell::AppState& state) {
    const QString inWorkingDir = entryNamed(fileSystem, QDir::currentPath(), ZipProbeName);
    if (!inWorkingDir.isEmpty()) return associationBuffer(associations.findExecutable(inWorkingDir, QString()));
    // Started from a desktop launcher the working directory is no CD: the DLL pack in a
    // CD root is an ordinary ZIP archive as well.
    for (const QString& root : {state.CdLaufwerk1, state.CdLaufwerk2}) {
        const QString onCd = entryNamed(fileSystem, root, ZipProbeName);
        if (!onCd.isEmpty()) return associationBuffer(associations.findExecutable(onCd, root));
    }
    return associationBuffer(QString());
}

}  // namespace actions

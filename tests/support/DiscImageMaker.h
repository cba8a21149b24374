// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// CD images for tests, made as the collection's discs are made: ISO 9660 by genisoimage
// or xorriso (Debian's), a BIN/CUE pair from an ISO by tests/support/isotobin (raw Mode 1
// sectors, which libcdio reads), an NRG image from an ISO by tests/support/isotonrg, and a
// folder of files to put on them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing {

inline bool putFile(const QString& path, const QByteArray& bytes = {}) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline bool runTool(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, arguments);
    return p.waitForFinished(120'000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// An ISO image of `tree`; `options` as genisoimage takes them ("-J", "-R", "-iso-level", "1").
inline bool makeIso(const QString& tree, const QString& iso, const QStringList& options = {"-J", "-R"}) {
    return runTool(QStringLiteral("genisoimage"), QStringList{"-quiet"} + options + QStringList{"-o", iso, tree});
}

// A BIN file of raw sectors and its CUE sheet, made of an ISO image.
inline bool makeBinCue(const QString& iso, const QString& bin, const QString& cue) {
    return runTool(QFile::decodeName(qgetenv("KORVALIS_ISOTOBIN")), {iso, bin, cue});
}

// An NRG image of an ISO image, written by tests/support/isotonrg: Nero 5.5's layout, or
// with v1 that of the versions before.
inline bool makeNrg(const QString& iso, const QString& nrg, bool v1 = false) {
    QStringList arguments{iso, nrg};
    if (v1) arguments.append(QStringLiteral("--v1"));
    return runTool(QFile::decodeName(qgetenv("KORVALIS_ISOTONRG")), arguments);
}

}  // namespace testing

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The catalog read in a process of its own. The file comes from a disc, and one bad byte
// can take libmdb (and so the loader) down, send it round a loop for ever or let it eat
// all memory. In a separate reader process (tools/reader, korvalis-catalog-reader) such
// a file costs that process only: the program gets the message that the file is damaged
// and goes on with an empty catalog.

#include "model/catalog/Loader.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>

namespace catalog {

// What the reader may take before it counts as stuck on a damaged file. Both grow with
// the file, far above what a sound file needs.
// The parent puts them on the reader before it runs, and ends the reader's whole process
// group when it is done with it.
struct ReaderLimits {
    std::chrono::milliseconds time;
    // Address space of the reader, the largest file it may write (each memfd its rows lie
    // in is one: it maps them all while it fills them, so they fit the address space too),
    // and the most the program takes from it.
    uint64_t memoryBytes;
};
ReaderLimits readerLimitsFor(qint64 fileSize);
// False in a build with the address sanitizer, whose shadow memory takes terabytes of
// address space: there only the time limit holds.
bool readerMemoryLimited();

// Whether readers start as the first process of a PID namespace of their own here, so that
// everything they start ends with them, also what left their process group.
bool readersGetTheirOwnPidNamespace();

// $KORVALIS_CATALOG_READER when set; else korvalis-catalog-reader next to the running
// program, or in ../libexec/korvalis from it (the installed place).
QString catalogReaderProgram();

// What loadCatalog gives, read by the reader process. A reader that crashes, runs past
// its limits or answers with something that is no answer gives the message that the file
// is damaged ("het bestand is beschadigd"), naming it and saying what went wrong, like any
// other damage; a reader that answers with garbage is ended at once. The rows stay in the
// memfds the reader wrote them to, mapped read only once they are found sealed and sound
// (LoadHandOver.h): written once, held once.
LoadResult loadCatalogIsolated(const QString& mdbPath);
// The same with a given reader program and limits.
LoadResult runCatalogReader(const QString& mdbPath, const QString& readerProgram, const ReaderLimits& limits);

class PackedReader;
// The whole message for a failure, made of its reason ("het bestand is beschadigd (...)").
using ReaderFailure = std::function<QString(const QString& reason)>;
// Runs the reader program with `arguments`, under the limits, and lets readAnswer
// take its answer (true when the stream held a whole one). Empty when the reader
// answered; else the failure's message: the reader could not start, crashed, ran past
// its limits, or gave something that is no answer.
QString runReader(const QString& readerProgram, const QStringList& arguments, const ReaderLimits& limits,
                  const std::function<bool(PackedReader&)>& readAnswer, const ReaderFailure& failure);

}  // namespace catalog

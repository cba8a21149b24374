// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the catalog reader (korvalis-catalog-reader FILE) talks to the program
// that started it: the answer goes to descriptor AnswerFd, the exit code says whether it
// is there.

namespace catalog::reader {

constexpr int AnswerFd = 3;

enum ExitCode {
    Answered = 0,     // a whole answer (rows or the loader's refusal) is in AnswerFd
    Usage = 2,        // started the wrong way
    OutOfMemory = 3,  // the load ran into the memory limit
    TooLarge = 4,     // the texts do not fit a catalog
    NotWritten = 5,   // the answer could not be written
};

}  // namespace catalog::reader

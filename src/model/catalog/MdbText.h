// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstddef>
#include <iconv.h>

namespace catalog {

// Text as a Jet 4 (and later) file stores it: UTF-16LE, or "Unicode compression" when it
// starts with FF FE (runs of one byte per character, a zero byte switching between runs
// of one and two bytes).
void appendJet4Text(const unsigned char* bytes, size_t size, QString* out);

// Text as a Jet 3 file stores it: one byte per character in the file's code page
// (Windows-1252 when the file names none, as libmdb assumes too).
class Jet3TextDecoder {
public:
    explicit Jet3TextDecoder(int codePage);
    ~Jet3TextDecoder();
    Jet3TextDecoder(const Jet3TextDecoder&) = delete;
    Jet3TextDecoder& operator=(const Jet3TextDecoder&) = delete;

    void append(const unsigned char* bytes, size_t size, QString* out);

private:
    iconv_t m_iconv;
};

}  // namespace catalog

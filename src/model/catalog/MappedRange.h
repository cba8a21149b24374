// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A byte range of a file mapped read-only: a whole file, or the bytes of a file that lie
// back to back inside another one (a catalog inside a CD image, read in place). What is
// read through it lies within the range: the range is checked against the file first.

#include <QString>

namespace catalog {

struct FileRange {
    QString file;
    qint64 offset = 0;
    qint64 length = -1;  // to the end of the file
};

class MappedRange {
public:
    explicit MappedRange(const FileRange& range);
    ~MappedRange();
    MappedRange(const MappedRange&) = delete;
    MappedRange& operator=(const MappedRange&) = delete;

    // Why the range could not be mapped ("het bestand bestaat niet"); empty when it was.
    const QString& error() const { return m_error; }
    const unsigned char* data() const { return m_data; }
    qint64 size() const { return m_size; }
    // Gives the pages read so far back to the page cache; they are read from there again
    // when they are wanted again.
    void letGo() const;

private:
    QString m_error;
    void* m_mapping = nullptr;  // from the page boundary at or below the range's start
    size_t m_mappedBytes = 0;
    const unsigned char* m_data = nullptr;
    qint64 m_size = 0;
};

}  // namespace catalog

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/catalog/TextColumnBuffer.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace catalog {

// A stored text (see TextColumn::visit) as a QString of its own.
inline QString toQString(QStringView text) { return text.toString(); }
inline QString toQString(QLatin1StringView text) { return QString(text); }

// One field of every row, packed: all texts back to back in one buffer, an end offset per
// row and a NULL bit per row. While every text of the column is Latin-1 (Dutch and English
// texts nearly always are) it takes one byte a character; the first text that is not makes
// the column two bytes a character (UTF-16), once. A row costs 4 bytes plus its text,
// instead of a QString (with its own heap block) per field.
class TextColumn {
public:
    // `chars`: no more characters than this will come (the catalog file's size bounds it);
    // only address space is taken for them.
    void reserve(size_t rows, size_t chars);
    void append(QStringView text);
    void appendNull();

    size_t size() const { return m_rows; }
    size_t charCount() const { return m_rows == 0 ? 0 : ends()[m_rows - 1]; }
    bool isNull(size_t row) const { return (nullWords()[row >> 6] >> (row & 63)) & 1; }
    // The NULL bits, 64 rows a word (row r is bit r % 64 of word r / 64); the bits past the
    // last row are 0.
    const uint64_t* nullWords() const { return reinterpret_cast<const uint64_t*>(m_nulls.data()); }
    // True once some text needed two bytes: texts are then UTF-16, else Latin-1.
    bool isWide() const { return m_wide; }

    // The text without a copy, in the column's own form: calls f(QLatin1StringView) or
    // f(QStringView). Valid as long as the column lives. Empty for NULL.
    template <typename F>
    decltype(auto) visit(size_t row, F&& f) const {
        if (m_wide) return f(wideView(row));
        return f(narrowView(row));
    }
    // The same, for code that has checked isWide() once for the whole column.
    QLatin1StringView narrowView(size_t row) const {
        const uint32_t begin = row == 0 ? 0 : ends()[row - 1];
        return QLatin1StringView(reinterpret_cast<const char*>(m_chars.data()) + begin, qsizetype(ends()[row] - begin));
    }
    QStringView wideView(size_t row) const {
        const uint32_t begin = row == 0 ? 0 : ends()[row - 1];
        return QStringView(reinterpret_cast<const char16_t*>(m_chars.data()) + begin, qsizetype(ends()[row] - begin));
    }
    // Every text back to back (a NULL is empty), in the column's form, and each row's end
    // in it: for searches that run over the whole column at once.
    QLatin1StringView narrowChars() const {
        return QLatin1StringView(reinterpret_cast<const char*>(m_chars.data()), qsizetype(charCount()));
    }
    QStringView wideChars() const {
        return QStringView(reinterpret_cast<const char16_t*>(m_chars.data()), qsizetype(charCount()));
    }
    const uint32_t* ends() const { return reinterpret_cast<const uint32_t*>(m_ends.data()); }

    QString text(size_t row) const {
        return visit(row, [](auto v) { return toQString(v); });
    }
    std::optional<QString> value(size_t row) const {
        if (isNull(row)) return std::nullopt;
        return text(row);
    }

    // Bytes of memory held by this column.
    size_t memoryBytes() const;
    void shrinkToFit();

    // A column handed from one process to another: the catalog reader fills it in shared
    // memory and seals it, the program maps the same pages read only (see
    // TextColumnBuffer). Three memfds: the characters, the row ends (4 bytes a row) and
    // the NULL bits (nullWords, 8 bytes per 64 rows).
    struct Sealed {
        bool wide = false;
        uint64_t rows = 0;
        uint64_t charBytes = 0;
        OwnedFd chars, ends, nulls;
    };
    // Before the first value: the column is filled in shared memory, which seal() hands
    // over without a copy.
    void useSharedMemory();
    // The column for another process; it is empty afterwards. Invalid descriptors when the
    // system refused.
    Sealed seal();
    // Takes over a column that another process sealed, whose bytes are not trusted: true
    // when every descriptor is sealed memory of exactly the size the shape gives and the row
    // ends and NULL bits make a column of them (ends that never fall, the last one at the
    // end of the characters, no NULL bit past the last row). Else false, and the column is
    // left empty.
    bool adoptSealed(const Sealed& sealed);

private:
    void widen();

    TextColumnBuffer m_chars;  // Latin-1 bytes, or UTF-16 units once m_wide
    TextColumnBuffer m_ends;   // uint32_t per row: where its text ends in m_chars
    TextColumnBuffer m_nulls;  // uint64_t per 64 rows, see nullWords
    size_t m_rows = 0;
    bool m_wide = false;
    size_t m_reservedChars = 0;
};

}  // namespace catalog

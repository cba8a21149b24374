// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/catalog/JsonLines.h"

#include <QFile>
#include <QJsonDocument>

namespace catalogtool {

namespace {

using catalog::Field;

// Translates between JSON lines and catalog rows or edits, in both directions. For reading,
// readJsonObjectLines walks the file and hands each object to a callback; readJsonLines and
// readEditLines supply callbacks that fill their result, and they empty it again when any line is
// at fault, so a caller gets the whole file or nothing. For writing, both row types go through one
// object writer, which asks a small function for the value of each field and escapes it straight
// into the output buffer.
std::optional<Field> fieldNamed(const QString& name) {
    for (int i = 0; i < catalog::FieldCount; ++i) {
        // The position in FieldNames is taken as the enum value, so the names must stand in the
        // order of Field. The match is exact, letter case included.
        if (name == QLatin1String(catalog::FieldNames[static_cast<size_t>(i)])) return static_cast<Field>(i);
    }
    return std::nullopt;
}

// Escapes and converts to UTF-8 in one pass; a surrogate pair (a character beyond the BMP)
// comes out as one UTF-8 sequence, a lone surrogate as the replacement character.
void appendJsonString(QByteArray& out, QStringView text) {
    // At most three bytes per UTF-16 unit, or six for an escaped control character.
    const qsizetype start = out.size();
    // Growing once for the worst case lets the loop write through a raw pointer without checks:
    // three units reserve 6 * 3 + 2 = 20 bytes. Nothing may resize `out` until the truncation at
    // the end, or `d` would dangle.
    out.resize(start + 6 * text.size() + 2);
    char* d = out.data() + start;
    *d++ = '"';
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end) {
        const char32_t u = *p++;
        // The common case: printable ASCII is copied as one byte. 0x7F passes here too, since JSON
        // does not require it to be escaped.
        if (u >= 0x20 && u < 0x80 && u != '"' && u != '\\') {
            *d++ = char(u);
            continue;
        }
        switch (u) {
        case '"':
            *d++ = '\\';
            *d++ = '"';
            continue;
        case '\\':
            *d++ = '\\';
            *d++ = '\\';
            continue;
        case '\n':
            *d++ = '\\';
            *d++ = 'n';
            continue;
        case '\r':
            *d++ = '\\';
            *d++ = 'r';
            continue;
        case '\t':
            *d++ = '\\';
            *d++ = 't';
            continue;
        default: break;
        }
        if (u < 0x20) {
            static const char hex[] = "0123456789abcdef";
            *d++ = '\\';
            *d++ = 'u';
            *d++ = '0';
            *d++ = '0';
            *d++ = hex[u >> 4];
            *d++ = hex[u & 15];
        } else if (u < 0x800) {
            *d++ = char(0xC0 | (u >> 6));
            *d++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p)) {
            // Takes the second unit of the pair as well, so the loop does not meet it again. D83D
            // DE00 gives c = 0x1F600 and the bytes F0 9F 98 80, four bytes for two units.
            const char32_t c = QChar::surrogateToUcs4(char16_t(u), *p++);
            *d++ = char(0xF0 | (c >> 18));
            *d++ = char(0x80 | ((c >> 12) & 0x3F));
            *d++ = char(0x80 | ((c >> 6) & 0x3F));
            *d++ = char(0x80 | (c & 0x3F));
        } else {
            // A lone surrogate comes out as EF BF BD. The unit after it is not consumed and is
            // read in its own right.
            const char32_t c = QChar::isSurrogate(u) ? 0xFFFD : u;
            *d++ = char(0xE0 | (c >> 12));
            *d++ = char(0x80 | ((c >> 6) & 0x3F));
            *d++ = char(0x80 | (c & 0x3F));
        }
    }
    *d++ = '"';
    // Gives back the unused part of the worst-case space; what stood in `out` before `start` is
    // untouched.
    out.truncate(d - out.data());
}

// One row: field names as keys in field order, null for NULL.
template <typename ValueOf>
void appendJsonObject(QByteArray& out, ValueOf valueOf) {
    out.append('{');
    for (int i = 0; i < catalog::FieldCount; ++i) {
        if (i > 0) out.append(',');
        // Field names are written without escaping, so they must hold no quote, backslash or
        // control character.
        out.append('"').append(catalog::FieldNames[static_cast<size_t>(i)]).append("\":");
        // The view points into the caller's row, which has to stay unchanged until the text is
        // copied on the next lines.
        const std::optional<QStringView> value = valueOf(i);
        if (value)
            appendJsonString(out, *value);
        else
            out.append("null");
    }
    out.append('}');
}

}  // namespace

QString readJsonObjectLines(const QString& path, const std::function<QString(const QJsonObject&)>& readObject) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return QStringLiteral("%1: cannot be read: %2").arg(path, in.errorString());
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QByteArray line = in.readLine();
        // Counted before blank lines are skipped, so that a message names the line an editor
        // shows.
        ++lineNumber;
        if (line.trimmed().isEmpty()) continue;
        auto fault = [&](const QString& why) { return QStringLiteral("%1:%2: %3").arg(path).arg(lineNumber).arg(why); };
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &parseError);
        if (parseError.error != QJsonParseError::NoError)
            return fault(QStringLiteral("not valid JSON (%1 at column %2)")
                             .arg(parseError.errorString())
                             .arg(parseError.offset + 1));
        if (!doc.isObject()) return fault(QStringLiteral("expected one JSON object per line"));
        // The first fault ends the reading. What the callback gathered from earlier lines stays
        // with the caller, which has to discard it.
        const QString why = readObject(doc.object());
        if (!why.isEmpty()) return fault(why);
    }
    return {};
}

JsonLinesResult readJsonLines(const QString& path) {
    JsonLinesResult result;
    result.error = readJsonObjectLines(path, [&](const QJsonObject& object) -> QString {
        catalog::Item item;
        for (auto it = object.begin(); it != object.end(); ++it) {
            const auto field = fieldNamed(it.key());
            if (!field) return QStringLiteral("unknown field \"%1\"").arg(it.key());
            // Null leaves the field unset, the same as leaving it out. The name is checked first,
            // so an unknown field is a fault even when its value is null.
            if (it.value().isNull()) continue;
            if (!it.value().isString()) return QStringLiteral("field \"%1\" must be a text or null").arg(it.key());
            item.set(*field, it.value().toString());
        }
        result.rows.push_back(std::move(item));
        return {};
    });
    result.ok = result.error.isEmpty();
    // Rows read before the faulty line are dropped. An empty file is no fault: it gives ok with no
    // rows.
    if (!result.ok) result.rows.clear();
    return result;
}

EditLinesResult readEditLines(const QString& path) {
    EditLinesResult result;
    result.error = readJsonObjectLines(path, [&](const QJsonObject& object) -> QString {
        const bool update = object.contains(QLatin1String("update"));
        const bool remove = object.contains(QLatin1String("delete"));
        // The two flags are equal when both keys are present or both are missing, so one
        // comparison rejects either case.
        if (update == remove) return QStringLiteral("expected either \"update\" or \"delete\" with a Leitzahl");
        const QString verb = update ? QStringLiteral("update") : QStringLiteral("delete");
        if (!object.value(verb).isString()) return QStringLiteral("\"%1\" must be a Leitzahl text").arg(verb);
        RowEdit edit = update ? RowEdit::update(object.value(verb).toString(), {})
                              : RowEdit::remove(object.value(verb).toString());
        // Goes over the remaining keys after the kind of edit is known. A "set" in a delete or a
        // "mark" in an update matches no branch and is reported as unknown.
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString key = it.key();
            if (key == verb) continue;
            if (update && key == QLatin1String("set")) {
                if (!it.value().isObject()) return QStringLiteral("\"set\" must be an object of fields");
                const QJsonObject changes = it.value().toObject();
                for (auto c = changes.begin(); c != changes.end(); ++c) {
                    const auto field = fieldNamed(c.key());
                    if (!field) return QStringLiteral("unknown field \"%1\"").arg(c.key());
                    // Null is kept here as a change to NULL, whereas a field not named in "set"
                    // keeps its present value.
                    if (!c.value().isNull() && !c.value().isString())
                        return QStringLiteral("field \"%1\" must be a text or null").arg(c.key());
                    edit.changes.emplace_back(
                        *field, c.value().isNull() ? std::nullopt : std::optional<QString>(c.value().toString()));
                }
            } else if (remove && key == QLatin1String("mark")) {
                // A mark that is not a text converts to an empty string and so ends in the error
                // below.
                const QString mark = it.value().toString();
                if (mark == QLatin1String("C000"))
                    edit.mark = RowEdit::DeleteMark::DeletedAndLookup;
                else if (mark == QLatin1String("8000"))
                    edit.mark = RowEdit::DeleteMark::Deleted;
                else
                    return QStringLiteral("\"mark\" must be \"C000\" or \"8000\"");
            } else {
                return QStringLiteral("unknown key \"%1\" in a %2").arg(key, verb);
            }
        }
        // Catches both a missing "set" and an empty one, {"set": {}}.
        if (update && edit.changes.empty()) return QStringLiteral("an update needs \"set\" with at least one field");
        result.edits.push_back(std::move(edit));
        return {};
    });
    result.ok = result.error.isEmpty();
    if (!result.ok) result.edits.clear();
    return result;
}

QByteArray itemToJson(const catalog::Item& item) {
    QByteArray out;
    appendJsonObject(out, [&](int i) -> std::optional<QStringView> {
        const auto& v = item.values[static_cast<size_t>(i)];
        return v ? std::optional<QStringView>(*v) : std::nullopt;
    });
    return out;
}

void appendJsonLine(QByteArray& out, const catalog::RowValues& row) {
    appendJsonObject(out, [&](int i) -> std::optional<QStringView> {
        // The null flag decides, not the text: an empty text that is not NULL is written as "".
        return row.null[static_cast<size_t>(i)] ? std::nullopt
                                                : std::optional<QStringView>(row.text[static_cast<size_t>(i)]);
    });
    out.append('\n');
}

}  // namespace catalogtool

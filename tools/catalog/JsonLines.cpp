// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/catalog/JsonLines.h"

#include <QFile>
#include <QJsonDocument>

namespace catalogtool {

namespace {

using catalog::Field;

std::optional<Field> fieldNamed(const QString& name)
{
    for (int i = 0; i < catalog::FieldCount; ++i) {
        if (name == QLatin1String(catalog::FieldNames[static_cast<size_t>(i)]))
            return static_cast<Field>(i);
    }
    return std::nullopt;
}

// Escapes into UTF-16 first and converts once, so that a character beyond the BMP (a
// surrogate pair) comes out as one UTF-8 sequence instead of two replacement characters.
void appendJsonString(QByteArray& out, const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped.append(u'"');
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case '"': escaped.append(u"\\\""); break;
        case '\\': escaped.append(u"\\\\"); break;
        case '\n': escaped.append(u"\\n"); break;
        case '\r': escaped.append(u"\\r"); break;
        case '\t': escaped.append(u"\\t"); break;
        default:
            if (u < 0x20)
                escaped.append(QStringLiteral("\\u%1").arg(static_cast<int>(u), 4, 16, QLatin1Char('0')));
            else
                escaped.append(c);
        }
    }
    escaped.append(u'"');
    out.append(escaped.toUtf8());
}

}  // namespace

QString readJsonObjectLines(const QString& path, const std::function<QString(const QJsonObject&)>& readObject)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: cannot be read: %2").arg(path, in.errorString());
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QByteArray line = in.readLine();
        ++lineNumber;
        if (line.trimmed().isEmpty())
            continue;
        auto fault = [&](const QString& why) { return QStringLiteral("%1:%2: %3").arg(path).arg(lineNumber).arg(why); };
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &parseError);
        if (parseError.error != QJsonParseError::NoError)
            return fault(QStringLiteral("not valid JSON (%1 at column %2)").arg(parseError.errorString()).arg(parseError.offset + 1));
        if (!doc.isObject())
            return fault(QStringLiteral("expected one JSON object per line"));
        const QString why = readObject(doc.object());
        if (!why.isEmpty())
            return fault(why);
    }
    return {};
}

JsonLinesResult readJsonLines(const QString& path)
{
    JsonLinesResult result;
    result.error = readJsonObjectLines(path, [&](const QJsonObject& object) -> QString {
        catalog::Item item;
        for (auto it = object.begin(); it != object.end(); ++it) {
            const auto field = fieldNamed(it.key());
            if (!field)
                return QStringLiteral("unknown field \"%1\"").arg(it.key());
            if (it.value().isNull())
                continue;
            if (!it.value().isString())
                return QStringLiteral("field \"%1\" must be a text or null").arg(it.key());
            item.set(*field, it.value().toString());
        }
        result.rows.push_back(std::move(item));
        return {};
    });
    result.ok = result.error.isEmpty();
    if (!result.ok)
        result.rows.clear();
    return result;
}

EditLinesResult readEditLines(const QString& path)
{
    EditLinesResult result;
    result.error = readJsonObjectLines(path, [&](const QJsonObject& object) -> QString {
        const bool update = object.contains(QLatin1String("update"));
        const bool remove = object.contains(QLatin1String("delete"));
        if (update == remove)
            return QStringLiteral("expected either \"update\" or \"delete\" with a Leitzahl");
        const QString verb = update ? QStringLiteral("update") : QStringLiteral("delete");
        if (!object.value(verb).isString())
            return QStringLiteral("\"%1\" must be a Leitzahl text").arg(verb);
        RowEdit edit = update ? RowEdit::update(object.value(verb).toString(), {}) : RowEdit::remove(object.value(verb).toString());
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString key = it.key();
            if (key == verb)
                continue;
            if (update && key == QLatin1String("set")) {
                if (!it.value().isObject())
                    return QStringLiteral("\"set\" must be an object of fields");
                const QJsonObject changes = it.value().toObject();
                for (auto c = changes.begin(); c != changes.end(); ++c) {
                    const auto field = fieldNamed(c.key());
                    if (!field)
                        return QStringLiteral("unknown field \"%1\"").arg(c.key());
                    if (!c.value().isNull() && !c.value().isString())
                        return QStringLiteral("field \"%1\" must be a text or null").arg(c.key());
                    edit.changes.emplace_back(*field, c.value().isNull() ? std::nullopt : std::optional<QString>(c.value().toString()));
                }
            } else if (remove && key == QLatin1String("mark")) {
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
        if (update && edit.changes.empty())
            return QStringLiteral("an update needs \"set\" with at least one field");
        result.edits.push_back(std::move(edit));
        return {};
    });
    result.ok = result.error.isEmpty();
    if (!result.ok)
        result.edits.clear();
    return result;
}

QByteArray itemToJson(const catalog::Item& item)
{
    QByteArray out("{");
    for (int i = 0; i < catalog::FieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        if (i > 0)
            out.append(',');
        appendJsonString(out, catalog::fieldName(field));
        out.append(':');
        if (item.isNull(field))
            out.append("null");
        else
            appendJsonString(out, item.text(field));
    }
    out.append('}');
    return out;
}

}  // namespace catalogtool

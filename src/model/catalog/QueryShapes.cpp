// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/QueryShapes.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace catalog {

namespace {

// A quoted text of the query: the places of its quotes, and whether it holds a doubled one.
struct Quoted {
    qsizetype open = 0, close = 0;
    bool doubled = false;
};
using QuotedTexts = QVarLengthArray<Quoted, 4>;

// The quoted texts of `sql` and the length of its shape; false when a quote is not closed.
// The quotes are found by Qt's vectorised search for a character.
bool splitAtQuotes(QStringView sql, QuotedTexts* quoted, qsizetype* shapeSize) {
    qsizetype inside = 0;
    for (qsizetype open = sql.indexOf(u'\''); open >= 0; open = sql.indexOf(u'\'', open + 1)) {
        Quoted q{open, -1, false};
        for (qsizetype at = open + 1;;) {
            const qsizetype close = sql.indexOf(u'\'', at);
            if (close < 0) return false;
            if (close + 1 < sql.size() && sql[close + 1] == u'\'') {
                q.doubled = true;
                at = close + 2;
                continue;
            }
            q.close = close;
            break;
        }
        inside += q.close - q.open - 1;
        quoted->append(q);
        open = q.close;
    }
    *shapeSize = sql.size() - inside;
    return true;
}

// Whether `sql`, cut at `quoted`, has the shape `shape` (of the same length).
bool hasShape(QStringView sql, const QuotedTexts& quoted, QStringView shape) {
    qsizetype at = 0, k = 0;
    for (const Quoted& q : quoted) {
        const qsizetype before = q.open + 1 - at;  // up to the opening quote
        if (shape.mid(k, before) != sql.mid(at, before) || shape[k + before] != u'\'') return false;
        k += before + 1;
        at = q.close + 1;
    }
    return shape.mid(k) == sql.mid(at);
}

// Writes the quoted text into `text`, in its own buffer when it has one large enough.
void setText(QString* text, QStringView sql, const Quoted& q) {
    const QStringView inside = sql.mid(q.open + 1, q.close - q.open - 1);
    text->resize(inside.size());
    std::memcpy(text->data(), inside.data(), size_t(inside.size()) * sizeof(QChar));
    if (q.doubled) text->replace(QStringLiteral("''"), QStringLiteral("'"));
}

}  // namespace

const ParsedQuery* QueryShapes::parse(QStringView sql, QString* error) {
    QuotedTexts quoted;
    qsizetype shapeSize = 0;
    m_unshaped.reset();
    if (!splitAtQuotes(sql, &quoted, &shapeSize)) {
        m_unshaped = parseQuery(sql, error);
        return m_unshaped ? &*m_unshaped : nullptr;
    }
    for (auto shape = m_shapes.begin(); shape != m_shapes.end(); ++shape) {
        if (shape->quotes != quoted.size() || shape->text.size() != shapeSize || !hasShape(sql, quoted, shape->text))
            continue;
        std::rotate(m_shapes.begin(), shape, shape + 1);  // the same shape comes again soon
        ParsedQuery& q = m_shapes.front().query;
        for (qsizetype i = 0; i < quoted.size(); ++i) {
            Condition& c = q.conditions[size_t(i)];
            setText(&c.text, sql, quoted[i]);
            if (c.op == Condition::Op::Equals) {
                foldCaseInto(c.text, &c.foldedText);
            } else {
                c.pattern = LikePattern::compile(c.text, nullptr);
                if (!c.pattern) {
                    m_shapes.erase(m_shapes.begin());     // its conditions are no longer whole
                    m_unshaped = parseQuery(sql, error);  // says why
                    return m_unshaped ? &*m_unshaped : nullptr;
                }
            }
        }
        return &q;
    }
    std::optional<ParsedQuery> parsed = parseQuery(sql, error);
    if (!parsed) return nullptr;
    if (parsed->conditions.size() != size_t(quoted.size())) {
        m_unshaped = std::move(parsed);
        return &*m_unshaped;
    }
    Shape shape{{}, quoted.size(), std::move(*parsed)};
    shape.text.reserve(shapeSize);
    qsizetype at = 0;
    for (const Quoted& q : quoted) {
        shape.text += sql.mid(at, q.open + 1 - at);
        shape.text += u'\'';
        at = q.close + 1;
    }
    shape.text += sql.mid(at);
    if (m_shapes.size() == MaxShapes) m_shapes.pop_back();  // the one read longest ago
    m_shapes.insert(m_shapes.begin(), std::move(shape));
    return &m_shapes.front().query;
}

}  // namespace catalog

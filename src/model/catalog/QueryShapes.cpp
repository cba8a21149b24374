// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/QueryShapes.h"

#include <QVarLengthArray>

namespace catalog {

namespace {

// A quoted text of the query: the places of its quotes, and whether it holds a doubled one.
struct Quoted {
    qsizetype open = 0, close = 0;
    bool doubled = false;
};

// The quoted texts of `sql` and the hash of its shape; false when a quote is not closed.
bool splitAtQuotes(QStringView sql, QVarLengthArray<Quoted, 4>* quoted, size_t* hash) {
    size_t h = 14695981039346656037ull;
    auto mix = [&h](char16_t c) { h = (h ^ c) * 1099511628211ull; };
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const char16_t c = sql[i].unicode();
        mix(c);
        if (c != u'\'') continue;
        Quoted q{i, -1, false};
        for (qsizetype j = i + 1; j < sql.size(); ++j) {
            if (sql[j] != u'\'') continue;
            if (j + 1 < sql.size() && sql[j + 1] == u'\'') {
                q.doubled = true;
                ++j;
                continue;
            }
            q.close = j;
            break;
        }
        if (q.close < 0) return false;
        quoted->append(q);
        mix(u'\'');
        i = q.close;
    }
    *hash = h;
    return true;
}

// Whether `sql`, cut at `quoted`, has the shape `shape`.
bool hasShape(QStringView sql, const QVarLengthArray<Quoted, 4>& quoted, QStringView shape) {
    qsizetype at = 0, k = 0;
    for (const Quoted& q : quoted) {
        const QStringView before = sql.mid(at, q.open + 1 - at);  // up to the opening quote
        if (shape.size() - k < before.size() + 1 || shape.mid(k, before.size()) != before) return false;
        k += before.size();
        if (shape[k] != u'\'') return false;
        ++k;
        at = q.close + 1;
    }
    return shape.mid(k) == sql.mid(at);
}

QString textOf(QStringView sql, const Quoted& q) {
    QString text = sql.mid(q.open + 1, q.close - q.open - 1).toString();
    if (q.doubled) text.replace(QStringLiteral("''"), QStringLiteral("'"));
    return text;
}

}  // namespace

std::optional<ParsedQuery> QueryShapes::parse(QStringView sql, QString* error) {
    QVarLengthArray<Quoted, 4> quoted;
    size_t hash = 0;
    if (!splitAtQuotes(sql, &quoted, &hash)) return parseQuery(sql, error);
    for (const Shape& shape : m_shapes) {
        if (shape.hash != hash || !hasShape(sql, quoted, shape.text)) continue;
        ParsedQuery q = shape.query;
        for (qsizetype i = 0; i < quoted.size(); ++i) {
            Condition& c = q.conditions[size_t(i)];
            c.text = textOf(sql, quoted[i]);
            if (c.op == Condition::Op::Equals) {
                c.foldedText = foldCase(c.text);
            } else {
                c.pattern = LikePattern::compile(c.text, nullptr);
                if (!c.pattern) return parseQuery(sql, error);  // says why
            }
        }
        return q;
    }
    std::optional<ParsedQuery> parsed = parseQuery(sql, error);
    if (parsed && parsed->conditions.size() == size_t(quoted.size())) {
        Shape shape{hash, {}, *parsed};
        qsizetype at = 0;
        for (const Quoted& q : quoted) {
            shape.text += sql.mid(at, q.open + 1 - at);
            shape.text += u'\'';
            at = q.close + 1;
        }
        shape.text += sql.mid(at);
        for (Condition& c : shape.query.conditions) {
            c.text.clear();
            c.foldedText.clear();
            c.pattern.reset();
        }
        if (m_shapes.size() == MaxShapes) m_shapes.clear();
        m_shapes.push_back(std::move(shape));
    }
    return parsed;
}

}  // namespace catalog

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/QueryParser.h"

namespace catalog {

namespace {

// Turns a query text into a ParsedQuery by recursive descent with one token of lookahead. Reader
// cuts the text into tokens on demand; Parser keeps the current one in m_tok, and each step checks
// it before moving to the next. A failing step returns false and leaves its message in m_error, so
// the && chains stop at the first problem and parse() hands that message out. Tokens view the
// caller's text, while the condition texts are copies the result owns.
constexpr int MaxConditions = 3;
constexpr int MaxOrderFields = 2;

struct Token {
    enum Type { Word, Star, Comma, Equals, String, End } type = End;
    QStringView text;  // as it stands in the query text; a String's without its quotes
    QString string;    // a String's text, '' made one '
    qsizetype pos = 0;
};

class Reader {
public:
    explicit Reader(QStringView sql) : m_sql(sql) {}

    // Reads the next token; false with m_error set on a character that has no place here.
    bool next(Token* t) {
        while (m_pos < m_sql.size() && m_sql[m_pos].isSpace()) ++m_pos;
        t->pos = m_pos;
        // The string member is not cleared here, so it means something only while the type is
        // String.
        t->text = QStringView();
        if (m_pos >= m_sql.size()) {
            t->type = Token::End;
            return true;
        }
        const QChar c = m_sql[m_pos];
        if (c == u'*' || c == u',' || c == u'=') {
            t->type = c == u'*' ? Token::Star : c == u',' ? Token::Comma : Token::Equals;
            t->text = m_sql.mid(m_pos, 1);
            ++m_pos;
            return true;
        }
        if (c == u'\'') {
            t->type = Token::String;
            const qsizetype begin = ++m_pos;
            bool doubled = false;
            for (;;) {
                if (m_pos >= m_sql.size()) {
                    m_error = QStringLiteral("unclosed quote that opens at position %1").arg(t->pos + 1);
                    return false;
                }
                if (m_sql[m_pos] == u'\'') {
                    // Two quotes in a row belong to the text and are stepped over together; a
                    // quote with no second one behind it closes. The query text 'it''s' gives the
                    // view it''s and the string it's.
                    if (m_pos + 1 < m_sql.size() && m_sql[m_pos + 1] == u'\'') {
                        doubled = true;
                        m_pos += 2;
                        continue;
                    }
                    break;
                }
                ++m_pos;
            }
            t->text = m_sql.mid(begin, m_pos - begin);
            t->string =
                doubled ? t->text.toString().replace(QStringLiteral("''"), QStringLiteral("'")) : t->text.toString();
            // Steps over the closing quote, which would otherwise open a new text at the next
            // call.
            ++m_pos;
            return true;
        }
        if (isWordChar(c)) {
            t->type = Token::Word;
            const qsizetype begin = m_pos;
            while (m_pos < m_sql.size() && isWordChar(m_sql[m_pos])) ++m_pos;
            t->text = m_sql.mid(begin, m_pos - begin);
            return true;
        }
        // Outside quotes this also stops letters beyond ASCII, since isWordChar takes only a to z,
        // A to Z, digits and '_'.
        m_error = QStringLiteral("unexpected character '%1' at position %2").arg(c).arg(m_pos + 1);
        return false;
    }

    QString m_error;

private:
    static bool isWordChar(QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    }

    QStringView m_sql;
    qsizetype m_pos = 0;
};

class Parser {
public:
    explicit Parser(QStringView sql) : m_reader(sql) {}

    std::optional<ParsedQuery> parse(QString* error) {
        ParsedQuery q;
        // The first advance() loads the token that expectWord then tests. Each expect call moves
        // on after a match, so parseRest starts with the token behind the table name. A text that
        // ends there is refused, as parseRest wants WHERE or ORDER.
        const bool ok = advance() && expectWord(u"SELECT") && expect(Token::Star, u"'*'") && expectWord(u"FROM") &&
                        expectWord(u"DatenbankCD1") && parseRest(&q);
        if (!ok) {
            if (error) *error = m_error;
            return std::nullopt;
        }
        return q;
    }

private:
    bool advance() {
        if (!m_reader.next(&m_tok)) {
            m_error = m_reader.m_error;
            return false;
        }
        return true;
    }

    // A word token is ASCII letters, digits and '_' only, as the keywords are: compared
    // without regard to ASCII letter case.
    bool isWord(QStringView w) const {
        // Equal sizes are needed before the loop, which indexes both texts with the same i.
        if (m_tok.type != Token::Word || m_tok.text.size() != w.size()) return false;
        for (qsizetype i = 0; i < w.size(); ++i) {
            const char16_t a = m_tok.text[i].unicode(), b = w[i].unicode();
            // Setting bit 0x20 turns an ASCII capital into its small letter: S (0x53) and s (0x73)
            // agree. It also merges units that are not letters, such as '_' (0x5F) and 0x7F, so
            // outside a to z the two must be equal as they stand.
            if ((a | 0x20) != (b | 0x20) || ((a | 0x20) < u'a' && a != b) || ((a | 0x20) > u'z' && a != b))
                return false;
        }
        return true;
    }

    // Returns false in every case, so a caller can report and leave in one statement. The found
    // text is inserted last, so a %1 typed in the query is not taken for a placeholder. Positions
    // are shown counted from 1.
    bool fail(const QString& expected) {
        const QString found =
            m_tok.type == Token::End
                ? QStringLiteral("the end of the text")
                : QStringLiteral("'%1'").arg(m_tok.type == Token::String ? QStringView(m_tok.string) : m_tok.text);
        m_error = QStringLiteral("expected %1 at position %2, found %3").arg(expected).arg(m_tok.pos + 1).arg(found);
        return false;
    }

    bool expectWord(QStringView w) {
        if (!isWord(w)) return fail(w.toString());
        return advance();
    }

    bool expect(Token::Type type, QStringView what) {
        if (m_tok.type != type) return fail(what.toString());
        return advance();
    }

    bool readField(Field* f) {
        if (m_tok.type != Token::Word) return fail(QStringLiteral("a field name"));
        const auto field = fieldByName(m_tok.text);
        if (!field) {
            // Reported before advance(), while m_tok still holds the unknown name and its
            // position.
            m_error = QStringLiteral("unknown field '%1' at position %2").arg(m_tok.text).arg(m_tok.pos + 1);
            return false;
        }
        *f = *field;
        return advance();
    }

    bool parseRest(ParsedQuery* q) {
        if (isWord(u"WHERE")) {
            if (!advance()) return false;
            for (;;) {
                // Tested after an AND and before the next condition is read: three conditions
                // pass, and a further AND fails whatever follows it.
                if (int(q->conditions.size()) == MaxConditions) {
                    m_error = QStringLiteral("more than %1 conditions").arg(MaxConditions);
                    return false;
                }
                Condition c;
                if (!parseCondition(&c)) return false;
                q->conditions.push_back(std::move(c));
                if (!isWord(u"AND")) break;
                if (!advance()) return false;
            }
            // ORDER BY may be left out after conditions. Any other leftover goes to parseOrder,
            // which reports it as a missing ORDER.
            if (m_tok.type == Token::End) return true;
            return parseOrder(q);
        }
        if (!isWord(u"ORDER")) return fail(QStringLiteral("where or ORDER BY"));
        return parseOrder(q);
    }

    bool parseCondition(Condition* c) {
        if (!readField(&c->field)) return false;
        if (isWord(u"LIKE")) {
            c->op = Condition::Op::Like;
        } else if (m_tok.type == Token::Equals) {
            c->op = Condition::Op::Equals;
        } else {
            return fail(QStringLiteral("LIKE or '='"));
        }
        if (!advance()) return false;
        if (m_tok.type != Token::String) return fail(QStringLiteral("a quoted text"));
        c->text = m_tok.string;
        if (c->op == Condition::Op::Like) {
            QString why;
            // Compiling here makes a bad pattern fail the whole parse with the pattern's own
            // message. LIKE fills only the pattern and '=' only the folded text, so a reader of
            // the condition must go by op.
            c->pattern = LikePattern::compile(c->text, &why);
            if (!c->pattern) {
                m_error = why;
                return false;
            }
        } else {
            c->foldedText = foldCase(c->text);
        }
        return advance();
    }

    bool parseOrder(ParsedQuery* q) {
        if (!expectWord(u"ORDER") || !expectWord(u"BY")) return false;
        for (;;) {
            Field f;
            if (!readField(&f)) return false;
            q->order.push_back(f);
            if (m_tok.type != Token::Comma) break;
            // The limit is tested at a comma, so two fields pass and a second comma fails before a
            // third name is read.
            if (int(q->order.size()) == MaxOrderFields) {
                m_error = QStringLiteral("more than %1 order fields").arg(MaxOrderFields);
                return false;
            }
            if (!advance()) return false;
        }
        // ASC may stand once, behind the last field. In "ORDER BY CD ASC, PRODUKT" the comma is
        // refused, because only the end may follow.
        if (isWord(u"ASC") && !advance()) return false;
        if (m_tok.type != Token::End) return fail(QStringLiteral("the end of the text"));
        return true;
    }

    Reader m_reader;
    Token m_tok;
    QString m_error;
};

}  // namespace

std::optional<ParsedQuery> parseQuery(QStringView sql, QString* error) {
    if (sql.trimmed().isEmpty()) {
        if (error) *error = QStringLiteral("empty query text");
        return std::nullopt;
    }
    return Parser(sql).parse(error);
}

}  // namespace catalog

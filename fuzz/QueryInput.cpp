// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/QueryInput.h"

#include "model/catalog/Catalog.h"
#include "model/catalog/LikePattern.h"
#include "model/catalog/QueryEngine.h"
#include "model/catalog/QueryParser.h"
#include "model/catalog/QueryTexts.h"

namespace fuzzing {

namespace {

catalog::Item item(const char* leitzahl, const char* produkt, const char* beschreibung) {
    catalog::Item i;
    i.set(catalog::Field::Leitzahl, QString::fromUtf8(leitzahl));
    i.set(catalog::Field::Produkt, QString::fromUtf8(produkt));
    i.set(catalog::Field::CD, QStringLiteral("1"));
    if (beschreibung) i.set(catalog::Field::Beschreibung, QString::fromUtf8(beschreibung));
    return i;
}

// Texts of every kind a column holds: plain Latin-1, accents, a character beyond Latin-1
// (the column then is UTF-16), one beyond the BMP, empty and NULL.
const catalog::Catalog& sample() {
    static const catalog::Catalog rows(std::vector<catalog::Item>{
        item("0001", "Ruimte Race", "Een snel spel [met] * en ?"), item("0002", "Dammen", nullptr),
        item("0003", "Kaart ♠ één", "Café 10# 100%"), item("0004", "", "𝄞 muziek"), item("0005", "ÀÉÎÕÜ àéîõü ß", "")});
    return rows;
}

bool runs(catalog::QueryEngine& engine, const QString& typed) {
    const catalog::QueryResult r = engine.run(catalog::queries::s3(typed));
    if (!r.ok) return !r.error.isEmpty();  // an unclosed "[" is no pattern: refused with a reason
    for (const int row : r.rows)
        if (row < 0 || row >= sample().rowCount()) return false;
    return true;
}

// 512 rows (16 of the name index's blocks) of names and descriptions made of syllables, so
// that a literal of three letters and more is rare enough for the index to be taken, with
// the input itself in a few of them (in four blocks, at a block's edges too), so that it is
// found.
catalog::Catalog withTheInput(const QString& text) {
    static const char* syllables[] = {"ka", "lo", "mu", "ne", "ri", "to", "va", "ze", "bo", "di"};
    std::vector<catalog::Item> items;
    items.reserve(512);
    for (int i = 0; i < 512; ++i) {
        const QString made = QString::fromLatin1(syllables[i % 10]) + QLatin1String(syllables[(i / 10) % 10]) +
                             QLatin1String(syllables[(i / 100) % 10]);
        catalog::Item row;
        row.set(catalog::Field::Leitzahl, QString::number(i));
        row.set(catalog::Field::CD, QString::number(1 + i % 2));
        row.set(catalog::Field::Kategorie, QString::number(1 + i % 10));
        QString name = made;
        if (i == 5 || i == 31 || i == 32 || i == 511) name = text;
        if (i == 300) name = QStringLiteral("Pre ") + text + QStringLiteral(" post");
        if (i % 97 != 0) row.set(catalog::Field::Produkt, name);  // NULL names among them
        QString description = made + QStringLiteral(" spel");
        if (i == 33 || i == 499) description = QStringLiteral("Een ") + text;
        if (i % 89 != 0) row.set(catalog::Field::Beschreibung, description);
        items.push_back(row);
    }
    return catalog::Catalog(items);
}

// The engine as the menus run it (the name index, the previous result narrowed while
// typing) gives the rows, in their order, that the whole-column search gives: for the text
// pasted whole into a fresh menu (the index's way; typing narrows instead), then as a
// description and as a name within a category, and for the text typed letter by letter.
bool pathsAgree(const QString& text) {
    const catalog::Catalog rows = withTheInput(text);
    catalog::QueryEngine::Options plain;
    plain.narrowing = false;
    plain.reuse = false;
    plain.substringIndex = false;
    catalog::QueryEngine whole(rows, plain);
    const auto agree = [&](catalog::QueryEngine& menus, const QString& sql) {
        const catalog::QueryResult a = menus.run(sql);
        const catalog::QueryResult b = whole.run(sql);
        return a.ok == b.ok && a.rows == b.rows;
    };
    bool ok = true;
    {
        catalog::QueryEngine pasted(rows);
        pasted.prepareStandardOrders();
        ok = agree(pasted, catalog::queries::s3(text)) && ok;
        ok = agree(pasted, catalog::queries::s5(text, text.left(2))) && ok;
        ok = agree(pasted, catalog::queries::s2(text, 3)) && ok;
    }
    catalog::QueryEngine typing(rows);
    typing.prepareStandardOrders();
    for (qsizetype typed = 1; typed <= text.size() && typed <= 8; ++typed)
        ok = agree(typing, catalog::queries::s3(text.left(typed))) && ok;
    ok = agree(typing, catalog::queries::s3(text)) && ok;
    return ok;
}

}  // namespace

bool runQueryInput(const QString& text) {
    QString error;
    (void)catalog::parseQuery(text, &error);

    catalog::QueryEngine engine(sample());
    bool ok = true;
    for (qsizetype typed = 1; typed <= text.size() && typed <= 8; ++typed) ok = runs(engine, text.left(typed)) && ok;
    ok = runs(engine, text) && ok;

    if (const auto pattern = catalog::LikePattern::compile(text, &error)) {
        (void)pattern->matches(QStringView(text));
        const QByteArray latin1 = text.toLatin1();
        (void)pattern->matches(QLatin1StringView(latin1));
    }
    return ok;
}

bool runSearchInput(const QString& text) { return pathsAgree(text); }

}  // namespace fuzzing

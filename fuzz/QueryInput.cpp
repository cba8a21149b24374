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

}  // namespace fuzzing

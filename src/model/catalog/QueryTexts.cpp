// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/QueryTexts.h"

namespace catalog::queries {

namespace {

// Builds the query texts by joining fixed pieces with search texts and numbers. where() begins the
// texts that have conditions, quoted() prepares caller text to stand between quotes, and code()
// writes a category as decimal digits. The results are plain strings; only v7 hands back its
// argument unchanged.
QString selectAll() { return QStringLiteral("SELECT * FROM DatenbankCD1"); }

QString where() { return QStringLiteral("SELECT * FROM DatenbankCD1 where "); }

QString code(int k) { return QString::number(k); }

}  // namespace

// Doubles the quotes inside the text only; the caller puts the enclosing ones around the result.
QString quoted(const QString& text) {
    QString out = text;
    out.replace(u'\'', QStringLiteral("''"));
    return out;
}

QString s1() { return selectAll() + QStringLiteral(" ORDER BY CD, PRODUKT"); }

// With n "cd" and k 3 the conditions read Produkt LIKE '*cd*' AND Kategorie LIKE '3'. An empty n
// leaves '**'.
QString s2(const QString& n, int k) {
    return where() + QStringLiteral("Produkt LIKE '*") + quoted(n) + QStringLiteral("*' AND Kategorie LIKE '") +
           code(k) + QStringLiteral("' ORDER BY CD,PRODUKT ASC");
}

QString s3(const QString& n) {
    return where() + QStringLiteral("Produkt LIKE '*") + quoted(n) + QStringLiteral("*' ORDER BY CD, PRODUKT ASC");
}

// Uses three conditions, as many as the parser's MaxConditions allows; a fourth would be refused.
QString s4(const QString& d, const QString& n, int k) {
    return where() + QStringLiteral("Beschreibung LIKE '*") + quoted(d) + QStringLiteral("*' AND Produkt LIKE '*") +
           quoted(n) + QStringLiteral("*' AND Kategorie LIKE '") + code(k) +
           QStringLiteral("' ORDER BY CD, PRODUKT ASC");
}

QString s5(const QString& d, const QString& n) {
    return where() + QStringLiteral("Beschreibung LIKE '*") + quoted(d) + QStringLiteral("*' AND Produkt LIKE '*") +
           quoted(n) + QStringLiteral("*' ORDER BY CD, PRODUKT ASC");
}

QString s6(const QString& n) {
    return where() + QStringLiteral("Produkt LIKE '*") + quoted(n) + QStringLiteral("*'") +
           QStringLiteral(" ORDER BY PRODUKT ASC");
}

QString s7(const QString& n) {
    return where() + QStringLiteral("Produkt LIKE '*") + quoted(n) + QStringLiteral("*'") +
           QStringLiteral(" ORDER BY Autor ASC");
}

QString s8() { return where() + QStringLiteral("CD LIKE '1' ORDER BY Produkt ASC"); }

QString s9() { return where() + QStringLiteral("CD LIKE '2' ORDER BY Produkt ASC"); }

QString v1() { return s1(); }

QString v2(int k) {
    return where() + QStringLiteral("Produkt LIKE '*' AND Kategorie LIKE '") + code(k) +
           QStringLiteral("' ORDER BY CD, PRODUKT ASC");
}

// Differs from s3 only inside the quotes, so QueryShapes keeps one shape for both.
QString v3() { return where() + QStringLiteral("Produkt LIKE '*' ORDER BY CD, PRODUKT ASC"); }

QString v4(int k) {
    return where() + QStringLiteral("Beschreibung LIKE '*' AND Kategorie LIKE '") + code(k) +
           QStringLiteral("' ORDER BY CD, PRODUKT ASC");
}

QString v5() { return s8(); }

QString v6() { return s9(); }

QString v7(const QString& letzteAbfrage) { return letzteAbfrage; }

// Uses '=' instead of LIKE, so the parser folds the case of the text and compiles no pattern; a
// star in l is an ordinary character here. Without ORDER BY the parsed order stays empty.
QString d1(const QString& l) { return where() + QStringLiteral("Leitzahl='") + quoted(l) + QStringLiteral("'"); }

}  // namespace catalog::queries

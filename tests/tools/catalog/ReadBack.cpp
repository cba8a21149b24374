// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/tools/catalog/ReadBack.h"

#include "model/catalog/Loader.h"
#include "tools/catalog/JsonLines.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace readback {

using catalog::Field;
using catalog::Item;

namespace {

// Makes test rows, runs the catalog tool and the outside readers as child processes, and turns
// what they print back into Rows that can be compared field by field. readBackDifference ties this
// together: it reads one Access file with three readers in turn and stops at the first that
// disagrees. A reader that fails only logs a warning, and the comparison then shows the damage as
// missing or differing rows. NULL and empty text are kept apart throughout, except for mdb-export.
// This token is both passed to mdb-export and looked for in its output, so the two uses must stay
// the same.
const QString NullToken = QStringLiteral("@NULL@");

// Strings words together, starting at a word that depends on the row, and cuts the result to
// exactly the length asked for, even inside a word: memoText(0, 10) gives "Doolhof ca". Length 0
// gives an empty text, not NULL. The words bring in accents, quotes, a tab and a line break.
QString memoText(int row, int length) {
    static const QString words[] = {QStringLiteral("Doolhof"),   QStringLiteral("café"),
                                    QStringLiteral("reünie"),    QStringLiteral("ideeën"),
                                    QStringLiteral("Über"),      QStringLiteral("coördinaten"),
                                    QStringLiteral("\"score\""), QStringLiteral("'s nachts"),
                                    QStringLiteral("Œuvre—€"),   QStringLiteral("regel\r\nnieuwe regel"),
                                    QStringLiteral("tab\there")};
    QString s;
    for (int w = row; s.size() < length; ++w) s += words[w % std::size(words)] + QLatin1Char(' ');
    s.truncate(length);
    return s;
}

// mdb-export's CSV: quoted texts with doubled quotes, NULL as a bare token.
Rows fromMdbExport(const QByteArray& csv) {
    // Walks the text once, one value per turn of the outer loop. Columns are matched by position,
    // so they must come in the order of catalog::Field.
    const QString text = QString::fromUtf8(csv);
    Rows rows;
    Item current;
    int field = 0;
    int i = 0;
    while (i < text.size()) {
        std::optional<QString> value;
        if (text[i] == QLatin1Char('"')) {
            QString v;
            ++i;
            while (i < text.size()) {
                if (text[i] == QLatin1Char('"')) {
                    // A doubled quote stands for one quote inside the text, a single one ends it:
                    // "Het ""Grote"" Spel" reads as Het "Grote" Spel. Commas and line breaks
                    // before the closing quote belong to the value.
                    if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                        v += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += text[i++];
            }
            value = v;
        } else {
            const int end = i + NullToken.size();
            // Rows already read are dropped too, so the caller sees a wrong row count instead of
            // half a table.
            if (text.mid(i, NullToken.size()) != NullToken) return {};  // not what we asked mdb-export for
            i = end;
        }
        current.set(static_cast<Field>(field), value);
        if (i < text.size() && text[i] == QLatin1Char(',')) {
            ++field;
            ++i;
        } else {
            // Anything but a comma ends the row, including the end of the text, so a last line
            // without a line break still counts.
            rows.push_back(current);
            current = Item();
            field = 0;
            if (i < text.size() && text[i] == QLatin1Char('\n')) ++i;
        }
    }
    return rows;
}

// NULL is shown without quotes, so it cannot be confused with an empty text or with the word
// itself. Long memos are cut to 60 characters to keep the message readable.
QString describe(const std::optional<QString>& v) {
    if (!v) return QStringLiteral("NULL");
    return QLatin1Char('"') + (v->size() > 60 ? v->left(60) + QStringLiteral("...") : *v) + QLatin1Char('"');
}

}  // namespace

Run runProgram(const QString& program, const QStringList& args, const QByteArray& input) {
    QProcess p;
    p.start(program, args);
    if (!input.isEmpty()) p.write(input);
    // Gives the child its end of input; a program that reads standard input to the end would
    // otherwise wait until the timeout.
    p.closeWriteChannel();
    // The limit is in milliseconds, so two minutes. A program that cannot be started, hangs or
    // crashes gives exit code -1 and no output, which callers handle like any other nonzero code.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return {-1, {}, QStringLiteral("%1 did not finish normally").arg(program)};
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

// CATALOG_TOOL must be defined by the build as a quoted string, since QStringLiteral takes only a
// literal.
Run runTool(const QStringList& args) { return runProgram(QStringLiteral(CATALOG_TOOL), args); }

Rows sampleRows(int count) {
    static const QString names[] = {QStringLiteral("Café Éclair"),        QStringLiteral("Zoë's Doolhof"),
                                    QStringLiteral("Het \"Grote\" Spel"), QStringLiteral("Ïjsberen"),
                                    QStringLiteral("Ökologie"),           QStringLiteral("Über Blocks"),
                                    QStringLiteral("Éénarmige Bandiet"),  QStringLiteral("Ruimte*Vaart?[1]")};
    return testing::CatalogBuilder()
        .rows(count,
              [](int i) -> testing::CatalogBuilder::Row {
                  // NULL is tested before empty, so a row that both numbers divide is NULL: with 5
                  // and 7, row 7 is empty and row 35 is NULL. Row 0 is NULL in every field filled
                  // through pick.
                  auto pick = [&](int nullEvery, int emptyEvery, const QString& text) -> std::optional<QString> {
                      if (i % nullEvery == 0) return std::nullopt;
                      if (i % emptyEvery == 0) return QString();
                      return text;
                  };
                  std::optional<QString> memo;
                  if (i % 31 != 0) {
                      // Ordinary memos are 20 to 169 characters long. The order of the cases below
                      // matters where they overlap: row 51 fits both the first and the second, and
                      // gets 5000 + 663 = 5663 characters.
                      int length = 20 + (i * 7) % 150;
                      if (i % 50 == 1)
                          length = 5000 + (i * 13) % 4000;  // chained over several pages
                      else if (i % 17 == 0)
                          length = 1500;  // one long-value page (Jet 4), a chain of two (Jet 3)
                      else if (i % 29 == 0)
                          length = 0;
                      memo = memoText(i, length);
                  }
                  return {
                      i == 0 ? QStringLiteral("007") : QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                      pick(37, 41, names[i % std::size(names)] + QStringLiteral(" %1").arg(i)),
                      pick(5, 7, QStringLiteral("€ %1,00").arg(i % 40)),
                      pick(11, 19, QStringLiteral("Jan Ëlsen & Zn. %1").arg(i % 23)),
                      pick(10, 13, QStringLiteral("speler%1@example.org").arg(i)),
                      pick(97, 89, QString::number(i % 10 + 1)),
                      QString::number(i % 2 + 1),
                      memo,
                      pick(6, 23, QStringLiteral("www.example.org/spel%1").arg(i)),
                  };
              })
        .items();
}

Rows spreadRows(int count) {
    const QString wide(250, QLatin1Char('w'));
    return testing::CatalogBuilder(
               {Field::Leitzahl, Field::Produkt, Field::Autor, Field::Preis, Field::Homepage, Field::Beschreibung})
        .rows(count,
              [&](int i) -> testing::CatalogBuilder::Row {
                  // The number replaces the tail of the wide text instead of being added to all
                  // 250 characters, which keeps the field within the 255 characters a text column
                  // takes while making each row distinct.
                  const QString n = QString::number(i);
                  return {n, wide.left(240) + n, wide, wide, wide, n};
              })
        .items();
}

QByteArray toJsonLines(const Rows& rows) {
    QByteArray out;
    for (const Item& it : rows) out += catalogtool::itemToJson(it) + '\n';
    return out;
}

Rows fromJsonLines(const QByteArray& text) {
    Rows rows;
    for (const QByteArray& line : text.split('\n')) {
        // Every row written by toJsonLines ends in a line break, so the split leaves an empty
        // piece at the end.
        if (line.isEmpty()) continue;
        // A line that is not valid JSON becomes an empty object and so a row of NULLs; it still
        // counts as a row.
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        Item it;
        for (int i = 0; i < catalog::FieldCount; ++i) {
            const QJsonValue v = o.value(catalog::fieldName(static_cast<Field>(i)));
            // Only a JSON string counts as a value. A null, a missing key and a bare number all
            // read as NULL, so a reader's script has to hand numbers over as strings.
            it.set(static_cast<Field>(i), v.isString() ? std::optional<QString>(v.toString()) : std::nullopt);
        }
        rows.push_back(it);
    }
    return rows;
}

QString firstDifference(const Rows& expected, const Rows& actual) {
    // Checked first because the loop below uses the same index for both lists.
    if (expected.size() != actual.size())
        return QStringLiteral("%1 rows expected, %2 read").arg(expected.size()).arg(actual.size());
    for (size_t r = 0; r < expected.size(); ++r) {
        for (int f = 0; f < catalog::FieldCount; ++f) {
            const auto& e = expected[r].values[static_cast<size_t>(f)];
            const auto& a = actual[r].values[static_cast<size_t>(f)];
            // Compares the optionals themselves, so NULL and an empty text differ. The message
            // counts rows from 1 and gives length -1 for NULL; the lengths help where two long
            // texts look alike after being cut.
            if (e != a)
                return QStringLiteral("row %1, %2: expected %3, read %4 (length %5 / %6)")
                    .arg(r + 1)
                    .arg(catalog::fieldName(static_cast<Field>(f)), describe(e), describe(a))
                    .arg(e ? e->size() : -1)
                    .arg(a ? a->size() : -1);
        }
    }
    return {};
}

Rows withEmptyAsNull(Rows rows) {
    for (Item& it : rows)
        for (auto& v : it.values)
            if (v && v->isEmpty()) v.reset();
    return rows;
}

Rows readByOurLoader(const QString& path) {
    const catalog::LoadResult r = catalog::loadCatalog(path);
    if (!r.ok) qWarning() << r.error;
    return r.catalog.rows();
}

Rows readByMdbExport(const QString& path) {
    // The option -H leaves out the header line, which fromMdbExport would take for a row, and -0
    // sets the token printed for NULL.
    const Run run =
        runProgram(QStringLiteral(MDB_EXPORT_EXECUTABLE),
                   {QStringLiteral("-H"), QStringLiteral("-0"), NullToken, path, QStringLiteral("DatenbankCD1")});
    if (run.exitCode != 0) qWarning() << "mdb-export:" << run.err;
    return fromMdbExport(run.out);
}

Run runMdbReader(const QString& path, const QString& table) {
    return runProgram(QStringLiteral(NODE_EXECUTABLE), {QStringLiteral(MDB_READBACK_SCRIPT), path, table});
}

Rows readByMdbReader(const QString& path) {
    const Run run = runMdbReader(path);
    if (run.exitCode != 0) qWarning() << "mdb-reader:" << run.err;
    return fromJsonLines(run.out);
}

QString readBackDifference(const Rows& rows, const QString& path) {
    if (const QString diff = firstDifference(rows, readByOurLoader(path)); !diff.isEmpty())
        return QStringLiteral("our loader: ") + diff;
    if (const QString diff = firstDifference(rows, readByMdbReader(path)); !diff.isEmpty())
        return QStringLiteral("mdb-reader: ") + diff;
    // Only the expected rows are changed here, since mdb-export's output already has NULL where
    // the file holds an empty text.
    if (const QString diff = firstDifference(withEmptyAsNull(rows), readByMdbExport(path)); !diff.isEmpty())
        return QStringLiteral("mdb-export: ") + diff;
    return {};
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A short or failed write counts as failure too, because write returns the number of bytes
    // taken or -1.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace readback

// SPDX-License-Identifier: GPL-3.0-or-later
// korvalis-catalog: builds, dumps and queries the catalog file of a collection.

#include "model/catalog/Loader.h"
#include "model/catalog/QueryEngine.h"
#include "services/Log.h"
#include "tools/catalog/JsonLines.h"
#include "tools/catalog/MdbWriter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Turns the first argument into one of three jobs on a catalog file. A build parses all its input
// before the writer is called, so a bad line stops it before any output is started. A dump passes
// each row from the loader through a buffering sink to stdout, while a query loads the catalog
// first and then looks up the rows the engine names. Each job returns the exit status that main
// gives back, and reasons go to the log, apart from the rows.
const char* const Usage =
    "Usage:\n"
    "  korvalis-catalog build IN.jsonl OUT.mdb [--jet3|--jet4] [--edits EDITS.jsonl]\n"
    "      Writes an Access file with the one table DatenbankCD1 from JSON lines: one object\n"
    "      per line with the fields Leitzahl, Produkt, Preis, Autor, RegAdresse, Kategorie,\n"
    "      CD, Beschreibung and Homepage, each a text or null (a missing field is null).\n"
    "      --jet4 (the default) writes Access 2000 with Unicode text; --jet3 writes\n"
    "      Access 97 with text in code page 1252, as on the original CDs.\n"
    "      --edits then edits the written table as Access and Jackcess do, line by line:\n"
    "        {\"update\": \"001\", \"set\": {\"Produkt\": \"Nieuw\", \"Beschreibung\": null}}\n"
    "        {\"delete\": \"001\"}    or    {\"delete\": \"001\", \"mark\": \"8000\"}\n"
    "      naming the row by its Leitzahl (the first one not deleted). An update that still\n"
    "      fits is written in the row's place; a longer one moves the row to the last data\n"
    "      page, stored with offset flag 0x8000, and leaves a pointer (flag 0x4000) in its\n"
    "      place; a moved row that grows again moves again, its earlier copy left behind\n"
    "      as a stale 0x8000 row. A delete sets 0xC000 on the row's first place (as\n"
    "      Jackcess), or 0x8000 alone with \"mark\": \"8000\".\n"
    "  korvalis-catalog dump FILE.mdb\n"
    "      Prints the table as JSON lines in storage order, null for NULL, each row as it\n"
    "      is read (a damaged file ends the rows with the reason on stderr).\n"
    "  korvalis-catalog query FILE.mdb 'SQL TEXT'\n"
    "      Runs one query text as the program does and prints the matching rows in order\n"
    "      as JSON lines, e.g. \"SELECT * FROM DatenbankCD1 where Produkt LIKE '*a*' ORDER BY CD, PRODUKT ASC\".\n"
    "  korvalis-catalog --help\n"
    "\n"
    "Exit status: 0 done, 1 the input or the query was refused (the reason is on stderr),\n"
    "2 wrong arguments. A failed build leaves no output file behind.\n";

// Hands back the status it was given, so a handler can log the reason and leave in one return
// statement. The default of 1 stands for refused input; usageError passes 2.
int fail(const QString& message, int status = 1) {
    platform::logLine(message);
    return status;
}

int usageError(const QString& message) {
    fail(message, 2);
    std::fputs(Usage, stderr);
    return 2;
}

void printRow(const catalog::Item& item) {
    // itemToJson gives no line end, so it is added here to keep one object per line.
    const QByteArray line = catalogtool::itemToJson(item) + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
}

int build(const QStringList& args) {
    catalogtool::JetVersion version = catalogtool::JetVersion::Jet4;
    QStringList files;
    QString editsFile;
    // Options may stand before, between or after the two files, and the last of --jet3 and --jet4
    // wins. A lone "-" is too short to be an option and counts as a file name.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--edits")) {
            // The name must follow as an argument of its own. For IN OUT --edits E, i is 2 here
            // and ++i takes args[3], so E is not counted as a third file by the check below.
            if (i + 1 == args.size()) return usageError(QStringLiteral("--edits needs a file of edits"));
            editsFile = args[++i];
        } else if (a == QLatin1String("--jet3"))
            version = catalogtool::JetVersion::Jet3;
        else if (a == QLatin1String("--jet4"))
            version = catalogtool::JetVersion::Jet4;
        else if (a.startsWith(QLatin1Char('-')) && a.size() > 1)
            return usageError(QStringLiteral("unknown option %1").arg(a));
        else
            files << a;
    }
    if (files.size() != 2) return usageError(QStringLiteral("build needs an input file and an output file"));
    const catalogtool::JsonLinesResult input = catalogtool::readJsonLines(files[0]);
    if (!input.ok) return fail(input.error);
    // Without --edits this stays as built: ok is false but is not looked at, and the empty list of
    // edits is what the writer gets.
    catalogtool::EditLinesResult edits;
    if (!editsFile.isEmpty()) {
        edits = catalogtool::readEditLines(editsFile);
        if (!edits.ok) return fail(edits.error);
    }
    QString error;
    if (!catalogtool::writeMdb(input.rows, edits.edits, files[1], version, &error)) return fail(error);
    return 0;
}

// Logs the reason itself, so the caller only has to return 1. The path is checked first, which
// gives a folder or a missing file the plain "no such file" text; *result is then left untouched.
bool load(const QString& path, catalog::LoadResult* result) {
    if (!QFileInfo(path).isFile()) {
        fail(QStringLiteral("%1: no such file").arg(path));
        return false;
    }
    *result = catalog::loadCatalog(path);
    if (!result->ok) {
        fail(result->error);
        return false;
    }
    return true;
}

// Rows go out as JSON lines while the loader reads them, through one buffer.
class JsonLinesOut : public catalog::RowSink {
public:
    // The size is checked after the row is appended, so the buffer can pass FlushAt by up to one
    // row, and a row is never split between two flushes.
    void row(const catalog::RowValues& values) override {
        catalogtool::appendJsonLine(m_buffer, values);
        if (m_buffer.size() >= FlushAt) flush();
    }
    // A failure sticks: once a write falls short, m_ok stays false and later calls write nothing.
    // The buffer is emptied all the same, so it does not grow while the loader goes on handing
    // over rows. An empty buffer counts as written, since 0 bytes asked for and 0 written are
    // equal.
    bool flush() {
        m_ok = m_ok && std::fwrite(m_buffer.constData(), 1, size_t(m_buffer.size()), stdout) == size_t(m_buffer.size());
        m_buffer.truncate(0);
        return m_ok;
    }

private:
    // 1,048,576 bytes, which keeps the number of writes low without holding the whole table in
    // memory.
    static constexpr qsizetype FlushAt = 1 << 20;
    QByteArray m_buffer;
    bool m_ok = true;
};

int dump(const QStringList& args) {
    if (args.size() != 1) return usageError(QStringLiteral("dump needs one .mdb file"));
    if (!QFileInfo(args[0]).isFile()) return fail(QStringLiteral("%1: no such file").arg(args[0]));
    JsonLinesOut out;
    const QString error = catalog::readCatalogRows(args[0], out);
    // This runs before the read error is looked at, so the rows read ahead of a damaged place
    // still come out. The sink may hold a last part below FlushAt, and fflush is needed because a
    // full disk may show only when stdio empties its own buffer.
    const bool written = out.flush() && std::fflush(stdout) == 0;
    // A read error is reported ahead of a write error when both happened.
    if (!error.isEmpty()) return fail(error);
    if (!written)
        return fail(QStringLiteral("the rows cannot be written: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    return 0;
}

int query(const QStringList& args) {
    if (args.size() != 2) return usageError(QStringLiteral("query needs an .mdb file and one query text"));
    catalog::LoadResult loaded;
    if (!load(args[0], &loaded)) return 1;
    catalog::QueryEngine engine(loaded.catalog);
    const catalog::QueryResult result = engine.run(args[1]);
    if (!result.ok) return fail(QStringLiteral("query refused: %1").arg(result.error));
    // The engine answers with row numbers in result order, not with rows, so they are looked up in
    // the same catalog it was built on.
    for (int row : result.rows) printRow(loaded.catalog.row(row));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    platform::setLogName("korvalis-catalog");
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return usageError(QStringLiteral("no command given"));
    // takeFirst needs a list that is not empty, hence the check before it. It also removes the
    // command, so "dump a.mdb" leaves dump with the single argument a.mdb.
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        // Help that was asked for goes to stdout with status 0; usageError prints the same text to
        // stderr with status 2.
        std::fputs(Usage, stdout);
        return 0;
    }
    if (command == QLatin1String("build")) return build(args);
    if (command == QLatin1String("dump")) return dump(args);
    if (command == QLatin1String("query")) return query(args);
    return usageError(QStringLiteral("unknown command %1").arg(command));
}

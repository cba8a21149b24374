// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/toolkit/SampleCatalog.h"
#include "tests/toolkit/SampleForm.h"

#include "toolkit/Bindings.h"

#include "toolkit/RecordSet.h"

#include <QSignalSpy>
#include <QTest>

using catalog::Field;
using platform::RecordSet;

// Checks how a RecordSet turns a query's answer into rows, a current record and notices to its
// listeners. The tests build their own RecordSet over one shared catalog of 20 records, name a
// record source, call refresh, and compare rows, texts or a log of calls. The answers come from
// m_queries, where a source name stands for a fixed list of catalog indexes, so expected texts
// follow from the index: record 19 has Leitzahl 119 and Produkt "Spiel 19".
class RecordSetTest : public QObject {
    Q_OBJECT
    catalog::Catalog m_catalog = sample::makeCatalog(20);
    sample::ListedQueries m_queries;

private Q_SLOTS:
    // Qt Test calls this before each test function, so a list that one test adds, such as ODD, is
    // gone before the next. BACK runs downwards so that a row number and a catalog index cannot be
    // mistaken for each other: row 0 is record 19.
    void init() {
        m_queries.results.clear();
        m_queries.results.insert("ALL", sample::range(0, 20));
        m_queries.results.insert("BACK", {19, 18, 17});
        m_queries.results.insert("NONE", {});
    }

    // Without a refresh there is no current record: the row is -1, and asking for a field gives an
    // empty text.
    void startsEmpty() {
        RecordSet rs(m_catalog, m_queries);
        QCOMPARE(rs.rowCount(), 0);
        QCOMPARE(rs.currentRow(), -1);
        QCOMPARE(rs.text(Field::Leitzahl), QString());
    }

    void refreshMakesTheFirstRowCurrent() {
        RecordSet rs(m_catalog, m_queries);
        rs.setRecordSource("BACK");
        QVERIFY(rs.refresh());
        QCOMPARE(rs.rowCount(), 3);
        QCOMPARE(rs.currentRow(), 0);
        QCOMPARE(rs.text(Field::Leitzahl), QStringLiteral("119"));
        QCOMPARE(rs.text(2, Field::Produkt), QStringLiteral("Spiel 17"));
        QCOMPARE(rs.catalogIndex(1), 18);
        QVERIFY(rs.setCurrentRow(2));
        QCOMPARE(rs.text(Field::Produkt), QStringLiteral("Spiel 17"));
        // A NULL field reads as empty.
        rs.setRecordSource("ALL");
        QVERIFY(rs.refresh());
        QVERIFY(rs.setCurrentRow(3));
        QCOMPARE(rs.text(Field::Autor), QString());
    }

    void nothingMatchedLeavesNoCurrentRecord() {
        RecordSet rs(m_catalog, m_queries);
        rs.setRecordSource("ALL");
        rs.refresh();
        QStringList seen;
        // Binding hands over the present text at once, so "100" comes first in seen. The refresh
        // that finds nothing then sends an empty text, which keeps a bound control from showing
        // the old record.
        rs.bindText(Field::Leitzahl, [&](const QString& t) { seen << t; });
        rs.setRecordSource("NONE");
        QVERIFY(rs.refresh());
        QCOMPARE(rs.currentRow(), -1);
        QCOMPARE(rs.text(Field::Produkt), QString());
        QCOMPARE(seen, (QStringList{"100", ""}));
        // With no rows even row 0 is out of range.
        QVERIFY(!rs.setCurrentRow(0));
    }

    // Bound controls hear of a new current record first, then the row-change signal.
    void boundControlsFirstThenTheRowChange() {
        RecordSet rs(m_catalog, m_queries);
        QStringList log;
        rs.bindText(Field::Leitzahl, [&](const QString& t) { log << "Leitzahl " + t; });
        rs.bindText(Field::Beschreibung, [&](const QString& t) { log << "Label1 " + t; });
        connect(&rs, &RecordSet::currentRowChanged, this, [&](int row) { log << QString("row %1").arg(row); });
        QCOMPARE(log, (QStringList{"Leitzahl ", "Label1 "}));  // the present text at once
        log.clear();

        rs.setRecordSource("ALL");
        rs.refresh();
        QCOMPARE(log, (QStringList{"Leitzahl 100", "Label1 Beschreibung 0", "row 0"}));
        log.clear();
        QVERIFY(rs.setCurrentRow(5));
        QCOMPARE(log, (QStringList{"Leitzahl 105", "Label1 Beschreibung 5", "row 5"}));
        log.clear();
        // The same row again is no move.
        QVERIFY(rs.setCurrentRow(5));
        // Rows run from 0 to 19 here, so 20 is the first number past the end. A refused move
        // returns false and, like the repeated row 5, tells nobody.
        QVERIFY(!rs.setCurrentRow(20));
        QVERIFY(!rs.setCurrentRow(-1));
        QCOMPARE(log, QStringList{});
        // A refresh is always a new current record, also on the same first row.
        rs.refresh();
        QCOMPARE(log, (QStringList{"Leitzahl 100", "Label1 Beschreibung 0", "row 0"}));
    }

    // A rejected query keeps what was there and says why.
    void rejectedQueryKeepsRowsAndCurrentRecord() {
        RecordSet rs(m_catalog, m_queries);
        rs.setRecordSource("BACK");
        rs.refresh();
        rs.setCurrentRow(1);
        int moves = 0;
        rs.bindText(Field::Leitzahl, [&](const QString&) { ++moves; });
        // The binding itself has already called the handler once with the present text; only calls
        // after this point count as moves.
        moves = 0;
        QSignalSpy failed(&rs, &RecordSet::queryFailed);
        QSignalSpy rowChanged(&rs, &RecordSet::currentRowChanged);

        rs.setRecordSource("SELECT * FROM DatenbankCD1 WHERE Produkt LIKE '");
        QString error;
        QVERIFY(!rs.refresh(&error));
        QVERIFY2(error.contains("Syntax error"), qPrintable(error));
        QCOMPARE(rs.lastError(), error);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(rs.rowCount(), 3);
        QCOMPARE(rs.currentRow(), 1);
        // Row 1 of BACK is still catalog record 18, so the failed refresh has changed neither the
        // rows nor the position.
        QCOMPARE(rs.text(Field::Leitzahl), QStringLiteral("118"));
        QCOMPARE(moves, 0);
        QCOMPARE(rowChanged.count(), 0);
    }

    // A handler that moves the record set while it hears of a move: the inner move
    // tells everyone, the outer one stops, and the last word is the inner row.
    void moveInsideABoundHandler() {
        RecordSet rs(m_catalog, m_queries);
        rs.setRecordSource("ALL");
        rs.refresh();
        QStringList log;
        rs.bindText(Field::Leitzahl, [&](const QString& t) {
            log << "A " + t;
            // The inner move sends "107", which does not match, so the nesting ends after one
            // level.
            if (t == "102") rs.setCurrentRow(7);
        });
        rs.bindText(Field::Produkt, [&](const QString& t) { log << "B " + t; });
        connect(&rs, &RecordSet::currentRowChanged, this, [&](int row) { log << QString("row %1").arg(row); });
        // Drops what the two bindings logged for row 0 when they were made.
        log.clear();
        rs.setCurrentRow(2);
        // "B Spiel 2" and "row 2" are missing on purpose: once the inner move has told everyone
        // about row 7, the outer one must not follow with the older row.
        QCOMPARE(log, (QStringList{"A 102", "A 107", "B Spiel 7", "row 7"}));
        QCOMPARE(rs.currentRow(), 7);
    }

    void boundLabelShowsTheField() {
        platform::FormEngine form(sample::Layout);
        RecordSet rs(m_catalog, m_queries);
        platform::bindCaption(rs, Field::Produkt, form, u"Titel");
        QCOMPARE(form.control(u"Titel").caption, QString());
        rs.setRecordSource("BACK");
        rs.refresh();
        QCOMPARE(form.control(u"Titel").caption, QStringLiteral("Spiel 19"));
        rs.setCurrentRow(2);
        QCOMPARE(form.control(u"Titel").caption, QStringLiteral("Spiel 17"));
        // A control name the form does not know is reported when binding, not at the first change
        // of record.
        QVERIFY_THROWS_EXCEPTION(platform::UnknownControl, platform::bindCaption(rs, Field::Autor, form, u"Label2"));
    }

    void rowsOutsideTheCatalogAreLeftOut() {
        // The catalog's indexes are 0 to 19, so 20 and -1 name no record. The refresh still
        // succeeds and the remaining rows close up: row 0 is record 5, row 1 is record 6.
        m_queries.results.insert("ODD", {5, 20, -1, 6});
        RecordSet rs(m_catalog, m_queries);
        rs.setRecordSource("ODD");
        QVERIFY(rs.refresh());
        QCOMPARE(rs.rowCount(), 2);
        QCOMPARE(rs.text(1, Field::Leitzahl), QStringLiteral("106"));
    }
};

// The class with Q_OBJECT stands in a source file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(RecordSetTest)
#include "tst_recordset.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchData.h"

#include "model/catalog/LikePattern.h"
#include "model/catalog/Loader.h"

#include <QDir>
#include <QSet>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>

namespace bench {

// Supplies the benchmarks with catalogs of a requested size, grown from one fixture file whose
// folder the environment variable can override at run time. The first request loads the fixture
// and keeps it; a size not asked for before is then filled row by row and kept too, so later
// requests return the same object. Rows past the fixture's end reuse its fields, with new names
// drawn by a generator that is fed syllables cut from the fixture's own names. A fixture that
// fails to load ends the process.
QString fixtureCatalogPath() {
    const QString dir = qEnvironmentVariableIsSet("KORVALIS_FIXTURES") ? qEnvironmentVariable("KORVALIS_FIXTURES")
                                                                       : QStringLiteral(KORVALIS_FIXTURES_DIR);
    return QDir(dir).filePath(QStringLiteral("catalog-50k-jet4.mdb"));
}

namespace {

bool isVowel(QChar c) { return QStringView(u"aeiouyéëïöüáàèâêîôû").contains(c.toLower()); }

// The fixture's names cut into syllables: a run of consonants and the vowels after it
// ("Gavata" gives "ga", "va", "ta"); words of digits and roman numerals are left out.
std::vector<QString> syllablesOf(const catalog::Catalog& fixture) {
    QSet<QString> seen;
    std::vector<QString> out;
    for (int row = 0; row < fixture.rowCount(); ++row) {
        const QString name = fixture.text(row, catalog::Field::Produkt).toLower();
        QString piece;
        for (qsizetype i = 0; i <= name.size(); ++i) {
            const QChar c = i < name.size() ? name[i] : QChar(u' ');
            if (!c.isLetter()) {
                // Consonants with no vowel after them are dropped here, so no syllable spans two
                // words.
                piece.clear();
                continue;
            }
            // A syllable closes at the last vowel of a run: "nieuw" gives "nieu", and the "w" left
            // over is discarded.
            const bool endOfVowels = isVowel(c) && (i + 1 >= name.size() || !isVowel(name[i + 1]));
            piece += c;
            if (endOfVowels) {
                if (!seen.contains(piece)) {
                    seen.insert(piece);
                    out.push_back(piece);
                }
                piece.clear();
            }
        }
    }
    std::sort(out.begin(), out.end());  // the generator's choices must not hang on hashing
    return out;
}

// Names of one to three words of two or three syllables each, every one new.
class NameMaker {
public:
    explicit NameMaker(const catalog::Catalog& fixture) : m_syllables(syllablesOf(fixture)) {
        // Keys are case-folded, so a generated name can't differ from a fixture name by case
        // alone.
        for (int row = 0; row < fixture.rowCount(); ++row)
            m_taken.insert(catalog::foldCase(fixture.text(row, catalog::Field::Produkt)));
    }

    QString next() {
        // Draws again until the folded name is unused. The syllable list must not be empty, since
        // its size is the divisor below.
        for (;;) {
            QString name;
            const int words = 1 + int(m_random() % 3);
            for (int w = 0; w < words; ++w) {
                if (w > 0) name += u' ';
                QString word;
                const int count = 2 + int(m_random() % 2);
                for (int s = 0; s < count; ++s) word += m_syllables[m_random() % m_syllables.size()];
                word[0] = word[0].toUpper();
                name += word;
            }
            const QString key = catalog::foldCase(name);
            if (!m_taken.contains(key)) {
                m_taken.insert(key);
                return name;
            }
        }
    }

private:
    std::vector<QString> m_syllables;
    QSet<QString> m_taken;
    // The standard fixes this engine's sequence; plain remainders keep the draws portable, which
    // the library's distributions would not.
    std::mt19937 m_random{20261218};
};

}  // namespace

const catalog::Catalog& benchCatalog(int rows) {
    // Built once per size for the whole benchmark run.
    static std::map<int, std::unique_ptr<catalog::Catalog>> built;
    static std::unique_ptr<catalog::Catalog> fixture;
    if (!fixture) {
        catalog::LoadResult r = catalog::loadCatalog(fixtureCatalogPath());
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(r.error));
            std::exit(1);
        }
        fixture = std::make_unique<catalog::Catalog>(std::move(r.catalog));
    }
    // Map entries don't move when other sizes are added, so catalogs returned earlier stay valid.
    auto& slot = built[rows];
    if (!slot) {
        slot = std::make_unique<catalog::Catalog>();
        slot->reserve(rows);
        // A new generator per size restarts the sequence, so a smaller catalog equals the first
        // rows of a larger one.
        NameMaker names(*fixture);
        const int n = fixture->rowCount();
        for (int i = 0; i < rows; ++i) {
            // With 50,000 fixture rows, i = 50000 wraps to source row 0 and gets the number
            // "050001".
            const int src = i % n;
            const bool copy = i >= n;
            for (int f = 0; f < catalog::FieldCount; ++f) {
                const auto field = catalog::Field(f);
                // Tested first, so a null number or name stays null in the copies too.
                if (fixture->isNull(src, field))
                    slot->appendNull(field);
                else if (copy && field == catalog::Field::Leitzahl)
                    slot->appendValue(field, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
                else if (copy && field == catalog::Field::Produkt)
                    slot->appendValue(field, names.next());
                else
                    fixture->visit(src, field, [&](auto text) { slot->appendValue(field, catalog::toQString(text)); });
            }
            slot->finishRow();
        }
        slot->shrinkToFit();
    }
    return *slot;
}

}  // namespace bench

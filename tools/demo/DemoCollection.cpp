// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo/DemoCollection.h"

#include "tools/catalog/JsonLines.h"
#include "tools/demo/Screenshot.h"
#include "tools/demo/StoredZip.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QJsonObject>

#include <map>

namespace demo {

namespace {

using catalog::Field;

// Text files on the CDs end their lines as on Windows.
QByteArray windowsLines(const QString& text) {
    // Existing pairs are first folded to a bare \n, or the second replace would turn \r\n into
    // \r\r\n. For example "a\r\nb\n" becomes "a\nb\n" and then "a\r\nb\r\n".
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t.toUtf8();
}

QString orDash(const catalog::Item& item, Field f) {
    return item.text(f).isEmpty() ? QStringLiteral("-") : item.text(f);
}

// All eight values go into one arg() call, which fills the places in a single pass, so a "%1"
// inside a description stays as it is. The title is underlined to its own length: a name of seven
// characters gets seven "=".
QString infoText(const catalog::Item& item) {
    const QString name = item.text(Field::Produkt);
    return QStringLiteral(
               "%1\n%2\n\nAuteur:    %3\nPrijs:     %4\nE-mail:    %5\nHomepage:  %6\n\n%7\n\n"
               "Installeren: pak %8.zip uit in een eigen map en start SPEL.BAT.\n\n"
               "Dit is een voorbeeld uit de demo-collectie van Korvalis; spel, auteur en adressen zijn verzonnen.\n")
        .arg(name, QString(name.size(), QLatin1Char('=')), orDash(item, Field::Autor), orDash(item, Field::Preis),
             orDash(item, Field::RegAdresse), orDash(item, Field::Homepage), item.text(Field::Beschreibung),
             item.text(Field::Leitzahl));
}

QByteArray helpFile(const QString& title) {
    // A stand-in: the demo ships no real Windows help files.
    return windowsLines(QStringLiteral("Korvalis demo: Windows help file stand-in\n\n%1\n").arg(title));
}

QByteArray internetShortcut(const QString& homepage) {
    return windowsLines(QStringLiteral("[InternetShortcut]\nURL=http://%1/\n").arg(homepage));
}

QByteArray itemArchive(const catalog::Item& item) {
    StoredZip zip;
    zip.add(QStringLiteral("LEESMIJ.TXT"), windowsLines(infoText(item)));
    zip.add(QStringLiteral("SPEL.BAT"),
            windowsLines(QStringLiteral("@echo off\necho %1 (Korvalis demo)\n").arg(item.text(Field::Produkt))));
    QByteArray data;
    // Filler that depends only on the length of the Leitzahl: for "007" the bytes start 3, 34, 65,
    // and at i = 9 the sum 282 wraps to 26. As 31 is odd, each byte value occurs exactly twice in
    // the 512.
    for (int i = 0; i < 512; ++i) data.append(static_cast<char>((i * 31 + item.text(Field::Leitzahl).size()) & 0xFF));
    zip.add(QStringLiteral("SPEL.DAT"), data);
    return zip.bytes();
}

QByteArray markerArchive(int cd) {
    StoredZip zip;
    zip.add(QStringLiteral("CD%1.TXT").arg(cd), windowsLines(QStringLiteral("Korvalis demo, CD %1\n").arg(cd)));
    return zip.bytes();
}

// The same pack is written to the root of both CDs and once more beside them, in the collection
// folder.
QByteArray dllPack() {
    StoredZip zip;
    zip.add(QStringLiteral("LEESMIJ.TXT"),
            windowsLines(QStringLiteral("Korvalis demo: runtime-bibliotheken voor de spellen.\n"
                                        "Pak deze bestanden uit in de map van het spel.\n")));
    zip.add(QStringLiteral("KVRUN32.DLL"), windowsLines(QStringLiteral("Korvalis demo: library stand-in\n")));
    zip.add(QStringLiteral("KVGRAF.DLL"), windowsLines(QStringLiteral("Korvalis demo: library stand-in\n")));
    return zip.bytes();
}

QByteArray tulmixSetup() {
    // Harmless: it only says what it is when started.
    return "#!/bin/sh\necho \"Tulmix Light setup (Korvalis demo): nothing is installed.\"\n";
}

// Puts files on disk and turns a failure into a message in the caller's string. Each method
// returns false on failure, so callers can chain writes and stop at the first one that fails. The
// string is not owned and must not be null, as fail writes through it unchecked.
class TreeWriter {
public:
    explicit TreeWriter(QString* error) : m_error(error) {}

    // Creates missing parent folders itself, so callers just name the full path. A file already
    // there is overwritten, and a short write counts as a failure.
    bool file(const QString& path, const QByteArray& bytes, bool executable = false) {
        if (!QDir().mkpath(QFileInfo(path).path())) return fail(path, QStringLiteral("cannot create its folder"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return fail(path, f.errorString());
        // Adds the execute bits to the permissions the new file already has instead of replacing
        // them.
        if (executable)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
        return true;
    }

    // Encodes in memory first, so an encoder failure leaves the target path untouched.
    bool jpeg(const QString& path, const QImage& image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(85);
        if (!writer.write(image)) return fail(path, writer.errorString());
        return file(path, bytes);
    }

    bool fail(const QString& path, const QString& why) {
        *m_error = QStringLiteral("%1: %2").arg(path, why);
        return false;
    }

private:
    QString* m_error;
};

// Writes the files the plan asks for, named after the Leitzahl: item 007 on CD 1 gets its archive
// at CD1/ZIPDAT/007/007.zip. Files written before a failure stay on disk.
bool writeItem(TreeWriter& out, const QString& cdRoot, const catalog::Item& item, const FilePlan& plan) {
    const QString l = plan.leitzahl;
    const QString dir = QStringLiteral("%1/ZIPDAT/%2/").arg(cdRoot, l);
    if (plan.archive && !out.file(dir + l + QStringLiteral(".zip"), itemArchive(item))) return false;
    if (plan.textInfo && !out.file(dir + l + QStringLiteral(".txt"), windowsLines(infoText(item)))) return false;
    if (plan.helpInfo && !out.file(dir + l + QStringLiteral(".hlp"), helpFile(item.text(Field::Produkt)))) return false;
    if (plan.shortcut && !out.file(dir + l + QStringLiteral(".url"), internetShortcut(item.text(Field::Homepage))))
        return false;
    // Painted once and used for both copies: the screenshot goes into the item's own folder, the
    // picture into the JPG folder shared by the whole CD.
    if (plan.screenshot || plan.picture) {
        const QImage shot = paintScreenshot(item);
        if (plan.screenshot && !out.jpeg(dir + l + QStringLiteral(".jpg"), shot)) return false;
        if (plan.picture && !out.jpeg(QStringLiteral("%1/JPG/%2.jpg").arg(cdRoot, l), shot)) return false;
    }
    return true;
}

bool writeCdRoot(TreeWriter& out, const QString& cdRoot, int cd) {
    // Gives CD1/ZIPDAT/000/000.zip on the first CD and CD2/ZIPDAT/1000/1000.zip on the second.
    const QString marker = cd == 1 ? QStringLiteral("000") : QStringLiteral("1000");
    return out.file(QStringLiteral("%1/ZIPDAT/%2/%2.zip").arg(cdRoot, marker), markerArchive(cd)) &&
           out.file(cdRoot + QStringLiteral("/DLLB.ZIP"), dllPack()) &&
           out.file(cdRoot + QStringLiteral("/TULMIX/SETUP.EXE"), tulmixSetup(), true) &&
           out.file(cdRoot + QStringLiteral("/TULMIX.HLP"), helpFile(QStringLiteral("Tulmix Light")));
}

}  // namespace

// Reads one plan per line, such as {"Leitzahl": "007", "files": "zip jpg"}, which sets archive and
// screenshot and leaves the other flags as FilePlan starts them.
PlanResult readFilePlans(const QString& path) {
    // Maps each word to the flag it sets, so the loop below needs no branch per kind, and a new
    // kind needs an entry here and a write in writeItem.
    const std::map<QString, bool FilePlan::*> kinds = {
        {QStringLiteral("zip"), &FilePlan::archive},     {QStringLiteral("txt"), &FilePlan::textInfo},
        {QStringLiteral("hlp"), &FilePlan::helpInfo},    {QStringLiteral("jpg"), &FilePlan::screenshot},
        {QStringLiteral("picture"), &FilePlan::picture}, {QStringLiteral("url"), &FilePlan::shortcut}};
    PlanResult result;
    // The callback answers each object with an error text, or with an empty string when the line
    // is good.
    result.error = catalogtool::readJsonObjectLines(path, [&](const QJsonObject& o) -> QString {
        if (!o.value(QLatin1String("Leitzahl")).isString() || !o.value(QLatin1String("files")).isString())
            return QStringLiteral("expected an object with the texts \"Leitzahl\" and \"files\"");
        FilePlan plan;
        plan.leitzahl = o.value(QLatin1String("Leitzahl")).toString();
        // Repeated spaces are skipped, and an empty text gives a valid plan that names no files.
        for (const QString& word :
             o.value(QLatin1String("files")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const auto kind = kinds.find(word);
            if (kind == kinds.end()) return QStringLiteral("unknown kind of file \"%1\"").arg(word);
            plan.*(kind->second) = true;
        }
        result.plans.push_back(plan);
        return {};
    });
    result.ok = result.error.isEmpty();
    // Plans read before the bad line are dropped, so a failed result carries none.
    if (!result.ok) result.plans.clear();
    return result;
}

// Checks every item before touching the disk, so a bad item leaves an existing collection as it
// was. A write that fails later does leave a partly written tree.
bool writeCollection(const std::vector<catalog::Item>& items, const std::vector<FilePlan>& plans,
                     const QString& collectionDir, QString* error) {
    std::map<QString, const FilePlan*> planOf;
    // The map points into plans, and a later plan for the same Leitzahl replaces an earlier one. A
    // plan without an item is ignored.
    for (const FilePlan& p : plans) planOf[p.leitzahl] = &p;
    for (const catalog::Item& item : items) {
        const QString l = item.text(Field::Leitzahl);
        // The item loop further down dereferences planOf[...] without a test and relies on this
        // check, because operator[] would add a null pointer for an unknown number.
        if (!planOf.count(l)) {
            *error = QStringLiteral("item %1 has no file plan").arg(l);
            return false;
        }
        if (item.text(Field::CD) != QLatin1String("1") && item.text(Field::CD) != QLatin1String("2")) {
            *error = QStringLiteral("item %1: CD must be \"1\" or \"2\"").arg(l);
            return false;
        }
        // The Leitzahl becomes both a folder and a file name, so a separator or a name like ".."
        // would put files outside the item's own folder.
        if (l.isEmpty() || l.contains(QLatin1Char('/')) || l.contains(QLatin1Char('\\')) ||
            l.startsWith(QLatin1Char('.'))) {
            *error = QStringLiteral("item \"%1\": an item number must be usable as a file name").arg(l);
            return false;
        }
    }

    TreeWriter out(error);
    const QDir root(collectionDir);
    // Both trees are cleared before the first item is written. Clearing them inside the item loop
    // would delete items already laid down.
    for (int cd = 1; cd <= 2; ++cd) {
        const QString cdRoot = root.filePath(QStringLiteral("CD%1").arg(cd));
        QDir(cdRoot).removeRecursively();  // only the tree this writer makes
        if (!writeCdRoot(out, cdRoot, cd)) return false;
    }
    for (const catalog::Item& item : items) {
        const QString cdRoot = root.filePath(QStringLiteral("CD") + item.text(Field::CD));
        if (!writeItem(out, cdRoot, item, *planOf[item.text(Field::Leitzahl)])) return false;
    }
    return out.file(root.filePath(QStringLiteral("Dllb.zip")), dllPack());
}

}  // namespace demo

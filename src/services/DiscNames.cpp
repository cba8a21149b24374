// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/DiscNames.h"

#include "services/Services.h"

namespace platform {

// Matches wanted names with the spellings found on a disc, ignoring letter case and a version
// suffix. The suffix is cut only where digits alone follow the last semicolon and something stands
// before it: "A.ZIP;1" becomes "A.ZIP", while ";1" and "A;b" stay whole. entriesNamed passes a
// folder's entries through the same comparison and keeps their order.
QString withoutIsoVersion(const QString& name) {
    const qsizetype semicolon = name.lastIndexOf(QLatin1Char(';'));
    if (semicolon <= 0 || semicolon == name.size() - 1) return name;
    for (qsizetype i = semicolon + 1; i < name.size(); ++i)
        if (!name.at(i).isDigit()) return name;
    return name.left(semicolon);
}

QString discNameKey(const QString& name) {
    QString key;
    key.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name.at(i).unicode();
        // A surrogate pair is folded as one character; a lone surrogate is handled by itself.
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name.at(i).unicode(), name.at(i + 1).unicode());
            ++i;
        }
        const char32_t folded = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(folded)) {
            key.append(QChar(QChar::highSurrogate(folded)));
            key.append(QChar(QChar::lowSurrogate(folded)));
        } else {
            key.append(QChar(char16_t(folded)));
        }
    }
    return key;
}

bool isDiscNameFor(const QString& onDisc, const QString& wanted) {
    // The full name is tried too, so a wanted "000.zip;1" also finds "000.ZIP;1".
    return onDisc.compare(wanted, Qt::CaseInsensitive) == 0 ||
           withoutIsoVersion(onDisc).compare(wanted, Qt::CaseInsensitive) == 0;
}

std::optional<QStringList> FileSystem::entriesNamed(const QString& dir, const QString& wanted) const {
    const std::optional<QStringList> names = entries(dir);
    // A folder that gives no listing stays distinct from one without a match, which yields an
    // empty list.
    if (!names) return std::nullopt;
    QStringList matching;
    for (const QString& name : *names)
        if (isDiscNameFor(name, wanted)) matching.append(name);
    return matching;
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/cd/NrgFooterCheck.h"

#include <QByteArray>

namespace cd {

namespace {

// The chunk area libcdio reads in one piece (it asserts on more).
constexpr qint64 MaxChunkArea = 4096;

quint64 bigEndian(const QByteArray& bytes, qsizetype at, int count) {
    quint64 value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | quint8(bytes[at + i]);
    return value;
}

// The lengths libcdio takes for granted, by chunk: a whole number of its entries, or
// exactly one field. Other chunks it skips by their length.
bool lengthFits(const QByteArray& id, quint64 length) {
    if (id == "CUES" || id == "CUEX") return length >= 16 && length % 8 == 0;
    if (id == "ETNF") return length > 0 && length % 20 == 0;
    if (id == "ETN2") return length > 0 && length % 32 == 0;
    if (id == "SINF" || id == "MTYP") return length == 4;
    if (id == "CDTX") return length % 18 == 0;
    if (id == "DAOI" || id == "DAOX") return length >= 22;  // at least the disc's part
    return true;
}

// A chunk's id as it reads ("ETN2"), or in hex when it is no text.
QString nameOf(const QByteArray& id) {
    for (const char c : id)
        if (c < ' ' || c > '~') return QString::fromLatin1(id.toHex());
    return QString::fromLatin1(id);
}

}  // namespace

std::optional<QString> nrgFooterProblem(QFile& file) {
    const qint64 size = file.size();
    if (size < 12 || !file.seek(size - 12)) return QStringLiteral("de NRG-voettekst ontbreekt");
    const QByteArray footer = file.read(12);
    if (footer.size() != 12) return QStringLiteral("de NRG-voettekst ontbreekt");
    qint64 first = 0, areaEnd = 0;
    if (footer.mid(0, 4) == "NER5") {
        first = qint64(bigEndian(footer, 4, 8));
        areaEnd = size - 12;
    } else if (footer.mid(4, 4) == "NERO") {
        first = qint64(bigEndian(footer, 8, 4));
        areaEnd = size - 8;
    } else {
        return QStringLiteral("de NRG-voettekst ontbreekt");
    }
    if (first < 0 || first >= areaEnd || size - first > MaxChunkArea)
        return QStringLiteral("de NRG-voettekst wijst buiten het bestand");
    if (!file.seek(first)) return QStringLiteral("de NRG-voettekst wijst buiten het bestand");
    const QByteArray area = file.read(areaEnd - first);
    if (area.size() != areaEnd - first) return QStringLiteral("de NRG-voettekst wijst buiten het bestand");
    // The chain of chunks must end with "END!" inside the area, each chunk within it.
    for (qsizetype at = 0; at + 8 <= area.size();) {
        const QByteArray id = area.mid(at, 4);
        const quint64 length = bigEndian(area, at + 4, 4);
        if (id == "END!") return std::nullopt;
        if (length > quint64(area.size() - at - 8) || !lengthFits(id, length))
            return QStringLiteral("het NRG-blok \"%1\" past niet in het bestand").arg(nameOf(id));
        at += 8 + qsizetype(length);
    }
    return QStringLiteral("de NRG-blokken hebben geen einde");
}

}  // namespace cd

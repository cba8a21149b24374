// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/JetBytes.h"

namespace catalog::jet {

// Words the Damage for a read that does not fit these bytes and returns it, leaving its use to the
// caller. The reported end is exclusive: 4 bytes at 10 read as "10 tot 14".
Damage Bytes::outside(qint64 at, qint64 size) const {
    QString what;
    switch (m_kind) {
    case Kind::Page: what = QStringLiteral("pagina %1").arg(m_page); break;
    case Kind::Row: what = QStringLiteral("een rij op pagina %1").arg(m_page); break;
    case Kind::Field: what = QStringLiteral("een veld van een rij op pagina %1").arg(m_page); break;
    case Kind::MemoHeader: what = QStringLiteral("de kop van een memotekst op pagina %1").arg(m_page); break;
    }
    // The description goes in first and holds no % marker of its own.
    return Damage{QStringLiteral("%1 is %2 bytes lang, gelezen zou worden van byte %3 tot %4")
                      .arg(what)
                      .arg(m_size)
                      .arg(at)
                      .arg(at + size)};
}

}  // namespace catalog::jet

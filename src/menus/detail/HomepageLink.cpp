// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/detail/HomepageLink.h"

#include <QStringList>

namespace detail {

QString browserAddress(const QString& stored) {
    if (stored.trimmed().isEmpty()) return {};
    // The colon is part of the match: "https:" does not begin with "http:", and a bare "httpdocs"
    // still gets its scheme.
    for (const char* scheme : {"http:", "https:", "ftp:"})
        if (stored.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) return stored;
    return QStringLiteral("http://") + stored;
}

}  // namespace detail

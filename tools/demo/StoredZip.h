// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace demo {

// A ZIP archive whose members are stored uncompressed: enough for the demo's archives,
// readable by every unzip program. Member names are plain ASCII; every member carries the
// same fixed date so the same members always give the same bytes.
class StoredZip {
public:
    void add(const QString& name, const QByteArray& data);
    QByteArray bytes() const;

private:
    struct Member {
        QByteArray name;
        QByteArray data;
        quint32 crc;
    };
    std::vector<Member> m_members;
};

quint32 crc32(const QByteArray& data);

}  // namespace demo

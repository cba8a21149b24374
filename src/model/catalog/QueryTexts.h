// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace catalog::queries {

// The query texts of the three list forms, assembled exactly as the forms send them.
// N: program-name search text, D: description search text, k: category code,
// L: item number. Every single quote in N, D and L is doubled, so typed text always
// stays inside its quoted pattern; star and question mark keep their pattern meaning.

QString quoted(const QString& text);  // doubles single quotes

// Search menu (Form1); each of these is also kept in LetzteAbfrage.
QString s1();
QString s2(const QString& n, int k);
QString s3(const QString& n);
QString s4(const QString& d, const QString& n, int k);
QString s5(const QString& d, const QString& n);
QString s6(const QString& n);
QString s7(const QString& n);
QString s8();
QString s9();

// Visual index (Form2).
QString v1();
QString v2(int k);
QString v3();
QString v4(int k);
QString v5();
QString v6();
QString v7(const QString& letzteAbfrage);

// Detail menu (Form3).
QString d1(const QString& l);

}  // namespace catalog::queries

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a piece of code writes to the process's stderr, read back through a temporary
// file in place of descriptor 2.

#include <QString>
#include <QTemporaryFile>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace testing {

inline QString stderrOf(const std::function<void()>& action) {
    QTemporaryFile file;
    if (!file.open()) return QStringLiteral("(no temporary file)");
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(file.handle(), 2);
    action();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    file.seek(0);
    return QString::fromLocal8Bit(file.readAll());
}

}  // namespace testing

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ProgramEnd.h"

#include <QByteArray>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace testing {

namespace {

// Runs an action in a forked child and learns through a pipe how it ended. In the child, endNow
// calls the atEnd handler, which writes the exit code and the report lines to the pipe and leaves
// with status 0. The parent reads to the end of the pipe, collects the child and then sorts the
// outcome: signal, non-zero status, no output, or a real end.
void writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0) return;
        done += n;
    }
}

QByteArray readAll(int fd) {
    QByteArray all;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return all;
        all.append(buf, n);
    }
}

}  // namespace

ProgramEnd runToTheEnd(FakeProcess& process, const std::function<void()>& action,
                       const std::function<QStringList()>& report) {
    ProgramEnd result;
    int fds[2];
    if (::pipe(fds) != 0) {
        result.otherwise = QStringLiteral("no pipe");
        return result;
    }
    // Text still buffered at the fork would exist in both processes and be printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // Set in the child's copy of the process only; the parent's object keeps its own atEnd.
        process.atEnd = [&](int exitCode) {
            // The code travels as text because the child's own status stays 0 for an end that
            // worked.
            QByteArray out = QByteArray::number(exitCode) + '\n';
            if (report)
                for (const QString& line : report()) out += line.toUtf8().replace('\n', ' ') + '\n';
            writeAll(fds[1], out);
            std::fflush(stdout);
            std::fflush(stderr);
            ::_exit(0);
        };
        action();
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(0);  // went on: nothing written
    }
    ::close(fds[1]);
    if (child < 0) {
        ::close(fds[0]);
        result.otherwise = QStringLiteral("no fork");
        return result;
    }
    // Read before waiting: a child with a report larger than the pipe's buffer would otherwise
    // block in write while the parent waits for it.
    const QByteArray out = readAll(fds[0]);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        result.otherwise = QStringLiteral("killed by signal %1").arg(WTERMSIG(status));
        return result;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        result.otherwise = QStringLiteral("exit %1").arg(WEXITSTATUS(status));
        return result;
    }
    if (out.isEmpty()) {
        result.otherwise = QStringLiteral("the action came back without an end");
        return result;
    }
    // An end with code 3 and one report line arrives as "3\nA|16|B\n" and splits into "3",
    // "A|16|B" and an empty piece.
    QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'));
    lines.removeLast();  // after the last newline
    result.ended = true;
    result.exitCode = lines.takeFirst().toInt();
    result.report = lines;
    return result;
}

QStringList shownBoxes(const FakeMessageBoxes& boxes) {
    QStringList lines;
    for (const auto& box : boxes.shown)
        lines << QStringLiteral("%1|%2|%3").arg(box.title).arg(box.style).arg(box.message);
    return lines;
}

}  // namespace testing

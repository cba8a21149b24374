// SPDX-License-Identifier: GPL-3.0-or-later
// The reader is started with posix_spawn, not fork: the program has threads (Qt's, GIO's,
// the start-up worker), and a forked copy of it may only call async-signal-safe functions
// before exec, while the reader needs malloc, Qt and libmdb. posix_spawn starts a fresh
// program of ours with nothing of the caller's state, from any thread.

#include "model/catalog/IsolatedLoader.h"

#include "model/catalog/LoadHandOver.h"
#include "model/catalog/PackedStream.h"
#include "model/catalog/ReaderExit.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace catalog {

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr const char* ReaderName = "korvalis-catalog-reader";

QString failure(const QString& path, const QString& reason) {
    return QStringLiteral("De catalogus \"%1\" kan niet worden gelezen: %2.").arg(path, reason);
}

QString damaged(const QString& path, const QString& what) {
    return failure(path, QStringLiteral("het bestand is beschadigd (%1)").arg(what));
}

LoadResult refused(const QString& message) {
    LoadResult result;
    result.error = message;
    return result;
}

class OwnedFd {
public:
    explicit OwnedFd(int fd) : m_fd(fd) {}
    ~OwnedFd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Waits until the child ends or the time is up; true with its status when it ended.
bool waitWithin(pid_t child, milliseconds limit, int* status) {
    const auto deadline = Clock::now() + limit;
    const OwnedFd pidfd(int(::syscall(SYS_pidfd_open, child, 0)));
    for (;;) {
        const pid_t done = ::waitpid(child, status, WNOHANG);
        if (done == child) return true;
        if (done < 0 && errno != EINTR) return false;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        if (pidfd.get() >= 0) {
            pollfd ready{pidfd.get(), POLLIN, 0};
            ::poll(&ready, 1, int(std::min<long long>(left.count(), 60'000)) + 1);
        } else {
            std::this_thread::sleep_for(std::min(left, milliseconds(2)));  // a kernel without pidfd
        }
    }
}

struct Spawned {
    pid_t pid = -1;
    int error = 0;
};

// The reader with the pipe's write end as its descriptor 3, no input, its output on our error
// output (it writes nothing there unless libmdb complains), nothing else of ours open, and
// the default handling of every signal.
Spawned spawnReader(const QString& program, const QString& mdbPath, uint64_t memoryBytes, int answerFd) {
    const QByteArray exe = QFile::encodeName(program);
    const QByteArray file = QFile::encodeName(mdbPath);
    const QByteArray memory = QByteArray::number(qulonglong(memoryBytes));
    char* argv[] = {const_cast<char*>(exe.constData()), const_cast<char*>(file.constData()),
                    const_cast<char*>(memory.constData()), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, answerFd, reader::AnswerFd);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, reader::AnswerFd + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    Spawned spawned;
    spawned.error = posix_spawn(&spawned.pid, exe.constData(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return spawned;
}

QString whyTheReaderFailed(const QString& path, int status, const ReaderLimits& limits) {
    if (WIFSIGNALED(status))
        return damaged(path, QStringLiteral("het lezen brak af met signaal %1").arg(WTERMSIG(status)));
    switch (WEXITSTATUS(status)) {
    case reader::OutOfMemory:
        return damaged(
            path, QStringLiteral("het lezen vroeg meer dan %1 MB geheugen").arg(limits.memoryBytes / (1024 * 1024)));
    case reader::TooLarge:
        return damaged(path, QStringLiteral("het lezen gaf meer tekst dan een catalogus kan hebben"));
    default: return damaged(path, QStringLiteral("het lezen brak af met code %1").arg(WEXITSTATUS(status)));
    }
}

}  // namespace

ReaderLimits readerLimitsFor(qint64 fileSize) {
    const uint64_t size = uint64_t(std::max<qint64>(fileSize, 0));
    // A sound file reads at about 100 MB/s; a second for every 4 MB leaves room for a slow
    // machine, a busy one and a sanitizer build. The catalog in memory is at most twice the
    // file (texts as UTF-16), plus libmdb's copy of the table's definitions.
    return {milliseconds(3000 + size / 4000), (512ull << 20) + 12 * size};
}

QString catalogReaderProgram() {
    const QByteArray fromEnvironment = qgetenv("KORVALIS_CATALOG_READER");
    if (!fromEnvironment.isEmpty()) return QFile::decodeName(fromEnvironment);
    const QString programDir = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
    const QString beside = programDir + QLatin1Char('/') + QLatin1StringView(ReaderName);
    const QString installed =
        QDir::cleanPath(programDir + QStringLiteral("/../libexec/korvalis/") + QLatin1StringView(ReaderName));
    if (!QFileInfo(beside).isExecutable() && QFileInfo(installed).isExecutable()) return installed;
    return beside;
}

LoadResult loadCatalogIsolated(const QString& mdbPath) {
    return runCatalogReader(mdbPath, catalogReaderProgram(), readerLimitsFor(QFileInfo(mdbPath).size()));
}

LoadResult runCatalogReader(const QString& mdbPath, const QString& readerProgram, const ReaderLimits& limits) {
    const auto deadline = Clock::now() + limits.time;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return refused(failure(
            mdbPath,
            QStringLiteral("geen verbinding met de lezer (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)))));
    const OwnedFd answer(ends[0]);
    Spawned reader;
    {
        const OwnedFd writeEnd(ends[1]);               // the reader's only: closed here once it has its copy
        ::fcntl(answer.get(), F_SETPIPE_SZ, 1 << 20);  // fewer turns between writer and reader
        reader = spawnReader(readerProgram, mdbPath, limits.memoryBytes, writeEnd.get());
    }
    if (reader.error != 0)
        return refused(failure(mdbPath, QStringLiteral("het hulpprogramma \"%1\" kan niet worden gestart (%2)")
                                            .arg(readerProgram, QString::fromLocal8Bit(std::strerror(reader.error)))));

    // The answer is read while the reader writes it; it ends when the reader's end closes.
    PackedReader in(answer.get(), limits.memoryBytes, deadline);
    std::optional<LoadResult> result = readLoadResult(in);
    int status = 0;
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    if (in.timedOut() || !waitWithin(reader.pid, std::max(left, milliseconds(0)), &status)) {
        ::kill(reader.pid, SIGKILL);
        while (::waitpid(reader.pid, &status, 0) < 0 && errno == EINTR) {}
        return refused(damaged(mdbPath, QStringLiteral("het lezen duurde langer dan %1 seconden")
                                            .arg(double(limits.time.count()) / 1000.0, 0, 'f', 1)));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != reader::Answered)
        return refused(whyTheReaderFailed(mdbPath, status, limits));
    if (!result) return refused(damaged(mdbPath, QStringLiteral("de lezer gaf een onleesbaar antwoord")));
    return std::move(*result);
}

}  // namespace catalog

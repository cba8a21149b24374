// SPDX-License-Identifier: GPL-3.0-or-later
// The reader is started with fork and exec, and between the two the child only makes
// system calls that are safe in a copy of a program with threads (Qt's, GIO's, the start-up
// worker): its limits, its own process group, its descriptors and signals. So the limits
// hold from the reader's first instruction, whatever program it is, and everything it
// starts in turn is in its group and ends with it.
//
// Where the kernel allows it, the reader is also the first process of a PID namespace of
// its own (in a user namespace of its own, which needs no privileges). When the first
// process of a namespace ends, the kernel ends every other process in it: so what the
// reader starts ends with it even when it has left the group (setsid). The reader keeps
// the user's own rights on files; only the names it sees for ids differ.

#include "model/catalog/IsolatedLoader.h"

#include "model/catalog/LoadHandOver.h"
#include "model/catalog/OwnedFd.h"
#include "model/catalog/PackedStream.h"
#include "model/catalog/ReaderExit.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KORVALIS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVALIS_ADDRESS_SANITIZER 1
#endif
#endif

extern char** environ;

namespace catalog {

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr const char* ReaderName = "korvalis-catalog-reader";

QString failure(const QString& path, const QString& reason) {
    return QStringLiteral("De catalogus \"%1\" kan niet worden gelezen: %2.").arg(path, reason);
}

LoadResult refused(const QString& message) {
    LoadResult result;
    result.error = message;
    return result;
}

// Waits until the child ends or the time is up; true when it ended. The ended child is left
// unreaped, so that its process group cannot be taken by a new process before it is ended.
bool waitWithin(pid_t child, int pidfd, milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        siginfo_t info{};
        const int done = ::waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT);
        if (done == 0 && info.si_pid == child) return true;
        if (done < 0 && errno != EINTR) return true;  // nothing left to wait for
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        if (pidfd >= 0) {
            pollfd ready{pidfd, POLLIN, 0};
            ::poll(&ready, 1, int(std::min<long long>(left.count(), 60'000)) + 1);
        } else {
            std::this_thread::sleep_for(std::min(left, milliseconds(2)));  // a kernel without pidfd
        }
    }
}

// Ends what is left of the reader's group (the reader itself, what it started) and reaps
// the reader; its status.
int endReader(pid_t reader) {
    ::kill(-reader, SIGKILL);
    int status = 0;
    while (::waitpid(reader, &status, 0) < 0 && errno == EINTR) {}
    return status;
}

struct Spawned {
    pid_t pid = -1;
    int error = 0;
};

#ifdef KORVALIS_ADDRESS_SANITIZER
constexpr bool LimitAddressSpace = false;
#else
constexpr bool LimitAddressSpace = true;
#endif

void limit(int resource, rlim_t value) {
    const rlimit l{value, value};
    ::setrlimit(resource, &l);
}

// The child between fork and exec: system calls only, on what the parent prepared.
[[noreturn]] void becomeReader(const char* exe, char* const argv[], int answerFd, int nullFd, int errorFd,
                               uint64_t memoryBytes) {
    ::setpgid(0, 0);
    if (memoryBytes > 0) {
        if (LimitAddressSpace) limit(RLIMIT_AS, memoryBytes);
        limit(RLIMIT_FSIZE, memoryBytes);  // the answer is smaller than the memory it came from
    }
    limit(RLIMIT_CORE, 0);  // a crash on a damaged file is expected: no core file
    if (answerFd == catalog::reader::AnswerFd)
        ::fcntl(answerFd, F_SETFD, 0);
    else
        ::dup2(answerFd, catalog::reader::AnswerFd);
    // No input; what libmdb or a broken reader prints goes nowhere: the program's message
    // says what matters.
    ::dup2(nullFd, STDIN_FILENO);
    ::dup2(nullFd, STDOUT_FILENO);
    ::dup2(nullFd, STDERR_FILENO);
    ::syscall(SYS_close_range, catalog::reader::AnswerFd + 1, ~0u, 4 /* CLOSE_RANGE_CLOEXEC */);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &byDefault, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, nullptr);  // a write past the size limit fails instead
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(exe, argv, environ);
    const int error = errno;
    [[maybe_unused]] const ssize_t n = ::write(errorFd, &error, sizeof error);
    ::_exit(127);
}

// A copy of this process as the first of a new PID namespace (fork's return values), or
// -1 with errno set when the kernel makes none: user namespaces switched off, a sandbox
// that forbids them, too many of them. glibc has no wrapper that keeps fork's semantics,
// hence the system call; the child makes only system calls until its exec either way.
pid_t forkAsFirstOfNamespace() {
    return pid_t(::syscall(SYS_clone, CLONE_NEWUSER | CLONE_NEWPID | SIGCHLD, nullptr, nullptr, nullptr, nullptr));
}

// fork, in a PID namespace of its own where that can be had.
pid_t forkReader() {
    const pid_t pid = forkAsFirstOfNamespace();
    return pid >= 0 ? pid : ::fork();
}

// The reader with its end of the answer's socket as its descriptor 3, in a process group of its own,
// under the limits, nothing else of ours open, and the default handling of every signal.
Spawned spawnReader(const QString& program, const QStringList& arguments, uint64_t memoryBytes, int answerFd) {
    const QByteArray exe = QFile::encodeName(program);
    std::vector<QByteArray> encoded;
    for (const QString& argument : arguments) encoded.push_back(QFile::encodeName(argument));
    std::vector<char*> argvList{const_cast<char*>(exe.constData())};
    for (const QByteArray& argument : encoded) argvList.push_back(const_cast<char*>(argument.constData()));
    argvList.push_back(nullptr);
    char* const* argv = argvList.data();
    Spawned spawned;
    const OwnedFd nullFd(::open("/dev/null", O_RDWR | O_CLOEXEC));
    int report[2];
    if (nullFd.get() < 0 || ::pipe2(report, O_CLOEXEC) != 0) {
        spawned.error = errno;
        return spawned;
    }
    const OwnedFd reportRead(report[0]);
    // The child's report of a failed exec, above the descriptors it sets, so that none of
    // them replaces it.
    int reportWrite = ::fcntl(report[1], F_DUPFD_CLOEXEC, 10);
    ::close(report[1]);
    // No handler of ours may run in the child before it has the default ones.
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    spawned.pid = reportWrite < 0 ? -1 : forkReader();
    if (spawned.pid == 0) becomeReader(exe.constData(), argv, answerFd, nullFd.get(), reportWrite, memoryBytes);
    const int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (reportWrite >= 0) ::close(reportWrite);
    if (spawned.pid < 0) {
        spawned.error = forkError;
        return spawned;
    }
    ::setpgid(spawned.pid, spawned.pid);  // here too: the group exists whichever of the two runs first
    int execError = 0;
    ssize_t n;
    while ((n = ::read(reportRead.get(), &execError, sizeof execError)) < 0 && errno == EINTR) {}
    if (n == ssize_t(sizeof execError)) {  // the exec failed; the child is gone
        int status = 0;
        while (::waitpid(spawned.pid, &status, 0) < 0 && errno == EINTR) {}
        spawned = {-1, execError};
    }
    return spawned;
}

QString whyTheReaderFailed(const ReaderFailure& damaged, int status, const ReaderLimits& limits) {
    if (WIFSIGNALED(status)) return damaged(QStringLiteral("het lezen brak af met signaal %1").arg(WTERMSIG(status)));
    switch (WEXITSTATUS(status)) {
    case reader::OutOfMemory:
        return damaged(
            QStringLiteral("het lezen vroeg meer dan %1 MB geheugen").arg(limits.memoryBytes / (1024 * 1024)));
    case reader::TooLarge: return damaged(QStringLiteral("het lezen gaf meer tekst dan een catalogus kan hebben"));
    default: return damaged(QStringLiteral("het lezen brak af met code %1").arg(WEXITSTATUS(status)));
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

QString runReader(const QString& readerProgram, const QStringList& arguments, const ReaderLimits& limits,
                  const std::function<bool(PackedReader&)>& readAnswer, const ReaderFailure& failure) {
    const ReaderFailure damaged = [&](const QString& what) {
        return failure(QStringLiteral("het bestand is beschadigd (%1)").arg(what));
    };
    const auto deadline = Clock::now() + limits.time;
    // A socket, not a pipe: a catalog's rows come as memfds beside the answer's bytes.
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return failure(
            QStringLiteral("geen verbinding met de lezer (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    const OwnedFd answer(ends[0]);
    Spawned reader;
    {
        const OwnedFd writeEnd(ends[1]);  // the reader's only: closed here once it has its copy
        reader = spawnReader(readerProgram, arguments, limits.memoryBytes, writeEnd.get());
    }
    if (reader.error != 0)
        return failure(QStringLiteral("het hulpprogramma \"%1\" kan niet worden gestart (%2)")
                           .arg(readerProgram, QString::fromLocal8Bit(std::strerror(reader.error))));
    const OwnedFd pidfd(int(::syscall(SYS_pidfd_open, reader.pid, 0)));

    // The answer is read while the reader writes it; it ends when the reader's end closes.
    // Once the reader has ended, what it started is ended too: a process it left behind
    // would hold the socket open.
    PackedReader in(answer.get(), limits.memoryBytes, deadline);
    in.endWhenReadable(pidfd.get(), [&] { ::kill(-reader.pid, SIGKILL); });
    const bool answered = readAnswer(in);
    const auto timeLimit = [&] {
        return damaged(QStringLiteral("het lezen duurde langer dan %1 seconden")
                           .arg(double(limits.time.count()) / 1000.0, 0, 'f', 1));
    };
    if (in.timedOut()) {
        endReader(reader.pid);
        return timeLimit();
    }
    if (!answered) {
        // A reader that crashed has ended by now, or does in a moment; one that still runs
        // sent something that is no answer, and is not waited for.
        if (!waitWithin(reader.pid, pidfd.get(), milliseconds(100))) {
            endReader(reader.pid);
            return damaged(QStringLiteral("de lezer gaf een onleesbaar antwoord"));
        }
        const int status = endReader(reader.pid);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != reader::Answered)
            return whyTheReaderFailed(damaged, status, limits);
        return damaged(QStringLiteral("de lezer gaf een onleesbaar antwoord"));
    }
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    if (!waitWithin(reader.pid, pidfd.get(), std::max(left, milliseconds(0)))) {
        endReader(reader.pid);
        return timeLimit();
    }
    const int status = endReader(reader.pid);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != reader::Answered)
        return whyTheReaderFailed(damaged, status, limits);
    return {};
}

LoadResult runCatalogReader(const QString& mdbPath, const QString& readerProgram, const ReaderLimits& limits) {
    std::optional<LoadResult> result;
    const QString failed = runReader(
        readerProgram, {mdbPath}, limits,
        [&](PackedReader& in) {
            result = readLoadResult(in);
            return result.has_value();
        },
        [&](const QString& reason) { return failure(mdbPath, reason); });
    if (!failed.isEmpty()) return refused(failed);
    return std::move(*result);
}

bool readerMemoryLimited() { return LimitAddressSpace; }

bool readersGetTheirOwnPidNamespace() {
    static const bool available = [] {
        const pid_t child = forkAsFirstOfNamespace();
        if (child == 0) ::_exit(0);
        if (child < 0) return false;
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        return true;
    }();
    return available;
}

}  // namespace catalog

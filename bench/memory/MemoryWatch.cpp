// SPDX-License-Identifier: GPL-3.0-or-later
// memory_watch REPORT PROGRAM ARGS...: runs the program and watches the resident memory of
// it and of every process below it (the catalog reader), every millisecond, from their
// /proc/PID/status (no walk of the page tables, so the watching costs them nothing).
// Writes "pid PID" first; on SIGUSR1 a line "mark N ..." with what the program holds now
// and the highest sum of the whole tree so far; when the program ends a line "end ...".
// The figures are kilobytes as the kernel counts them (resident pages: anonymous, of
// files, of shared memory such as a memfd).

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Resident {
    long total = 0, anon = 0, file = 0, shmem = 0;
    Resident& operator+=(const Resident& o) {
        total += o.total;
        anon += o.anon;
        file += o.file;
        shmem += o.shmem;
        return *this;
    }
};

bool readResident(pid_t pid, Resident* out) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", int(pid));
    FILE* f = std::fopen(path, "r");
    if (!f) return false;
    char line[256];
    Resident r;
    while (std::fgets(line, sizeof line, f)) {
        long kb = 0;
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1)
            r.total = kb;
        else if (std::sscanf(line, "RssAnon: %ld", &kb) == 1)
            r.anon = kb;
        else if (std::sscanf(line, "RssFile: %ld", &kb) == 1)
            r.file = kb;
        else if (std::sscanf(line, "RssShmem: %ld", &kb) == 1)
            r.shmem = kb;
    }
    std::fclose(f);
    *out = r;
    return true;
}

// The processes below `pid`: the children of each of its threads (the reader is started
// by a worker thread), and theirs.
void descendants(pid_t pid, std::vector<pid_t>* out) {
    char path[320];
    std::snprintf(path, sizeof path, "/proc/%d/task", int(pid));
    DIR* tasks = ::opendir(path);
    if (!tasks) return;
    std::vector<pid_t> children;
    while (const dirent* task = ::readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        std::snprintf(path, sizeof path, "/proc/%d/task/%s/children", int(pid), task->d_name);
        if (FILE* f = std::fopen(path, "r")) {
            int child = 0;
            while (std::fscanf(f, "%d", &child) == 1) children.push_back(pid_t(child));
            std::fclose(f);
        }
    }
    ::closedir(tasks);
    for (pid_t c : children) {
        out->push_back(c);
        descendants(c, out);
    }
}

std::atomic<int> marks{0};
void onMark(int) { marks.fetch_add(1); }

void print(FILE* report, const char* what, const Resident& program, const Resident& peak, const Resident& peakProgram,
           const Resident& peakOthers, long othersAlonePeak) {
    std::fprintf(report,
                 "%s program=%ld anon=%ld file=%ld shmem=%ld peak_together=%ld peak_program=%ld peak_others=%ld "
                 "peak_others_alone=%ld peak_anon=%ld peak_file=%ld peak_shmem=%ld\n",
                 what, program.total, program.anon, program.file, program.shmem, peak.total, peakProgram.total,
                 peakOthers.total, othersAlonePeak, peak.anon, peak.file, peak.shmem);
    std::fflush(report);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: memory_watch REPORT PROGRAM ARGS...\n", stderr);
        return 2;
    }
    FILE* report = std::fopen(argv[1], "w");
    if (!report) return 2;
    struct sigaction mark {};
    mark.sa_handler = onMark;
    ::sigaction(SIGUSR1, &mark, nullptr);
    const pid_t program = ::fork();
    if (program == 0) {
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        ::sigaction(SIGUSR1, &byDefault, nullptr);
        ::execvp(argv[2], argv + 2);
        ::_exit(127);
    }
    std::fprintf(report, "pid %d\n", int(program));
    std::fflush(report);

    Resident peak, peakProgram, peakOthers, last;
    long othersAlonePeak = 0;
    int marked = 0;
    for (;;) {
        int status = 0;
        if (::waitpid(program, &status, WNOHANG) == program) {
            print(report, "end", last, peak, peakProgram, peakOthers, othersAlonePeak);
            return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
        }
        Resident self;
        if (readResident(program, &self)) {
            std::vector<pid_t> below;
            descendants(program, &below);
            Resident others;
            for (pid_t p : below) {
                Resident r;
                if (readResident(p, &r)) others += r;
            }
            Resident together = self;
            together += others;
            if (together.total > peak.total) {
                peak = together;
                peakProgram = self;
                peakOthers = others;
            }
            othersAlonePeak = std::max(othersAlonePeak, others.total);
            last = self;
        }
        while (marked < marks.load()) {
            ++marked;
            const std::string what = "mark " + std::to_string(marked);
            print(report, what.c_str(), last, peak, peakProgram, peakOthers, othersAlonePeak);
        }
        const timespec pause{0, 1'000'000};
        ::nanosleep(&pause, nullptr);
    }
}

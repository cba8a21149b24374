// SPDX-License-Identifier: GPL-3.0-or-later
// dump_bench_peak OUT PROGRAM ARGS...: runs the program and writes its peak resident memory
// in kilobytes to OUT. A small process of its own, so that the figure is the program's: a
// process started straight from the benchmark would carry the benchmark's own peak.

#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return 2;
    if (FILE* out = std::fopen(argv[1], "w")) {
        std::fprintf(out, "%ld\n", usage.ru_maxrss);
        std::fclose(out);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

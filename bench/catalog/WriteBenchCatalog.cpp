// SPDX-License-Identifier: GPL-3.0-or-later
// write_bench_catalog ROWS FILE: writes the benchmarks' catalog of ROWS rows (see
// BenchData.h; 500,000 rows have distinct names) as a Jet 4 file, for the start benchmark.

#include "BenchData.h"

#include "tools/catalog/MdbWriter.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int rows = argc == 3 ? std::atoi(argv[1]) : 0;
    if (rows <= 0) {
        std::fputs("usage: write_bench_catalog ROWS FILE\n", stderr);
        return 2;
    }
    QString error;
    if (!catalogtool::writeMdb(bench::benchCatalog(rows).rows(), QString::fromLocal8Bit(argv[2]),
                               catalogtool::JetVersion::Jet4, &error)) {
        std::fprintf(stderr, "write_bench_catalog: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

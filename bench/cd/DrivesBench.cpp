// SPDX-License-Identifier: GPL-3.0-or-later
// What the CD check pays for asking where the drives' discs are mounted now: on every
// tick the drive service polls /proc/self/mountinfo; only after a mount or unmount does
// it read and parse the table again.

#include "services/real/MountInfo.h"
#include "services/real/RealDrives.h"

#include <benchmark/benchmark.h>

#include <QFile>

namespace {

// A tick with no mount change since the last one: one poll().
void BM_CdRootsUnchangedTable(benchmark::State& state) {
    const platform::RealDrives drives({});
    drives.cdRoots();  // the first call reads the table
    for (auto _ : state) benchmark::DoNotOptimize(drives.cdRoots());
}
BENCHMARK(BM_CdRootsUnchangedTable);

// A tick after a change: the whole table read and parsed (this machine's table, and a
// desktop's table of 60 mounts).
void BM_ReadAndParseMountTable(benchmark::State& state) {
    for (auto _ : state) {
        QFile table(QStringLiteral("/proc/self/mountinfo"));
        if (!table.open(QIODevice::ReadOnly)) {
            state.SkipWithError("no /proc/self/mountinfo");
            return;
        }
        benchmark::DoNotOptimize(platform::opticalMounts(table.readAll()));
    }
}
BENCHMARK(BM_ReadAndParseMountTable);

void BM_ParseDesktopMountTable(benchmark::State& state) {
    QByteArray text;
    for (int i = 0; i < 58; ++i)
        text += QByteArray::number(100 + i) + " 26 0:" + QByteArray::number(40 + i) + " / /run/user/1000/m" +
                QByteArray::number(i) + " rw,nosuid,nodev,relatime shared:" + QByteArray::number(i) +
                " - tmpfs tmpfs rw,size=1600000k,mode=700\n";
    text += "412 26 11:0 / /media/user/KORVALIS\\0401 ro,nosuid,nodev - iso9660 /dev/sr0 ro\n";
    text += "501 26 7:3 / /mnt/iso ro,relatime - iso9660 /dev/loop3 ro\n";
    for (auto _ : state) benchmark::DoNotOptimize(platform::opticalMounts(text));
}
BENCHMARK(BM_ParseDesktopMountTable);

}  // namespace

BENCHMARK_MAIN();

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# user-paths.sh [BUILD]: the figures of the user's paths, each next to its goal.
# - the real window under Xvfb, from the event to the drawing (bench/window/user-window.sh):
#   the first paint against a bare Qt window, keys in Text3 and Text2 after a clear;
# - the queries at 50,000 and 500,000 rows against SQLite with prepared statements and
#   indexed rank columns, the selective name searches against FTS5 trigram, the name
#   search and the description keys against the bytes they must read over this machine's
#   memory bandwidth (build/bench/bench_catalog_query);
# - the visual index's page with two drives, screenshots of every format and the
#   desktop's real associations (build/bench/bench_visual_index);
# - the program's resident memory over 500,000 rows after the load and after all four
#   menus, and the peak of program and reader together (bench/memory/memory-after-menus.sh).
# The 500,000-row catalog is written once into BUILD/bench/bench-500k.mdb.
# USER_PATHS_PARTS=window,queries,pages,memory picks parts (all by default).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
parts=${USER_PATHS_PARTS:-window,queries,pages,memory}
catalog=$build/bench/bench-500k.mdb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
has() { [[ ,$parts, == *,$1,* ]]; }

# Google Benchmark's console lines as "NAME MICROSECONDS key=value...", k and M expanded;
# the time is the CPU time of the benchmark's thread, which a machine shared with other
# work disturbs less than the wall time, or with BENCH_TIME=wall the wall time (for work
# that other threads share).
bench_lines() {
  "$@" --benchmark_min_time=0.3 2>/dev/null | awk -v col="$([ "${BENCH_TIME:-cpu}" = wall ] && echo 2 || echo 4)" '
    /^BM_/ { t = $col; u = $(col + 1); if (u == "ms") t *= 1000; else if (u == "ns") t /= 1000; else if (u == "s") t *= 1e6
             line = $1 " " t
             for (i = 6; i <= NF; ++i) if ($i ~ /^[a-z_]+=/) {
               split($i, kv, "="); v = kv[2]
               if (v ~ /k$/) v = substr(v, 1, length(v) - 1) * 1000; else if (v ~ /M$/) v = substr(v, 1, length(v) - 1) * 1e6
               line = line " " kv[1] "=" v }
             print line }'
}

line() { printf '%-58s goal %-9s %s\n' "$1" "$2" "$3"; }

if has window; then
  echo "== the real window (Xvfb, 720x540 at 96 dpi, X DAMAGE) =="
  [ -f "$catalog" ] || "$build/bench/write_bench_catalog" 500000 "$catalog"
  "$top/tests/smoke/with-x.sh" 1024x768 96 "$top/bench/window/user-window.sh" "$build" "$catalog" 2>/dev/null
fi

if has queries; then
  echo "== queries: engine against SQLite (prepared, indexed) and FTS5 trigram =="
  out=$(mktemp)
  bench_lines "$build/bench/bench_catalog_query" \
    --benchmark_filter='_(S2|S3_pis|S3_nieuw|S7|D1)/(50000|500000)$|PrepareSqliteTrigram/500000|PrepareEngine/500000' >"$out"
  # The searches of a whole column (the names of S3 at 500,000 rows, the descriptions) go in
  # parts on several cores: their wall times (SQLite's too).
  BENCH_TIME=wall bench_lines "$build/bench/bench_catalog_query" \
    --benchmark_filter='_S5/(50000|500000)/real_time$|_(S3|S3_al)/(50000|500000)$|DescriptionKey' >>"$out"
  t() { awk -v n="$1" '$1 == n { print $2; exit }' "$out"; }
  counter() { awk -v n="$1" -v k="$2" '$1 == n { for (i = 3; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == k) print kv[2] } exit }' "$out"; }
  ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "?"; else printf "%.2f", a / b }'; }
  for rows in 50000 500000; do
    line "D1 item by number, SQLite / engine ($rows)" ">= 5x" \
      "$(ratio "$(t BM_Sqlite_D1/$rows)" "$(t BM_Engine_D1/$rows)")x  (engine $(t BM_Engine_D1/$rows) us, SQLite $(t BM_Sqlite_D1/$rows) us)"
    line "S2 one category, SQLite / engine ($rows)" ">= 10x" \
      "$(ratio "$(t BM_Sqlite_S2/$rows)" "$(t BM_Engine_S2/$rows)")x  (engine $(t BM_Engine_S2/$rows) us, SQLite $(t BM_Sqlite_S2/$rows) us)"
    line "S5 description and name, SQLite / engine ($rows)" ">= 20x" \
      "$(ratio "$(t BM_Sqlite_S5/$rows/real_time)" "$(t BM_Engine_S5/$rows/real_time)")x  (wall: engine $(t BM_Engine_S5/$rows/real_time) us, SQLite $(t BM_Sqlite_S5/$rows/real_time) us)"
    line "S7 by author, SQLite / engine ($rows)" "-" \
      "$(ratio "$(t BM_Sqlite_S7/$rows)" "$(t BM_Engine_S7/$rows)")x  (engine $(t BM_Engine_S7/$rows) us, SQLite $(t BM_Sqlite_S7/$rows) us)"
    line "S3 \"a\" / one core's memory-bandwidth bound ($rows)" "<= 3x" \
      "$(ratio "$(t BM_Engine_S3/$rows)" "$(counter BM_Engine_S3/$rows bound_us)")x  (wall, in parts: engine $(t BM_Engine_S3/$rows) us, bound $(counter BM_Engine_S3/$rows bound_us) us)"
    line "S3 \"al\", SQLite / engine ($rows)" "-" \
      "$(ratio "$(t BM_Sqlite_S3_al/$rows)" "$(t BM_Engine_S3_al/$rows)")x  (wall: engine $(t BM_Engine_S3_al/$rows) us)"
    for word in pis nieuw; do
      line "S3 \"$word\", FTS5 trigram / engine ($rows)" ">= 1x" \
        "$(ratio "$(t BM_SqliteTrigram_S3_$word/$rows)" "$(t BM_Engine_S3_$word/$rows)")x  (engine $(t BM_Engine_S3_$word/$rows) us, FTS5 $(t BM_SqliteTrigram_S3_$word/$rows) us)"
    done
  done
  line "FTS5 trigram index built (500000), apart" "-" "$(t BM_PrepareSqliteTrigram/500000/iterations:1) us"
  prep=BM_PrepareEngine/500000/iterations:1
  line "engine's trigram index of the names built (500000)" "-" \
    "$(counter $prep trigram_ms) ms on the worker, $(counter $prep trigram_mb) MB (all the engine's indexes $(counter $prep index_mb) MB, built in $(t $prep) us)"
  steps=('"a"' '"al"' '"alp"' 'BackSpace to "al"')
  for rows in 50000 500000; do
    for step in 0 1 2 3; do
      n=BM_DescriptionKey_Narrowing/$rows/$step/real_time
      line "Text3 ${steps[$step]} query / one core's bound ($rows)" "<= 3x" \
        "$(ratio "$(t "$n")" "$(counter "$n" bound_us)")x  ($(t "$n") us, bound $(counter "$n" bound_us) us, fresh run $(t BM_DescriptionKey_FullRuns/$rows/$((step == 3 ? 1 : step))/real_time) us; wall, in parts)"
    done
  done
  rm -f "$out"
fi

if has pages; then
  echo "== visual index: two drives (misses on drive 1), every format, GIO over an XDG folder =="
  out=$(mktemp)
  BENCH_TIME=wall bench_lines "$build/bench/bench_visual_index" --benchmark_filter='UserPage' >"$out"
  seen=$(awk '$1 == "BM_UserPage_Seen" { print $2 }' "$out")
  never=$(awk '$1 == "BM_UserPage_NeverSeen" { print $2 }' "$out")
  line "a page of seven screenshots seen before" "< 1 ms" "$(awk -v u="$seen" 'BEGIN { printf "%.2f ms", u / 1000 }')"
  # The page never seen as the user has it: to the seven frames drawn.
  counter() { awk -v k="$1" '$1 == "BM_UserPage_NeverSeen" { for (i = 3; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == k) print kv[2] } }' "$out"; }
  line "a page never seen (JPEG, 16-bit PNG, BMP), to drawn" "< 16 ms" \
    "$(awk -v u="$never" -v s="$(counter slowest_decode_ms)" -v d="$(counter drawing_ms)" -v cores="$(nproc)" \
         -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
         printf "%.2f ms  (its slowest decode alone %.2f ms, the drawing %.2f ms; %d cores, load %s)", u / 1000, s, d, cores, load }')"
  rm -f "$out"
fi

if has memory; then
  echo "== memory: the real program over 500,000 rows (Xvfb), MB of 10^6 bytes =="
  [ -f "$catalog" ] || "$build/bench/write_bench_catalog" 500000 "$catalog"
  "$top/tests/smoke/with-x.sh" 1024x768 96 "$top/bench/memory/memory-after-menus.sh" "$build/korvalis" "$catalog" 1 \
    2>/dev/null
fi

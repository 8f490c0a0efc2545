#!/usr/bin/env bash
# Times `varnok batch` on a generated roster against `cut -d, -f1` on the same
# file, and reports varnok's peak memory. Goal: at most 5x cut's time and under
# 20 MiB. Usage: bench/cli/batch_benchmark.sh [ROWS] (default 1000000), after a
# build into build/.
set -euo pipefail
cd "$(dirname "$0")/../.."
rows=${1:-1000000}
varnok=build/bin/varnok
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A mixed roster: both sexes, all standards, both unit systems, some rejects.
awk -v rows="$rows" 'BEGIN {
  srand(7);
  print "sex,standard,height_unit,weight_unit,age,height,weight,abdomen,neck,hips,forearm,wrist,name";
  for (i = 0; i < rows; i++) {
    sex = (i % 2) ? "female" : "male";
    std = (i % 3 == 0) ? 111 : (i % 3 == 1) ? 222 : 333;
    cm = (i % 5 == 0);
    s = cm ? 2.54 : 1;
    printf "%s,%d,%s,%s,%d,%.1f,%.1f,%.1f,%.1f,%.1f,%.1f,%.1f,Soldier %d\n",
      sex, std, cm ? "cm" : "inch", "lbs", 17 + int(rand() * 40),
      (58 + rand() * 20) * s, 100 + rand() * 150, (28 + rand() * 14) * s,
      (12 + rand() * 5) * s, (34 + rand() * 12) * s, (9 + rand() * 3) * s,
      (5.5 + rand() * 2) * s, i;
  }
}' > "$work/roster.csv"
echo "roster: $rows rows, $(du -h "$work/roster.csv" | cut -f1)"

best() {  # best wall time of three runs of "$@", in seconds
  local best=
  for _ in 1 2 3; do
    local start end t
    start=$(date +%s.%N)
    "$@" < "$work/roster.csv" > /dev/null
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
  done
  echo "$best"
}

cut_time=$(best cut -d, -f1)
batch_time=$(best "$varnok" batch)
peak_kib=$( { /usr/bin/time -f '%M' "$varnok" batch < "$work/roster.csv" > /dev/null; } 2>&1 | tail -n 1)
printf 'cut -d, -f1:  %.3f s\n' "$cut_time"
printf 'varnok batch: %.3f s  (%.2fx cut)\n' "$batch_time" "$(echo "$batch_time / $cut_time" | bc -l)"
printf 'varnok batch peak memory: %.1f MiB\n' "$(echo "$peak_kib / 1024" | bc -l)"

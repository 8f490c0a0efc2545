#!/usr/bin/env bash
# Times `varnok batch` against `cut -d, -f1` on the same file, side by side,
# on two generated rosters, and reports varnok's peak memory:
#   wide   the named columns in mixed order of use plus a name column;
#   named  just the twelve named columns, short decimals.
# Goal: at most 3x cut's time on each and under 20 MiB.
# Usage: bench/cli/batch_benchmark.sh [ROWS] (default 1000000), after a build
# into build/. VARNOK=path times another build; KEEP=dir keeps each roster's
# output there as wide.csv and named.csv; SAME_AS=dir compares each output
# with one kept earlier (cmp) and fails when they differ.
set -euo pipefail
cd "$(dirname "$0")/../.."
rows=${1:-1000000}
varnok=${VARNOK:-build/bin/varnok}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Both sexes, all standards, both unit systems, some rejects.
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
}' > "$work/wide.csv"

# The named columns alone, in the order the help lists them; kg too.
awk -v rows="$rows" 'BEGIN {
  srand(11);
  print "sex,standard,height_unit,weight_unit,age,height,weight,abdomen,neck,hips,forearm,wrist";
  for (i = 0; i < rows; i++) {
    sex = (i % 2) ? "female" : "male";
    std = (i % 3 == 0) ? 111 : (i % 3 == 1) ? 222 : 333;
    cm = (i % 5 == 0);
    kg = (i % 7 == 0);
    s = cm ? 2.54 : 1;
    w = kg ? 0.4536 : 1;
    printf "%s,%d,%s,%s,%d,%.1f,%.1f,%.1f,%.1f,%.1f,%.1f,%.1f\n",
      sex, std, cm ? "cm" : "inch", kg ? "kg" : "lbs", 17 + int(rand() * 40),
      (58 + rand() * 20) * s, (100 + rand() * 150) * w, (28 + rand() * 14) * s,
      (12 + rand() * 5) * s, (34 + rand() * 12) * s, (9 + rand() * 3) * s,
      (5.5 + rand() * 2) * s;
  }
}' > "$work/named.csv"

best() {  # best wall time of three runs of "$@" on roster $roster, in seconds
  local best=
  for _ in 1 2 3; do
    local start end t
    start=$(date +%s.%N)
    "$@" < "$work/$roster.csv" > /dev/null
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
  done
  echo "$best"
}

status=0
for roster in wide named; do
  echo "roster $roster: $rows rows, $(du -h "$work/$roster.csv" | cut -f1)"
  if [ -n "${KEEP:-}" ]; then
    mkdir -p "$KEEP"
    "$varnok" batch < "$work/$roster.csv" > "$KEEP/$roster.csv"
  fi
  if [ -n "${SAME_AS:-}" ]; then
    "$varnok" batch < "$work/$roster.csv" > "$work/$roster.out"
    if cmp "$work/$roster.out" "$SAME_AS/$roster.csv"; then
      echo "  output identical to $SAME_AS/$roster.csv"
    else
      status=1
    fi
  fi
  # Alternate the two, so that a busy moment of the machine hits both.
  cut_time=$(best cut -d, -f1)
  batch_time=$(best "$varnok" batch)
  cut_time2=$(best cut -d, -f1)
  batch_time2=$(best "$varnok" batch)
  if (( $(echo "$cut_time2 < $cut_time" | bc -l) )); then cut_time=$cut_time2; fi
  if (( $(echo "$batch_time2 < $batch_time" | bc -l) )); then batch_time=$batch_time2; fi
  peak_kib=$( { /usr/bin/time -f '%M' "$varnok" batch < "$work/$roster.csv" > /dev/null; } 2>&1 | tail -n 1)
  printf '  cut -d, -f1:  %.3f s\n' "$cut_time"
  printf '  varnok batch: %.3f s  (%.2fx cut)\n' "$batch_time" "$(echo "$batch_time / $cut_time" | bc -l)"
  printf '  varnok batch peak memory: %.1f MiB\n' "$(echo "$peak_kib / 1024" | bc -l)"
done
exit "$status"

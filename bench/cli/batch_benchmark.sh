#!/usr/bin/env bash
# Times `varnok batch` against `cut -d, -f1` on the same file, side by side,
# on three generated rosters, and reports varnok's peak memory:
#   wide    the named columns in mixed order of use plus a name column;
#   named   just the twelve named columns, short decimals;
#   female  women only, every column a woman's computation reads filled;
#   whtr    the waist-to-height ratio: height and three waist readings,
#           inches and centimetres, some refusals.
# Each roster is timed in 9 pairs (cut, then varnok); the ratio reported is
# the median of the 9 pairs' ratios (and the times the medians of each), so a busy moment of the machine weighs
# on one pair, not on the result.
# Goal: at most 3x cut's time on each and under 20 MiB.
# Usage: bench/cli/batch_benchmark.sh [ROWS] (default 1000000), after a build
# into build/. VARNOK=path times another build; KEEP=dir keeps each roster's
# output there as wide.csv, named.csv, female.csv and whtr.csv; SAME_AS=dir compares each output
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

# Women only under every standard, inches and centimetres, every field a
# woman's computation reads.
awk -v rows="$rows" 'BEGIN {
  srand(13);
  print "sex,standard,height_unit,weight_unit,age,height,weight,abdomen,neck,hips,forearm,wrist";
  for (i = 0; i < rows; i++) {
    std = (i % 3 == 0) ? 111 : (i % 3 == 1) ? 222 : 333;
    cm = (i % 5 == 0);
    s = cm ? 2.54 : 1;
    printf "female,%d,%s,lbs,%d,%.1f,%.1f,%.1f,%.1f,%.1f,%.1f,%.1f\n",
      std, cm ? "cm" : "inch", 17 + int(rand() * 40),
      (58 + rand() * 20) * s, 100 + rand() * 150, (28 + rand() * 14) * s,
      (12 + rand() * 5) * s, (34 + rand() * 12) * s, (9 + rand() * 3) * s,
      (5.5 + rand() * 2) * s;
  }
}' > "$work/female.csv"

# The standard in force: a unit's roster of heights and three readings.
awk -v rows="$rows" 'BEGIN {
  srand(17);
  print "name,standard,height_unit,height,waist,waist2,waist3";
  for (i = 0; i < rows; i++) {
    cm = (i % 5 == 0);
    s = cm ? 2.54 : 1;
    h = 60 + rand() * 16;
    w = 28 + rand() * 14;
    printf "Soldier %d,whtr,%s,%.2f,%.1f,%.1f,%.1f\n", i, cm ? "cm" : "inch",
      h * s, w * s, (w + rand() * 0.9) * s, (w + rand() * 1.2) * s;
  }
}' > "$work/whtr.csv"

seconds() {  # wall time of one run of "$@" on roster $roster, in seconds
  local start end
  start=$(date +%s.%N)
  "$@" < "$work/$roster.csv" > /dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

status=0
for roster in wide named female whtr; do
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
  # Pairs side by side, so that a busy moment of the machine hits both.
  : > "$work/ratios"; : > "$work/cut"; : > "$work/batch"
  for _ in 1 2 3 4 5 6 7 8 9; do
    cut_time=$(seconds cut -d, -f1)
    batch_time=$(seconds "$varnok" batch)
    echo "$cut_time" >> "$work/cut"
    echo "$batch_time" >> "$work/batch"
    echo "$batch_time / $cut_time" | bc -l >> "$work/ratios"
  done
  cut_time=$(median < "$work/cut")
  batch_time=$(median < "$work/batch")
  ratio=$(median < "$work/ratios")
  peak_kib=$( { /usr/bin/time -f '%M' "$varnok" batch < "$work/$roster.csv" > /dev/null; } 2>&1 | tail -n 1)
  printf '  cut -d, -f1:  %.3f s\n' "$cut_time"
  printf '  varnok batch: %.3f s  (%.2fx cut, median of 9 paired ratios)\n' "$batch_time" "$ratio"
  printf '  varnok batch peak memory: %.1f MiB\n' "$(echo "$peak_kib / 1024" | bc -l)"
done
exit "$status"

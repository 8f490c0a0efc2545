#!/usr/bin/env bash
# Builds the fuzz targets with clang (under ASan and UBSan) into build-fuzz/
# and runs each for SECONDS (default 60) from a copy of its seed corpus in
# fuzz/corpus/ (the help file reader's seeds are the help file compiled
# from resources/help/ and its sitemaps and pages). A crash, leak, hang or sanitizer report fails the run; the
# input that caused it is kept in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CXX=clang++ cmake -S . -B build-fuzz -DVARNOK_FUZZ=ON -DVARNOK_WERROR=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-fuzz -j"$(nproc)"

status=0
for fuzzer in build-fuzz/bin/*_fuzzer; do
  name=$(basename "$fuzzer" _fuzzer)
  work=build-fuzz/corpus/$name
  findings=build-fuzz/findings/$name
  rm -rf "$work"
  mkdir -p "$work" "$findings"
  cp -r fuzz/corpus/"$name"/. "$work"/ 2>/dev/null || true
  if [ "$name" = chm ]; then
    chm_source=build-fuzz/chm-source
    rm -rf "$chm_source"
    cp -r resources/help "$chm_source"
    if ! (cd "$chm_source" && chmcmd girvane.hhp > chmcmd.log 2>&1); then
      cat "$chm_source"/chmcmd.log >&2
      exit 1
    fi
    cp "$chm_source"/Girvane.chm "$chm_source"/*.hhc "$chm_source"/*.hhk \
      "$chm_source"/index.html "$chm_source"/messages.html "$work"/
  fi
  echo "fuzzing $name for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$fuzzer" "$work" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$findings"/ -print_final_stats=1 \
      > build-fuzz/"$name".log 2>&1; then
    echo "FAILED: $name (see build-fuzz/$name.log and $findings)" >&2
    tail -n 40 build-fuzz/"$name".log >&2
    status=1
  fi
done
exit "$status"

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time,
# several at once: FUZZ_SECONDS each (default 20 s for the record reader and
# the numbers, 10 s for each program reader), FUZZ_JOBS at a time (default
# the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${FUZZ_JOBS:-$(nproc)}"
cmake -S . -B build-fuzz -G Ninja -DSI_FUZZ_ONLY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
# The build's own output only when it fails (ninja writes errors to stdout).
cmake --build build-fuzz --parallel "${BUILD_JOBS:-$(nproc)}" >build-fuzz/build.log 2>&1 \
  || { tail -40 build-fuzz/build.log; echo "fuzz: the build failed"; exit 1; }

# The sample project's files a target starts from (the collection's with
# the byte that picks the file in front), in build-fuzz/seeds-TARGET; each
# also as editors save it: "UTF-8 with BOM" (the sources are UTF-8) and
# "Unicode" of either byte order.
sample=sample/program/data
seed() {
  local target="$1" prefix="$2" file
  shift 2
  mkdir -p "build-fuzz/seeds-$target"
  for file in "$@"; do
    { printf "$prefix"; cat "$sample/$file"; } >"build-fuzz/seeds-$target/$(basename "$file")"
    { printf "$prefix\xef\xbb\xbf"; cat "$sample/$file"; } >"build-fuzz/seeds-$target/$(basename "$file")-bom"
    { printf "$prefix\xff\xfe"; iconv -f UTF-8 -t UTF-16LE "$sample/$file"; } >"build-fuzz/seeds-$target/$(basename "$file")-utf16le"
    { printf "$prefix\xfe\xff"; iconv -f UTF-8 -t UTF-16BE "$sample/$file"; } >"build-fuzz/seeds-$target/$(basename "$file")-utf16be"
  done
}
rm -rf build-fuzz/seeds-*
seed fuzz_records '\x00' DK.XM1 BGSJK.XM1 ../YTGCHZK
seed fuzz_zone_file "" FQSJ.XM1 DK.XM1
seed fuzz_collection '\x00' DK.XM1
seed fuzz_collection '\x02' FQPCSJ.XM1
seed fuzz_collection '\x0b' BG.XM1
seed fuzz_collection '\x04' TGSJ.XM1
seed fuzz_collection '\x0d' DCSJ.XM1
seed fuzz_point_file "" JZBGYHSJ.XM1 YHPB.XM1
seed fuzz_spt_store "" BGSJK.XM1 DCSH.XM1 dcshA.XM1
seed fuzz_blow_counts "" BGT2.XM1 BGT3.XM1 BGT4.XM1
seed fuzz_cpt_params "" JTYHPB.XM1 YSQZK2.XM1
seed fuzz_handoff "" ../SJGX ../XTPZ
# Texts of values beyond the double range: as files written before such a
# value was refused hold them ("1.#INF", "-1.#IND"), and as typed near or
# past the range's end; column rows and references whose judgement leaves it.
seedText() {
  mkdir -p "build-fuzz/seeds-$1"
  printf '%b' "$3" >"build-fuzz/seeds-$1/$2"
}
seedText fuzz_numbers infinity '1.#INF'
seedText fuzz_numbers nan '-1.#IND'
seedText fuzz_numbers range-end '-1E308'
seedText fuzz_numbers beyond '1E999'
seedText fuzz_records non-finite '1.#INF,-1.#IND, 1E308 ,1E999,"1.#INF"\r\nEND,END,END,END\r\n'
seedText fuzz_blow_counts non-finite 'ZK1,1.#INF,-1.#IND\r\nZK2,1E308,1E999\r\nEND,END,END\r\n'
seedText fuzz_point_file non-finite 'ZK1,2,1.#INF\r\n-1.#IND,1E308,1E999,-1E308\r\n'
# Files as crashes, copies and old tools leave them: UTF-16 cut at an odd
# byte or holding an unpaired surrogate, Ctrl-Z at the end, CR runs before
# LF, a NUL, a quote never closed, infinities of every spelling.
seedText fuzz_records odd-utf16 '\x00\xff\xfe1\x00,\x002'
seedText fuzz_records surrogate '\x00\xff\xfe\x00\xd8a\x00,\x00'
seedText fuzz_records ctrl-z '\x00ZK1,1\r\nEND\r\n\x1a\r\n'
seedText fuzz_records cr-runs '\x02"3",6,50\r\r\n"4",7\r\r\r\n8\r\r9'
seedText fuzz_records nul '\x000.0\x00102,1\r\n'
seedText fuzz_records open-quote '\x01ZK1,1\r\nZK2,"12.10,8\r\n'
seedText fuzz_records infinities '\x031.#INF00,-1.#IND,1.#QNAN,1.#SNAN,INF,-Infinity,nan\r\nEND,,,,\r\n'
seedText fuzz_records runtime-nans '\x02NaN,-nan(ind),nan(snan),INF()\r\nZK1,2,INFINITY(x_1)\r\n'
seedText fuzz_records last-comma '\x02END,,,,,,'
seedText fuzz_blow_counts infinity-count 'ZK1,2.15,2.5,1.#INF\r\nZK1,4.15,4.5,INF\r\nNaN,6.15,6.5,*-nan(ind)\r\n'
seedText fuzz_cpt_params non-finite '1E308\r\n1E308\r\n-1E308\r\n2\r\n2,-1E308,1.#INF,-1.#IND,0\r\n2,1E308,1E308,1,0\r\n'

# One target for its time; its log is shown when it fails.
run_target() {
  local target="$1" seconds="$2" corpus="build-fuzz/corpus-$1" seeds=()
  mkdir -p "$corpus"
  [ -d "build-fuzz/seeds-$target" ] && seeds=("build-fuzz/seeds-$target")
  "build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=0 "$corpus" "${seeds[@]}" 2>"build-fuzz/$target.log" && return 0
  tail -50 "build-fuzz/$target.log"
  echo "fuzz: $target failed"
  touch "build-fuzz/$target.failed"
  return 1
}

targets=(fuzz_records:20 fuzz_numbers:20 fuzz_zone_file:10 fuzz_collection:10 fuzz_point_file:10
         fuzz_spt_store:10 fuzz_blow_counts:10 fuzz_cpt_params:10 fuzz_handoff:10)
rm -f build-fuzz/*.failed
for entry in "${targets[@]}"; do
  target="${entry%%:*}"
  seconds="${FUZZ_SECONDS:-${entry##*:}}"
  # Wait for a free slot.
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  echo "fuzz: $target for ${seconds}s"
  run_target "$target" "$seconds" &
done
wait
if compgen -G "build-fuzz/*.failed" >/dev/null; then echo "fuzz: a target failed"; exit 1; fi
echo "fuzz: no crash, no hang"

#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on mutants of the shipped content, and says how many
# inputs it tried. A target fuzz_X with a build/fuzz/bin/seed_X beside it starts instead from the
# seeds that program writes into the folder it is given. Exits non-zero when a target finds a crash, a hang or a sanitizer report.
# usage: scripts/fuzz.sh SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus"
find content -name '*.json' -exec cp {} "$work/corpus/" \;
status=0
for target in build/fuzz/bin/fuzz_*; do
  name="$(basename "$target")"
  corpus=corpus
  seeder="build/fuzz/bin/seed_${name#fuzz_}"
  if [ -x "$seeder" ]; then
    corpus="corpus_$name"
    mkdir -p "$work/$corpus"
    "$seeder" "$work/$corpus"
    echo "== $name: ${seconds}s from $(ls "$work/$corpus" | wc -l) seeds"
  else
    echo "== $name: ${seconds}s from $(ls "$work/corpus" | wc -l) shipped files"
  fi
  if (cd "$work" && "$OLDPWD/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -max_len=300000 -print_final_stats=1 "$corpus" > "$work/$name.log" 2>&1); then
    grep -E 'stat::number_of_executed_units' "$work/$name.log" | sed 's/^/   /'
  else
    status=1
    tail -40 "$work/$name.log"
    ls "$work"/crash-* "$work"/timeout-* "$work"/oom-* 2>/dev/null | sed 's/^/   finding: /' || true
    mkdir -p build/fuzz/findings && cp "$work"/crash-* "$work"/timeout-* "$work"/oom-* build/fuzz/findings/ 2>/dev/null || true
  fi
done
exit $status

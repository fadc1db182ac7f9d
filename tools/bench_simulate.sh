#!/usr/bin/env bash
# The balance tool as a user runs it: wall time of whole `--simulate` processes, set-up included, on one
# core and then spread over 1, 2, 4 and 8 workers. Frames counted are fight frames from the result lines
# (the boot and the opening banners run too but are not counted), so the rate is a lower bound.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/release/vaeloria}"
fight=(--p1 11000000 --p2 18000000)
data="$(mktemp -d)" # battles keep the daily-reset preferences: never in the player's folder
trap 'rm -rf "$data"' EXIT
run() { # prints "seconds fight_frames"
    local start end out
    start=$(date +%s.%N)
    out=$("$@" --data-dir "$data" 2>/dev/null)
    end=$(date +%s.%N)
    local frames
    frames=$(grep -o '"frames":[0-9]*' <<<"$out" | cut -d: -f2 | paste -sd+ | bc)
    echo "$(bc <<<"$end - $start") $frames"
}
echo "simulate (load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores)"
read -r s f < <(run taskset -c 0 "$bin" --headless --simulate 20 "${fight[@]}")
printf '  --simulate 20, one core:   %6.2f s  %8.0f fight frames/s\n' "$s" "$(bc -l <<<"$f / $s")"
for j in 1 2 4 8; do
    read -r s f < <(run "$bin" --headless --simulate 80 --jobs "$j" "${fight[@]}")
    printf '  --simulate 80 --jobs %d:    %6.2f s  %8.0f fight frames/s\n' "$j" "$s" "$(bc -l <<<"$f / $s")"
done

# Start-up as a player waits for it: --timings of a windowed boot and of a windowed battle (under Xvfb when
# there is no display), a first run and a second one right after it (files in the page cache).
shot() {
    if [[ -n "${DISPLAY:-}" ]]; then SDL_AUDIODRIVER=dummy "$bin" "$@"; else
        SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" "$bin" "$@"; fi
}
echo "timings (load average $(cut -d' ' -f1-3 /proc/loadavg))"
for run in first second; do
    echo "  boot to menu, $run run:  $(shot --boot --timings --frames 600 2>/dev/null | tail -1)"
done
echo "  windowed battle, 900 steps: $(shot --timings --frames 900 2>/dev/null | tail -1)"

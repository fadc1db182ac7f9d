#!/usr/bin/env bash
# The balance tool as a user runs it: wall time of whole `--simulate` processes, set-up included, on one
# core and then spread over 1, 2, 4 and 8 workers, each count pinned to as many cores (SIM_CORES, a list of
# core numbers, default the highest-numbered ones) so that other work on the machine matters less. The
# one-core figure is the best of SIM_RUNS runs (default 3); the worker counts take SIM_RUNS turns each. Frames counted
# are fight frames from the result lines (the boot and the opening banners run too but are not counted), so
# the rate is a lower bound.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/release/vaeloria}"
fight=(--p1 11000000 --p2 18000000)
runs="${SIM_RUNS:-3}"
ncores=$(nproc)
if [[ -n "${SIM_CORES:-}" ]]; then
    IFS=', ' read -r -a cores <<<"$SIM_CORES"
else
    cores=()
    for ((c = ncores - 1; c >= 0 && ${#cores[@]} < 8; --c)); do cores+=("$c"); done
fi
data="$(mktemp -d)" # battles keep the daily-reset preferences: never in the player's folder
trap 'rm -rf "$data"' EXIT
load() { cut -d' ' -f1 /proc/loadavg; }
pin() { # the first N cores of the list, comma-separated
    local n=$1 list="" i
    for ((i = 0; i < n && i < ${#cores[@]}; ++i)); do list+="${list:+,}${cores[i]}"; done
    echo "$list"
}
best_s="" best_f="" best_load="" best_log=""
best_of() { # runs the command SIM_RUNS times; keeps the fastest: seconds, fight frames, load, worker report
    best_s=""
    local r start end out frames s l
    for ((r = 0; r < runs; ++r)); do
        l=$(load)
        start=$(date +%s.%N)
        out=$("$@" --data-dir "$data" 2>"$data/log")
        end=$(date +%s.%N)
        s=$(bc <<<"$end - $start")
        frames=$(grep -o '"frames":[0-9]*' <<<"$out" | cut -d: -f2 | paste -sd+ | bc)
        if [[ -z "$best_s" ]] || (($(bc <<<"$s < $best_s"))); then
            best_s=$s best_f=$frames best_load=$l
            best_log=$(grep -o '\[Simulation\] [0-9]* workers.*' "$data/log" || true)
        fi
    done
}
echo "simulate ($ncores cores, best of $runs runs; load average $(cut -d' ' -f1-3 /proc/loadavg) before)"
best_of taskset -c "$(pin 1)" "$bin" --headless --simulate 20 "${fight[@]}"
printf '  --simulate 20, one core:   %6.2f s  %8.0f fight frames/s  (load %s)\n' "$best_s" \
    "$(bc -l <<<"$best_f / $best_s")" "$best_load"
# The worker counts take turns, round after round, so that a minute when the shared machine is slow slows
# every count alike; each count's figure is its median over the rounds, and the ratios are of medians.
declare -A times frames logs
for ((r = 0; r < runs; ++r)); do
    for j in 1 2 4 8; do
        start=$(date +%s.%N)
        out=$(taskset -c "$(pin "$j")" "$bin" --headless --simulate 80 --jobs "$j" "${fight[@]}" --data-dir "$data" \
            2>"$data/log")
        end=$(date +%s.%N)
        times[$j]+="$(bc <<<"$end - $start") "
        frames[$j]=$(grep -o '"frames":[0-9]*' <<<"$out" | cut -d: -f2 | paste -sd+ | bc)
        logs[$j]=$(grep -o '\[Simulation\] [0-9]* workers.*' "$data/log" || true)
    done
done
median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
one=""
for j in 1 2 4 8; do
    m=$(median "${times[$j]}")
    rate=$(bc -l <<<"${frames[$j]} / $m")
    [[ -z "$one" ]] && one=$rate
    printf '  --simulate 80 --jobs %d:    %6.2f s  %8.0f fight frames/s  %4.2fx  (cores %s; runs: %s)\n' "$j" "$m" \
        "$rate" "$(bc -l <<<"$rate / $one")" "$(pin "$j")" "${times[$j]% }"
    [[ -n "${logs[$j]}" ]] && echo "      ${logs[$j]#\[Simulation\] }"
done
echo "  (load average $(cut -d' ' -f1-3 /proc/loadavg) after the rounds)"
((${#cores[@]} < 8)) && echo "  (fewer than 8 cores listed: the larger counts share cores)"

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
# A real battle in a window, paced as a player sees it: 2400 steps (40 s) from the boot into the demo fight.
battle=$(shot --battle --demo "${fight[@]}" --stage 3 --timings --frames 2400 --data-dir "$data" 2>/dev/null |
    tail -1)
echo "  windowed battle, 2400 steps (load $(load)): $battle"
echo "  windowed battle peak RSS: $(grep -o '"peak_rss_mb":[0-9.]*' <<<"$battle" | cut -d: -f2) MB"

#!/usr/bin/env python3
"""Round robin of fighters through the headless simulator, printed as a table a designer reads at a glance.

    ./dev balance                       the eight free fighters, 10 battles per ordered pairing, seed 1
    ./dev balance -- --ids 11000000,13000000 --battles 20 --level 8 --seed 1
    ./dev balance -- --assets /tmp/try      a copy of assets/ with other levels, without touching the checkout

Every ordered pairing (A as the player's autopilot, B as the bot, both at the same AI level) plays
--battles battles with seeds seed, seed+1, ...; a fighter's win rate counts its wins over all battles it
played on either side (stalemates count as played, not won). The binary is build/release/vaeloria.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
BINARY = os.environ.get("VAELORIA_BIN", os.path.join(ROOT, "build", "release", "vaeloria"))
FREE = [11000000, 12000000, 13000000, 14000000, 15000000, 16000000, 17000000, 18000000]


def names(assets):
    with open(os.path.join(assets, "DataTable", "ConfigWarrior.json")) as f:
        return {r["id"]: r["name"] for r in json.load(f)["records"]}


def play(a, b, battles, level, seed, assets):
    out = subprocess.run([BINARY, "--headless", "--simulate", str(battles), "--p1", str(a), "--p2", str(b),
                          "--p1-level", str(level), "--level", str(level), "--seed", str(seed),
                          "--assets", assets],
                         capture_output=True, text=True, check=True,
                         env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")).stdout
    for line in out.splitlines():
        if line.startswith('{"summary"'):
            s = json.loads(line)["summary"]
            return a, b, s["player_wins"], s["npc_wins"], s["battles"]
    raise RuntimeError("no summary for %d vs %d" % (a, b))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--ids", default=",".join(map(str, FREE)))
    ap.add_argument("--battles", type=int, default=10)
    ap.add_argument("--level", type=int, default=8)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=int(os.environ.get("JOBS", "4")))
    ap.add_argument("--markdown", action="store_true", help="print the table as markdown")
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"),
                    help="game data to play (a copy with other levels, say); default: the checkout's")
    args = ap.parse_args()
    ids = [int(x) for x in args.ids.split(",") if x]
    label = names(args.assets)
    wins = {i: 0 for i in ids}
    played = {i: 0 for i in ids}
    cell = {}
    pairs = [(a, b) for a in ids for b in ids if a != b]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        run = lambda p: play(p[0], p[1], args.battles, args.level, args.seed, args.assets)
        for a, b, pw, nw, n in pool.map(run, pairs):
            wins[a] += pw
            wins[b] += nw
            played[a] += n
            played[b] += n
            cell[(a, b)] = pw
    short = {i: label.get(i, str(i)).split()[0][:6] for i in ids}
    order = sorted(ids, key=lambda i: -wins[i] / max(played[i], 1))
    if args.markdown:
        print("| fighter | win % | " + " | ".join(short[i] for i in order) + " |")
        print("|---|---|" + "---|" * len(order))
        for a in order:
            row = [("—" if a == b else "%d" % cell[(a, b)]) for b in order]
            print("| %s | %.0f | %s |" % (label.get(a, a), 100.0 * wins[a] / max(played[a], 1), " | ".join(row)))
    else:
        print("%-22s %6s  " % ("fighter", "win %") + " ".join("%6s" % short[i] for i in order))
        for a in order:
            row = " ".join("%6s" % ("-" if a == b else cell[(a, b)]) for b in order)
            print("%-22s %5.0f%%  %s" % (label.get(a, a), 100.0 * wins[a] / max(played[a], 1), row))
    print("(cell: battles won by the row fighter as the player against the column fighter as the bot, of %d;"
          " AI level %d both sides, seeds %d..%d)" % (args.battles, args.level, args.seed,
                                                       args.seed + args.battles - 1))


if __name__ == "__main__":
    sys.exit(main())

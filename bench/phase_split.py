#!/usr/bin/env python3
"""Splits a sampled profile of the day road by phase.

Reads `perf script -F ip,sym` output (call graphs recorded) on standard input and prints each phase's share
of the samples outside the game's creation, each sample going to the innermost phase on its stack."""
import sys

# The innermost frame that names a phase decides; the order breaks no tie, as a stack meets each once.
PHASES = [
    ("quick matches", ("ZEV_MATCH_ENGINE::step",)),
    # The picker's frames hold large arrays, so its stacks are often cut short of pick_side.
    ("team picking", ("MATCH_MANAGER::pick_side", "pick_with_memos", "pick_players_for_positions")),
    ("match days (the rest)", ("MATCH_DAY::play", "MATCH_DAY_RUNNER::play_matches", "play_part_of_day",
                               "SIMULATED_STATS::")),
    ("player update", ("update_players_daily",)),
    ("competitions", ("run_comp_daily_updates", "process_comps_daily", "process_season_ends",
                      "FIXTURE_MANAGER::set_year")),
    ("finances", ("FINANCE::process_day",)),
    ("news", ("NOTES::daily_update", "issue_record_news", "process_transfer_rumours", "second_daily_pass")),
]
CREATION = ("new_game", "initialise_game_data", "create_game")


def phase_of(frames):
    for frame in frames:  # innermost first
        for name, marks in PHASES:
            if any(mark in frame for mark in marks):
                return name
    return "the rest"


def main():
    counts = {}
    frames = []
    total = 0

    def close():
        nonlocal total
        if not frames:
            return
        if not any(any(mark in frame for mark in CREATION) for frame in frames):
            phase = phase_of(frames)
            counts[phase] = counts.get(phase, 0) + 1
            total += 1
        frames.clear()

    for line in sys.stdin:
        text = line.strip()
        if not text:
            close()
            continue
        parts = text.split(None, 1)
        if len(parts) == 2 and all(c in "0123456789abcdef" for c in parts[0]):
            frames.append(parts[1])
    close()
    for name in [name for name, _ in PHASES] + ["the rest"]:
        share = counts.get(name, 0) / total if total else 0.0
        print(f"{name:24s} {100 * share:5.1f} %")
    print(f"{'samples':24s} {total}")


if __name__ == "__main__":
    main()

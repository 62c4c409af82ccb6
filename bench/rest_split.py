#!/usr/bin/env python3
"""Splits the day road's other steps ("the rest" of `season`: its `other_s`) of a sampled profile by call and
by function.

Reads `perf script -F ip,sym` output (call graphs recorded, `--no-inline`) on standard input, leaves out the
creation and every sample of the other phases (the evening list, the match days, the competitions, the news),
gives each remaining sample to the first of the rest's named calls whose marks its stack holds, and prints each
call's samples with the functions called directly under it."""
import sys
from collections import Counter, defaultdict

# The named calls of the day road that make up the rest, each with the frames that mark its work (a frame may
# be missing from a stack where the compiler passed the call on as a jump).
CALLS = [
    ("shortlist step", ("computer_shortlist_step", "SHORTLIST_MANAGER::make_daily_bids",
                        "SHORTLIST_MANAGER::plan_purchases", "SHORTLIST_MANAGER::update_club")),
    ("CONTRACT_MANAGER::process_time_of_day", ("CONTRACT_MANAGER::process_time_of_day",
                                               "CONTRACT_MANAGER::person_pass",
                                               "CONTRACT_MANAGER::process_decision_dates")),
    ("ages", ("set_ages_at_date", "CONTRACT_MANAGER::sort_pending_decisions")),
    ("TRANSFER_MANAGER::process_time_of_day", ("TRANSFER_MANAGER::process_part_of_day",
                                               "TRANSFER_DAY_PROVIDER::process_time_of_day")),
    ("SCOUT_MANAGER::process_day (with the turn's checks)", ("SCOUT_MANAGER::process_day", "stop_for_news",
                                                            "advance_clock")),
    ("staff records (with the match day's close)", ("STAFF_RECORDS::daily_update", "free_current_match_day",
                                                    "close_matches")),
]
CREATION = ("new_game", "initialise_game_data", "create_game")
OTHER_PHASES = ("run_evening_list", "play_matches", "MATCH_DAY::play", "run_comp_daily_updates",
                "FIXTURE_MANAGER::set_year", "issue_record_news", "process_transfer_rumours", "purge_old_stories")


def function_of(frame):
    """The frame's function without its argument list, cut to 80 characters."""
    return frame.replace("(anonymous namespace)::", "").split("(")[0][:80]


def stacks(lines):
    frames = []
    for line in lines:
        text = line.strip()
        if not text:
            if frames:
                yield frames
            frames = []
            continue
        parts = text.split(None, 1)
        if len(parts) == 2 and all(c in "0123456789abcdef" for c in parts[0]):
            frames.append(parts[1])
    if frames:
        yield frames


def main():
    total = 0
    counts = Counter()
    under = defaultdict(Counter)
    for frames in stacks(sys.stdin):  # innermost frame first
        if any(mark in frame for frame in frames for mark in CREATION):
            continue
        total += 1
        if any(mark in frame for frame in frames for mark in OTHER_PHASES):
            continue
        for name, marks in CALLS:
            hits = [i for i, frame in enumerate(frames) if any(mark in frame for mark in marks)]
            if hits:
                outer = max(hits)
                counts[name] += 1
                callee = function_of(frames[outer - 1]) if outer > 0 else function_of(frames[0]) + " (own code)"
                under[name][callee] += 1
                break
    rest = sum(counts.values())
    print(f"samples {total}, the rest {rest} ({100 * rest / total if total else 0:.1f} %)")
    for name, _ in CALLS:
        share = 100 * counts[name] / rest if rest else 0.0
        print(f"{counts[name]:7d} {share:5.1f} %  {name}")
        for callee, n in under[name].most_common(8):
            print(f"        {n:7d}  {callee}")


if __name__ == "__main__":
    main()

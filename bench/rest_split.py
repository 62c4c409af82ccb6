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


def holds(frames, marks):
    """Whether a frame of the stack holds one of the marks."""
    return any(mark in frame for frame in frames for mark in marks)


def first_call(frames, calls):
    """The first of the calls whose marks the stack holds and the outermost frame that holds one; (None, None)."""
    for name, marks in calls:
        hits = [i for i, frame in enumerate(frames) if any(mark in frame for mark in marks)]
        if hits:
            return name, max(hits)
    return None, None


def callee_of(frames, outer):
    """The function called directly under the frame at `outer`, or the frame's own code."""
    return function_of(frames[outer - 1]) if outer > 0 else function_of(frames[0]) + " (own code)"


def split_by_call(lines, calls, keep, other=None, also=None):
    """Gives each sample outside the creation that `keep` takes to the first of the calls its stack holds (else to
    `other`, a call and its marks, when given), with the function called directly under it; `also` sees each sample
    given and its call. The samples outside the creation, the samples by call and the functions by call."""
    total = 0
    counts = Counter()
    under = defaultdict(Counter)
    for frames in stacks(lines):  # innermost frame first
        if holds(frames, CREATION):
            continue
        total += 1
        if not keep(frames):
            continue
        name, outer = first_call(frames, calls)
        if name is None and other is not None:
            name, outer = first_call(frames, [other])
        if name is None:
            continue
        counts[name] += 1
        under[name][callee_of(frames, outer)] += 1
        if also:
            also(frames, name)
    return total, counts, under


def main():
    total, counts, under = split_by_call(sys.stdin, CALLS, lambda frames: not holds(frames, OTHER_PHASES))
    rest = sum(counts.values())
    print(f"samples {total}, the rest {rest} ({100 * rest / total if total else 0:.1f} %)")
    for name, _ in CALLS:
        share = 100 * counts[name] / rest if rest else 0.0
        print(f"{counts[name]:7d} {share:5.1f} %  {name}")
        for callee, n in under[name].most_common(8):
            print(f"        {n:7d}  {callee}")


if __name__ == "__main__":
    main()

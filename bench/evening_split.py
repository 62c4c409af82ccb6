#!/usr/bin/env python3
"""Splits the day road's evening list (the `season` bench's `evening_s`) of a sampled profile by call and by
function.

Reads `perf script -F ip,sym` output (call graphs recorded, `--no-inline`) on standard input, leaves out the
creation and every sample outside the evening list or in an evening entry that `day_road.cpp` counts to another
phase (the player update, the competitions, the finances, the notes), gives each remaining sample to the first
of the evening's calls whose marks its stack holds, and prints each call's samples with the functions called
directly under it. The simulated friendlies are split once more by part: the quick matches' minutes and the
picks (worked on as the match days' own parts) apart from the rest of their evening."""
import sys
from collections import Counter, defaultdict

from rest_split import function_of, holds, split_by_call

# The friendlies' stacks are deeper than perf's stack copy (a match engine lives on the stack), so their
# samples are known by their own frames, not by the list's.
EVENING = ("run_evening_list", "SIMULATED_STATS::")
# Evening entries that day_road.cpp's phase_of gives to another phase.
# The injury history's batch closes inside the player update's entry.
OTHER_PHASES = ("update_players_daily", "process_comps_daily", "process_season_ends", "FINANCE::process_day",
                "NOTES::daily_update", "FILE_LLIST::end_batch")

# The evening's calls, each with the frames that mark its work (the list's entries are lambdas, so each is
# marked by what it calls; a frame may be missing where the compiler passed the call on as a jump).
CALLS = [
    ("simulated statistics", ("SIMULATED_STATS::",)),
    ("shortlist update", ("update_position_lists", "refresh_candidate_index")),
    ("shortlist rebuild", ("rebuild_position_lists", "rebuild_candidate_index")),
    ("update_player_relationships", ("update_player_relationships", "check_club_unrest")),
    ("MANAGER_MANAGER::daily_update", ("MANAGER_MANAGER::daily_update",)),
    ("player regeneration", ("PLAYER_REGEN::process_retirements", "PLAYER_REGEN::process_regens",
                             "PLAYER_REGEN::hand_out_coaching_records")),
    ("player regeneration season", ("PLAYER_REGEN::find_new_retirements",)),
    ("update_squad_moods", ("update_squad_moods",)),
    ("INJURY::daily_update", ("INJURY::daily_update",)),
    ("national teams", ("NATIONAL_TEAMS::daily_update",)),
    ("AWARD_MANAGER::daily_update", ("AWARD_MANAGER::daily_update",)),
    ("weekly squad unrest", ("weekly_squad_unrest",)),
    ("sort_club_id_list", ("sort_club_id_list",)),
    ("check_players_going_awol", ("check_players_going_awol",)),
    ("UEFA_SEEDING::update", ("UEFA_SEEDING::",)),
    ("reputation drift", ("reputation_drift",)),
    ("training", ("TRAINING_MANAGER::daily_update",)),
]

# The simulated friendlies' parts, the innermost mark on a stack deciding.
FRIENDLY_PARTS = [
    ("quick minutes (ZEV_MATCH_ENGINE::step)", ("ZEV_MATCH_ENGINE::step",)),
    ("picks (pick_side)", ("MATCH_MANAGER::pick_side", "pick_with_memos", "pick_players_for_positions")),
    ("engine set-up, the rest", ("ZEV_MATCH_ENGINE::setup",)),
    ("engine construction and freeing", ("ZEV_MATCH_ENGINE::ZEV_MATCH_ENGINE", "ZEV_MATCH_ENGINE::~")),
    ("results (process_steps)", ("process_steps",)),
    ("stats block (fill_stats_block)", ("fill_stats_block", "make_stats_block")),
    ("apply_match_result", ("apply_match_result",)),
    ("the fixture (to_match_fixture)", ("to_match_fixture", "make_fixture")),
    ("pairing (pair_group)", ("SIMULATED_STATS::pair_group",)),
]


def main():
    parts = Counter()
    part_under = defaultdict(Counter)

    def friendly_part(frames, name):
        if name != "simulated statistics":
            return
        part, found = "the friendlies' own code", None
        for i, frame in enumerate(frames):
            for label, marks in FRIENDLY_PARTS:
                if any(mark in frame for mark in marks):
                    part, found = label, i
                    break
            if found is not None:
                break
        parts[part] += 1
        part_under[part][function_of(frames[found - 1]) if found else function_of(frames[0])] += 1

    total, counts, under = split_by_call(sys.stdin, CALLS,
                                         lambda frames: holds(frames, EVENING) and not holds(frames, OTHER_PHASES),
                                         ("the other calls", EVENING), friendly_part)
    evening = sum(counts.values())
    print(f"samples {total}, the evening {evening} ({100 * evening / total if total else 0:.1f} %)")
    for name, n in counts.most_common():
        print(f"{n:7d} {100 * n / evening:5.1f} %  {name}")
        for callee, m in under[name].most_common(8):
            print(f"        {m:7d}  {callee}")
    friendlies = counts["simulated statistics"]
    if friendlies:
        print(f"the simulated friendlies by part ({friendlies} samples)")
        for part, n in parts.most_common():
            print(f"{n:7d} {100 * n / friendlies:5.1f} %  {part}")
            for callee, m in part_under[part].most_common(6):
                print(f"        {m:7d}  {callee}")


if __name__ == "__main__":
    main()

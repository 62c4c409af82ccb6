// The rules a running market keeps, for the unattended run's checker: one line for each broken one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TRANSFER_MANAGER;

// The counts equal the used slots; counter-proposals and their offers point at each other; the groups are
// shared by their members; each person's offer and part-exchange counts agree with the offers; every offer
// due within the ring stands in the list of its day and part of the day; both pair arrays hold the same pairs.
void check_transfer_market(const TRANSFER_MANAGER& market, std::vector<std::string>& found);

// No club holds more than 50 squad players with its affiliated club, nor more than 5 coaches, 3 physios, 7 scouts
// or one assistant manager (counted by the people's club jobs).
void check_squad_limits(std::vector<std::string>& found);

// A permit holder's `played` plus `missed` as one check saw it.
struct PERMIT_COUNT {
    std::int32_t person;
    std::int32_t club;
    int count;
};

// The permit holders' match counts between two checks: a holder still at the club he was at adds no more to
// `played` plus `missed` than the matches his club played that count for permits (`counted_matches`, by club
// id) and the ones it may have played unrecorded (`unrecorded_matches`), and when holders' clubs played such
// recorded matches some holder's count grew. `seen` holds what the last check saw and takes what this one sees.
// `unavailable_seen`: the market's count of unavailable holders at the last check (a holder who could not play
// is no sign of a count that failed to grow).
void check_work_permit_counts(const TRANSFER_MANAGER& market, const std::vector<int>& counted_matches,
                              const std::vector<int>& unrecorded_matches, std::vector<PERMIT_COUNT>& seen,
                              std::uint64_t& unavailable_seen, std::vector<std::string>& found);

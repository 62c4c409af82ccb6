// The press store's rules for the unattended run's checker.
#pragma once

#include <string>
#include <vector>

class MEDIA;
struct DATE;

// The store is sorted with no key twice; every story of a club no human manages carries its answer; none is
// older than the daily ageing allows (a day's grace for the part of the day the check runs in); the
// confidence values of every club whose confidence the press has moved lie within their bounds (1..10,000
// for the players', 0..10,000 for the board's and the supporters', which the boards' weekly evaluation may
// leave at 0; the press itself keeps all three within 1..10,000). Each broken rule appends a line.
void check_press_store(const MEDIA& media, const DATE& today, std::vector<std::string>& found);

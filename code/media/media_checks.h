// The press store's rules for the unattended run's checker.
#pragma once

#include <string>
#include <vector>

class MEDIA;
struct DATE;

// The store is sorted with no key twice; every story of a club no human manages carries its answer; none is
// older than the daily ageing allows (a day's grace for the part of the day the check runs in); the
// confidence values of every club whose confidence the press has moved lie within 1..10,000. Each broken
// rule appends a line.
void check_press_store(const MEDIA& media, const DATE& today, std::vector<std::string>& found);

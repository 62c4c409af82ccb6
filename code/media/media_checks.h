// The press store's rules for the unattended run's checker.
#pragma once

#include <cstdint>
#include <set>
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

// Whether news of the type is a press story (the press's own items, answered or only read).
bool is_press_news_type(std::int32_t type);

// Every press item in a human manager's news that is not yet in `read` is read, headline and body, by every
// human manager in turn and then added to `read`: an empty headline or body, or a slot left unfilled (a
// "<%" placeholder or a grammar tag's "{"), appends a line. The error reports a reading raises are the
// checker's own rule.
void check_press_texts(std::set<std::int32_t>& read, std::vector<std::string>& found);

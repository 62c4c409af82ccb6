// The team selection check's review of a team sheet, apart from its page so that it can be read as data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CLUB;
struct FIXTURE;
struct DATE;

struct TEAM_CHECK_NAME {
    std::string name;
    std::int32_t person = -1;
};
struct TEAM_CHECK_RESULT {
    int row = 10;             // the deciding row 1..10 of the check's order (10: nothing blocks)
    std::string subtitle;
    std::string message;
    std::vector<TEAM_CHECK_NAME> names;  // the message's hot words
    std::uint8_t captain = 0xFF;         // the captain that "Yes" would store (0xFF none needed)
};

// Reviews the club's sheet (second_team: the reserve side's) for the fixture on the date.
TEAM_CHECK_RESULT review_team_sheet(const CLUB& club, const FIXTURE& fixture, int second_team, const DATE& today);
// A list's names joined: "a", "a and b", "a, b, and c".
std::string join_check_names(const std::vector<TEAM_CHECK_NAME>& names);

// The season ends of an unattended run, as its summary tells them: when a division starts a new season, the
// season just ended is written out with its final table (each club's points), its champion (the table's
// first), the clubs that left it for another division, and the money of its nation's clubs. It only reads
// the game. Each edition of a continental or international competition is written out when it closes, with
// its winner and runner-up.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SEASON_END_WATCH {
public:
    // Looks over the divisions after a day: a line for each whose season changed over since the last look.
    std::vector<std::string> note_day();

private:
    struct SEASON {
        std::int16_t year = 0;
        std::string date;                 // the last day it was seen in its old season
        std::vector<std::int32_t> teams;  // in table order
        std::vector<int> points;
        std::int64_t nation_money = 0;
    };
    std::map<std::int32_t, SEASON> seen_;
    // The season year of each continental or international competition whose closing was written out.
    std::map<std::int32_t, std::int16_t> editions_;
    // The season year each national sides' competition was last seen in, to tell when its next cycle starts.
    std::map<std::int32_t, std::int16_t> cycles_;
    void note_editions(const std::string& date, std::vector<std::string>& lines);
    // The item id of the newest "nations qualified" item written out, so that each is written once.
    std::int32_t qualified_item_seen_ = 0;
    void note_qualified_news(const std::string& date, std::vector<std::string>& lines);
};

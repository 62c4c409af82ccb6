// Player disputes: complaints to the committee that hears players against their clubs. One byte per person
// (1 a complaint pending), the list of hearings, the hearings held in the daily pass, the news (3049) and the
// saved member dispute.dat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "code/database/records/record_basics.h"
#include "code/services/dressing_room.h"

class ZIP_ARCHIVE;
class COMP_TEXT;
struct NEWS_ITEM;
struct STAFF;
struct CLUB;

// Saves older than this (by magnitude) hold no dispute.dat.
inline constexpr std::int32_t dispute_version = 254022;
inline constexpr int dispute_mistreated = 3;
inline constexpr int dispute_verbal_attack = 4;

#pragma pack(push, 1)
struct DISPUTE_HEARING {
    std::int32_t person;
    std::int32_t club;  // the club complained about
    RECORD_DATE date;
    std::int8_t club_case;  // 0 upheld at the hearing, otherwise dismissed
};
static_assert(sizeof(DISPUTE_HEARING) == 17 && offsetof(DISPUTE_HEARING, club_case) == 16);
#pragma pack(pop)

class DISPUTE {
public:
    void new_game();
    void reset();

    void start_dispute(const STAFF* player, const CLUB* club, int reason, int club_case);
    int get_dispute(const STAFF* player, bool quick);
    std::int32_t get_dispute_club(const STAFF* player) const;
    void clear_dispute(const STAFF* player);
    void daily_update();
    void send_dispute_news(const STAFF* player, const CLUB* club, int verdict, int reason, int flag);
    static int get_dispute_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

    std::vector<std::uint8_t> write_dispute_dat() const;
    bool read_dispute_dat(const std::vector<std::uint8_t>& bytes);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    // 1 loaded; 0 an older save or no member (the module starts fresh); -1 damaged (reported).
    int load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version);

    const std::vector<DISPUTE_HEARING>& hearings() const { return hearings_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::vector<DISPUTE_HEARING> hearings_;
};

DISPUTE& get_dispute();

// The disputes as the daily player update and the managers ask about them.
class DISPUTE_PROVIDER final : public DISPUTE_SERVICES {
public:
    std::int32_t get_dispute(const STAFF& player) const override;
    void clear_dispute(const STAFF& player, bool announce) const override;
};

// The transfer regulations of one nation (or of the continent): its windows, its squad quotas, and the 13
// operations the market asks of them. One object per nation that the game models in depth, built and owned
// by the transfer manager; each nation's class (one file each) overrides what its rules change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/date.h"
#include "code/transfer/transfer_records.h"

class COMP_TEXT;
class TRANSFER_OFFER;
struct CLUB;
struct CONTINENT;
struct NATION;
struct NEWS_ITEM;
struct STAFF;

// A window: its opening date, then its closing date.
struct TRANSFER_WINDOW {
    TRANSFER_WINDOW_DATE start;
    TRANSFER_WINDOW_DATE end;

    // The date of one end in a year (with its weekday rule).
    static DATE get_date(const TRANSFER_WINDOW_DATE& entry, int year);
};
static_assert(sizeof(TRANSFER_WINDOW) == 12);

// Squad registration limits for a match: bytes 0-2 foreign players, 3-5 non-EU players, 22 the age of the
// age rule and 23 the most players over it; 255 is no limit.
struct REGISTRATION_LIMITS {
    std::uint8_t bytes[42];
    void clear();
};
static_assert(sizeof(REGISTRATION_LIMITS) == 42);

// A match as the registration rules see it.
struct RULES_MATCH {
    std::int32_t comp_id = -1;
    const CLUB* clubs[2] = {nullptr, nullptr};
    std::int16_t round = 0;
    std::int8_t stage = -1;
    int substitutes = 0;
};

// Rules kinds.
inline constexpr std::uint8_t rules_nation = 1;
inline constexpr std::uint8_t rules_continent = 2;
inline constexpr std::uint8_t rules_none = 4;

class TRANSFER_RULES {
public:
    // With a nation id >= 0: that nation's rules; else with a continent id >= 0: the continent's; else neither.
    TRANSFER_RULES(std::uint8_t index, std::int32_t nation_id, std::int32_t continent_id);
    virtual ~TRANSFER_RULES() = default;
    TRANSFER_RULES(const TRANSFER_RULES&) = delete;
    TRANSFER_RULES& operator=(const TRANSFER_RULES&) = delete;

    // Slot 0: the new day.
    virtual void daily_update(const DATE&) {}
    // Slot 1: a completed permanent transfer; slot 2: a completed loan.
    virtual void transfer_completed(const TRANSFER_OFFER&) {}
    virtual void loan_completed(const TRANSFER_OFFER&) {}
    // Slot 3: may the club (either side of the offer) take part in the deal on the date; 1 allowed.
    virtual int can_buy(const TRANSFER_OFFER& offer, const CLUB& club, const DATE& date, std::int16_t* code);
    // Slot 4: may the club sign the person (from the other club; null for a free agent) on the date.
    virtual int can_sign(const CLUB& club, const STAFF* person, const CLUB* other, const DATE& date, std::int16_t* code);
    // Slot 5.
    virtual int allow() { return 1; }
    // Slot 6: 0 when the person may play in the match, else the eligibility code.
    virtual std::uint8_t check_eligibility(const STAFF& person, const RULES_MATCH& match);
    // Slot 7: the registration limits of a match's competition (all 255 here); no match: none.
    virtual void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits);
    // Slot 8: may the club take the person on loan; a refusal may write its message. Here: allowed, or with a
    // loan deadline text only while a window is open.
    virtual int can_loan(const CLUB& club, const STAFF& person, std::string* message, std::int16_t* code);
    // Slot 9: may the club recall (or send back) the person on the date (today when null).
    virtual int can_recall(const CLUB&, const STAFF&, std::string* /*message*/, const DATE* /*date*/, int /*flag*/) { return 1; }
    // Slot 10: the next month a move may be arranged and the month the club's season ends, with their years.
    virtual void get_next_window_start(const CLUB& club, const STAFF* person, int* month, int* year, int* end_month, int* end_year);
    // Slot 11: news 4018 of a window date (kind 0 passed, 1 today, 2 next week, 3 window opens) in a year.
    virtual void post_deadline_news(const TRANSFER_WINDOW_DATE& entry, int kind, int year);
    // Slot 12: the headline (full 0) or body of news 4018; 1 when written.
    virtual int get_deadline_news_text(const NEWS_ITEM& item, int full, COMP_TEXT& text);

    // Whether the date lies in the window (both ends inclusive; a window over the new year is tested against
    // the ends placed in the date's year).
    static int is_window_open(const DATE& date, const TRANSFER_WINDOW& window);
    // 1 and the first window holding the date (null with no windows at all); else 0.
    int find_open_window(const DATE& date, const TRANSFER_WINDOW** window = nullptr) const;
    // Which window (0..) holds the date; -1 none (or no windows).
    int open_window_number(const DATE& date) const;
    // Days from today to the closing date of the window open today; 365 when none is open or none exist.
    std::int16_t days_to_next_deadline() const;

    const std::vector<TRANSFER_WINDOW>& windows() const { return windows_; }
    std::uint8_t window_count() const { return static_cast<std::uint8_t>(windows_.size()); }
    std::uint8_t index() const { return index_; }
    const NATION* nation() const { return nation_; }
    const CONTINENT* continent() const { return continent_; }
    std::uint8_t kind() const { return kind_; }
    std::uint8_t foreign_player_limit() const { return foreign_player_limit_; }
    std::uint8_t non_eu_player_limit() const { return non_eu_player_limit_; }
    std::int32_t trialists_may_play() const { return trialists_may_play_; }

protected:
    // How slot 10 finds the next month a move may be arranged: the month after today's; the season's end; today's
    // month plus three; that but not before the season's end.
    enum class NEXT_WINDOW : std::uint8_t { next_month, season_end, three_months, three_months_at_least_season_end };

    // The nation's windows as the window table gives them.
    void load_windows();
    // The base operations, for the overrides that end in them.
    int base_can_buy(const TRANSFER_OFFER& offer, const CLUB& club, const DATE& date, std::int16_t* code);
    int base_can_sign(const CLUB& club, const STAFF* person, const CLUB* other, const DATE& date, std::int16_t* code);
    std::uint8_t base_check_eligibility(const STAFF& person, const RULES_MATCH& match);
    // A purchase decided as a signing: for the buyer and for a seller receiving part-exchange players.
    int can_buy_through_signing(const TRANSFER_OFFER& offer, const CLUB& club, const DATE& date, std::int16_t* code);
    // Whether the club belongs to these rules' nation.
    bool governs(const CLUB& club) const;
    // The body text of a deadline news kind with the nation's adjective in a form; the base texts.
    int write_deadline_body(const NEWS_ITEM& item, COMP_TEXT& text, const char* format, int form) const;
    // The format of the base body of a kind; null for none.
    static const char* base_deadline_format(int kind);

    std::vector<TRANSFER_WINDOW> windows_;
    std::uint8_t index_;
    const NATION* nation_ = nullptr;
    const CONTINENT* continent_ = nullptr;
    std::uint8_t kind_ = rules_none;
    std::uint8_t foreign_player_limit_ = 50;
    std::uint8_t non_eu_player_limit_ = 30;
    std::int32_t trialists_may_play_ = 0;
    NEXT_WINDOW next_window_ = NEXT_WINDOW::next_month;
    // Loans only while a window is open, refused with this text (null: loans at any time).
    const char* loan_deadline_format_ = nullptr;
    // Windows from this number on open without news.
    int quiet_openings_from_ = 255;
};

// Rules object indices of the table of nations.
enum RULES_INDEX : std::uint8_t {
    euro_rules, argentina_rules, australia_rules, belgium_rules, brazil_rules, croatia_rules, denmark_rules,
    england_rules, finland_rules, france_rules, germany_rules, greece_rules, holland_rules, ireland_rules,
    italy_rules, japan_rules, northern_ireland_rules, norway_rules, poland_rules, portugal_rules, russia_rules,
    scotland_rules, spain_rules, sweden_rules, turkey_rules, usa_rules, wales_rules, korea_rules,
    rules_object_count
};

// The 28 rules objects in index order; a slot stays null when its nation (or the continent) is missing.
std::vector<std::unique_ptr<TRANSFER_RULES>> make_transfer_rules();

// News 4018's text, by the rules object named in its field 0.
int get_transfer_deadline_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

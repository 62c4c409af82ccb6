// What the competition pages read of the competition objects and the fixture calendar, as plain copies.
// The shell installs one object of this class as the running game's COMP_SCREEN_SERVICES.
#pragma once

#include "code/services/comp_screens.h"

// Declares the answers the competition pages ask for, as const overrides that take plain integer
// ids and dates. Results come back as values, through reference parameters or in char buffers the
// caller supplies, so a page holds no pointer into a competition through them. The class declares
// no data members, so a caller that needs an answer twice either keeps it or asks again.
class COMP_SCREEN_ANSWERS : public COMP_SCREEN_SERVICES {
public:
    // The facts travel through the reference and the bool tells whether there was an answer, so
    // callers test the bool before reading the facts.
    bool get_comp_facts(std::int32_t comp, COMP_VIEW_FACTS& facts) const override;
    bool get_stage_facts(std::int32_t comp, int stage, COMP_STAGE_FACTS& facts) const override;
    // Sorted in a copy of the table: the live table keeps its order and its overall sort view.
    std::vector<COMP_TABLE_LINE> get_table_lines(std::int32_t comp, int stage, int table_type) const override;
    std::vector<COMP_FIXTURE_LINE> find_match_day(std::int32_t comp, const DATE& from, bool forward,
                                                  bool played) const override;
    std::vector<COMP_FIXTURE_LINE> get_stage_fixtures(std::int32_t comp, int stage) const override;
    int team_place(std::int32_t comp, int stage, std::int32_t team) const override;
    std::vector<COMP_SCHEDULE_LINE> get_schedule(std::int32_t comp) const override;
    bool round_reached(std::int32_t comp, int stage, int round) const override;
    int family_first_stage(std::int32_t comp, int stage) const override;
    // The buffer is a bare pointer and carries no size, so the caller must pass its real length
    // along with it.
    void stage_round_name(int stage_code, int round_code, char* text, int length) const override;
    void round_name(int code, char* text, int length) const override;
    int round_group_code(int code) const override;
    bool get_club_season(std::int32_t club, int year, CLUB_SEASON_SPAN& span) const override;
    int club_first_fixture_year(std::int32_t club) const override;
    int club_last_fixture_year(std::int32_t club) const override;
    std::vector<COMP_FIXTURE_LINE> get_club_fixtures(std::int32_t club, const DATE& from, const DATE& end,
                                                     bool first_team) const override;
    bool find_last_meeting(std::int32_t club, std::int32_t opponent, bool first_team, COMP_FIXTURE_LINE& meeting) const override;
    std::vector<CLUB_ARRANGED_DAY> get_arranged_days(std::int32_t club, const DATE& from, const DATE& end) const override;
    bool get_cup_round(std::int32_t comp, int stage, int round, COMP_CUP_ROUND& round_out) const override;
    // Being const protects only this object's own members; it makes no promise about the
    // competition objects reached by id.
    int reveal_draw_step(std::int32_t comp, int stage, int round) const override;
    std::vector<std::int32_t> key_nation_comps(std::int32_t comp) const override;
    std::vector<COMP_STAT_LINE> top_team_lines(std::int32_t comp, int type, int most) const override;
    std::vector<COMP_STAT_LINE> top_player_lines(std::int32_t comp, int type, int most, int mask) const override;
    std::vector<COMP_ENTRANT_LINE> entrant_lines(std::int32_t comp) const override;
    std::vector<COMP_WINNERS_LINE> past_winners(std::int32_t comp) const override;
    bool comp_record_applies(std::int32_t comp, int kind) const override;
    void comp_record_caption(int kind, char* text, int length) const override;
    void comp_records_scope_name(int scope, char* text, int length) const override;
    bool comp_records_text(std::int32_t comp, int scope, int kind, COMP_TEXT& text) const override;
    // The history is handed over with its ownership: it lives as long as the caller keeps the
    // pointer, and is freed when that goes.
    std::unique_ptr<COMP_RECORD_HISTORY> load_comp_record_history(std::int32_t comp) const override;
    std::vector<COMP_HONOUR_LINE> club_honours(std::int32_t club, std::int32_t second) const override;
    std::vector<int> points_average_stages(std::int32_t comp) const override;
    // Three results come back beside the bool: the lines, the newest year and the number of
    // seasons, each in a variable the caller provides.
    bool points_average_lines(std::int32_t comp, int stage, std::vector<COMP_AVERAGE_LINE>& lines, int& newest_year,
                              int& seasons) const override;
    void team_stat_caption(int type, char* text, int length) const override;
    void player_stat_caption(int type, char* text, int length) const override;
};

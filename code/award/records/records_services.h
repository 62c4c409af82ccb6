// The records and history as the other subsystems reach them through code/services/: the staff records'
// events, the club histories, the league honours of the competitions, the day road's daily call and the hall
// of fame of the start menu. Each answers from the running object (get_staff_records, get_club_history,
// get_hall_of_fame) and does nothing while that object does not exist.
#pragma once

#include "code/services/awards.h"
#include "code/services/club_history_queries.h"
#include "code/services/club_records.h"
#include "code/services/hall_of_fame.h"
#include "code/services/records_history.h"

class STAFF_RECORD_ANSWERS : public STAFF_RECORD_SERVICES {
public:
    void add_cup_winners(const CLUB&, const FIXTURE*, const MATCH_STATS_BLOCK*) const override;
    void add_cup_runners_up(const CLUB&, const FIXTURE*, const MATCH_STATS_BLOCK*) const override;
    void add_cup_third_place(const CLUB&, const FIXTURE*, const MATCH_STATS_BLOCK*) const override;
    void add_qualification(const CLUB&, std::int32_t comp_id, std::int16_t stage_code, std::int16_t next_round_code,
                           std::uint8_t progress) const override;
    void add_knocked_out(const CLUB&, std::int32_t comp_id, std::int16_t stage_code, std::int16_t round_code,
                         std::uint8_t progress) const override;
    void add_failed_to_qualify(const CLUB&, std::int32_t comp_id, std::int16_t stage_code, std::uint8_t progress) const override;
    void add_job_change(const STAFF& manager, const CLUB& club, int change) const override;
    void add_transfer(const STAFF& person, const CLUB* seller, const CLUB* buyer, std::int32_t fee, int job) const override;
    void add_loan(const STAFF& person, const CLUB* lending, const CLUB* receiving) const override;
    void add_first_cap(const STAFF& person, const CLUB& opponent) const override;
    void begin_entry_stretch() const override;
    void end_entry_stretch() const override;
    bool was_dismissed_by_club(const STAFF& manager, const CLUB& club, int days, bool sacked_only) const override;
    void clear_staff_history(const STAFF&) const override;
    void reset_manager_career(const STAFF&) const override;
    void reset_career_slot(const NON_PLAYER&) const override;
    bool get_career_figures(const STAFF& manager, CAREER_FIGURES& out) const override;
};

class CLUB_HISTORY_ANSWERS : public CLUB_HISTORY_SERVICES {
public:
    void add_season_history(std::int32_t comp_id) const override;
};

// The league honours, final positions and season histories of the club records' interface, with the club
// records' league positions, players' career totals and transfer fees.
class LEAGUE_RECORD_ANSWERS : public CLUB_RECORD_CALLS {
public:
    void offer_player_club_totals(const STAFF& person, const CLUB& club, int appearances, int goals) const override;
    void update_league_records(COMP& league, int season_end) const override;
    bool is_record_fee(const CLUB& buyer, std::int32_t fee, int strict) const override;
    void add_transfer_fee(const STAFF& player, const CLUB& buyer, std::int32_t fee, int part_exchange) const override;
    void add_transfer_totals(std::int32_t fee, const CLUB* paying, const CLUB* receiving) const override;
    void add_league_champions(const CLUB& club, const CLUB_COMP* league) const override;
    void add_promotion(const CLUB& club, const CLUB_COMP* league, int percent) const override;
    void add_relegation(const CLUB& club, const CLUB_COMP* league) const override;
    void record_final_league_positions(COMP& league) const override;
    void add_season_history(COMP& league) const override;
    void add_qualification(const CLUB& club, const CLUB_COMP* comp, int caption_code, int round_code, int value) const override;
    void add_knocked_out(const CLUB& club, const CLUB_COMP* comp, int caption_code, int round_code) const override;
};

// The staff records', the club records' and the award manager's calls of the day road.
class RECORD_DAY_ANSWERS : public AWARD_DAY_CALLS {
public:
    void issue_record_news() const override;
    void award_daily_update(const DATE& today) const override;
    void staff_records_daily_update(const DATE& today) const override;
    std::int32_t first_award(std::int32_t nation) const override;
    std::int32_t award_of_comp(std::int32_t comp) const override;
    bool vote_offered(const STAFF& manager, const STAFF& person) const override;
    bool cast_vote(const STAFF& manager, const STAFF& person) const override;
    int award_nomination_count(std::int32_t set_index, std::int32_t award_index) const override;
};

// The club records' names, texts and table for the club screens.
class CLUB_RECORD_TEXT_ANSWERS : public CLUB_RECORD_TEXT_SERVICES {
public:
    int get_scope_name(int scope, char* out, int length) const override;
    int get_record_name(int kind, char* out, int length) const override;
    int get_club_record_text(const CLUB& club, int scope, int kind, COMP_TEXT& text) const override;
    int get_record_table_texts(const CLUB& club, int kind, int most, std::int16_t* seasons, COMP_TEXT* texts) const override;
};

// The club history screen's lists: the club histories' seasons and cup runs, the staff records' landmarks.
class CLUB_HISTORY_QUERY_ANSWERS : public CLUB_HISTORY_QUERIES {
public:
    std::vector<CLUB_LEAGUE_SEASON_LINE> league_seasons(const CLUB& club) const override;
    std::vector<CLUB_CUP_RUN_LINE> cup_runs(const CLUB& club) const override;
    int landmarks(const CLUB& club, int skip, int most, std::vector<CLUB_LANDMARK_LINE>& out) const override;
    bool record_applies(int kind, const CLUB& club, int scope) const override;
};

class HALL_OF_FAME_ANSWERS : public HALL_OF_FAME_SERVICES {
public:
    int table_caption(int code, char* out, int length, int short_form) const override;
    int table_in_menu_order(int place) const override;
    int get_entry(int code, int rank, HALL_OF_FAME_ROW& out) const override;
    int export_text(const char* path) const override;
    int merge_file(const char* path) const override;
    int check_file(const char* path) const override;
    int save_to_disk() const override;
};

// The qualifying competitions of national sides played in groups: the European Championship qualifying and the
// European section of the World Cup qualifying. On the draw day the continent's sides that are not exempt (hosts
// of the coming finals, for the World Cup also its holders) are drawn into groups of five and six by reputation
// passes; the groups play home and away. The group winners qualify; the runners-up are ranked on their results
// against the top four of their group; the best go through at once, the next play a two-legged play-off whose
// winners go through, and the World Cup section draws one of them for the intercontinental play-off. Every nation
// is entered into its finals at the moment its qualification is certain.
//
// The cup's own group is group 1; stages 0 .. G-2 are groups 2 .. G, stage G-1 (the runners-up table's place,
// a group of size 0: the runners-up are ranked when asked) stays empty and stage G is the play-off round. A cycle waits without sides until its draw day; a cycle whose
// first match day has passed unplayed closes at once and waits for its finals to restart it (the yearly
// roll-over never does).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/comp/eurocomp/continental_group_cup.h"
#include "code/comp/fix_man.h"

class COMP;
struct CLUB;
struct CLUB_COMP;

namespace intercomp {

// The shape of a cycle for a number of exempt nations.
struct QUALIFIER_FORMAT {
    std::int8_t groups = 9;                   // G, group 1 included
    std::array<std::int8_t, 10> sizes = {};   // by group number - 1
    std::int8_t entered = 50;                 // the nations entered (the draw places the strongest that fit)
    std::int8_t direct = 0;                   // best runners-up qualifying at once
    std::int8_t playoff = 6;                  // play-off teams
    bool intercontinental = false;            // one more runner-up is drawn for the intercontinental play-off

    int places() const;
};

// One band of the seeding table: entrants up to this index (0 the best-reputed) take this position.
struct SEEDING_BAND {
    std::uint8_t last_index;
    std::uint8_t position;
};

// A runner-up's record against the top four of its group.
struct RUNNER_UP {
    std::int32_t team = -1;
    int group = 0;
    TABLE_TOTALS totals{};
    std::int16_t away_goals = 0;
};

// The largest result list a state file may give.
inline constexpr std::int32_t qualifier_result_limit = 2048;

// What a qualifying competition says as values.
struct QUALIFIER_TERMS {
    std::uint8_t playoff_weight = 0;
    // Whether a play-off winner's qualification is queued for the national squads' news (else the framework's).
    bool playoff_news_queued = false;
    // The first outcome position that no longer means qualified; the play-off stage's places 1 and 2.
    std::uint8_t qualified_below = 0;
    std::uint8_t playoff_winner_place = 0;
    // The last day of the runners-up window after group 1's last match day.
    int window_extra_days = 0;
    // The day and month (0-11) of the draw, moved to the nearest Saturday.
    std::int8_t draw_day = 1;
    std::int8_t draw_month = 0;
    bool european = false;
    // The headline of a play-off winner ("... qualify for ...", with the finals' short name).
    const char* playoff_winner_headline = nullptr;
    // The finals' competition id, and what enters a qualified side into the finals' object.
    const std::int32_t* finals = nullptr;
    bool (*push)(COMP* finals, const CLUB& side) = nullptr;
};

class QUALIFIER_GROUPS : public eurocomp::CONTINENTAL_GROUP_CUP {
public:
    std::int8_t host_count = 1;
    std::int32_t playoffs_marked = 0;
    std::vector<FIXTURE> result_list;  // every played group fixture of the cycle

    int defer_new_season() override { return 1; }
    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats) override;
    void start_new_season() override;
    int group_size_of(int group) const override;
    std::vector<CUP_ROUND> knockout_rows() override;
    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>& seeds) override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best, std::uint8_t worst) override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    void rank_teams() override;
    void record_winners() override;
    std::int16_t get_qualifier_score(const CLUB* team) override;
    const CLUB_COMP* get_qualification_target() override;
    int has_host_nation() override { return 0; }

    // -1 expected to qualify and failed, 1 hoped to and did, else 0.
    std::int8_t get_qualifier_band(const CLUB* team) override;
    // The format of the cycle drawn (or to be drawn).
    const QUALIFIER_FORMAT& format() const { return shape; }
    // The runners-up of the groups ranked on their results against their group's top four inside the window.
    std::vector<RUNNER_UP> rank_runners_up();
    // The groups' draw from sides sorted by reputation (best first): the pool in group order.
    std::vector<std::int32_t> draw_pool(const std::vector<std::int32_t>& sides) const;
    // Sets the format for a number of exempt nations (and the group cup's sizes from it).
    void set_format(int exempt);

protected:
    // What a member says.
    virtual QUALIFIER_FORMAT format_for(int exempt) const = 0;
    virtual std::span<const SEEDING_BAND> seeding_bands() const = 0;
    // The exempt nations' count for the cycle and the sides that may enter (not exempt), in database order.
    virtual int exempt_sides(std::vector<std::int32_t>& candidates) = 0;
    std::int32_t finals_id() const { return terms.finals ? *terms.finals : -1; }
    // Enters a qualified side into the finals.
    void push_to_finals(const CLUB& side);

    DATE entry_date() const override;
    std::vector<std::int32_t> select_entrants() override;
    explicit QUALIFIER_GROUPS(const QUALIFIER_TERMS& terms);
    // The constructor's last step: the default format, the first season year, then the group cup's open.
    void open_qualifier(std::int16_t season, CLUB_COMP* competition);
    // The extra block of the member's own layout, read before the group cup's pool block.
    void append_results(std::vector<std::uint8_t>& out) const;
    bool read_results(std::span<const std::uint8_t>& rest);
    int refuse(std::span<const std::uint8_t>& rest, const char* what);

    const QUALIFIER_TERMS terms;

private:
    void qualify(CLUB& side, std::uint8_t weight);
    void mark_playoff_winners();
    QUALIFIER_FORMAT shape;
};

// The season years: the European Championship qualifying starts in the year two before its finals, from the
// creation year - 1 on; the World Cup's European section likewise from the creation year (one less when it is
// the year after a season year).
std::int16_t euro_qualifier_year(int creation_year);
std::int16_t wc_europe_year(int creation_year);

// The European section's runner-up drawn for the intercontinental play-off; -1 while there is none.
std::int32_t get_intercontinental_team(COMP* section);

}  // namespace intercomp

std::unique_ptr<COMP> construct_euro_champ_qual(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_wc_europe_league(std::int16_t year, CLUB_COMP* record);

// Competitions for the base-operation tests: a league stage that holds table rows and a cup stage that
// holds entrants, a current round, round codes and the entrants of each round's ties, both with a schedule
// given by the test and a completion set by the test.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "code/comp/comp_schedule.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/league_table_row.h"
#include "tests/support/test_comp.h"

namespace comp_test {

class STAGE_COMP : public test_support::TEST_COMP {
public:
    explicit STAGE_COMP(std::int32_t comp_id, std::uint8_t comp_kind, std::int16_t code = 0)
        : TEST_COMP(comp_id)
    {
        kind = comp_kind;
        round_code = code;
    }

    std::span<const CUP_ENTRANT> cup_entrants() const override { return entrants; }
    std::span<const LEAGUE_TABLE_ROW> table_rows() const override { return rows; }
    int current_cup_round() const override { return kind == comp_kind_cup ? current_round : -1; }
    std::int16_t cup_round_code(int round) const override
    {
        return round >= 0 && round < static_cast<int>(round_codes.size()) ? round_codes[static_cast<std::size_t>(round)] : 0;
    }
    bool cup_round_has_entrant(int round, int entrant) const override
    {
        for (const auto& [r, e] : ties)
            if (r == round && e == entrant) return true;
        return false;
    }
    // The schedules by stage index (-1 the competition itself).
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override
    {
        for (const auto& [index, given] : schedules)
            if (index == stage) {
                schedule = given;
                return true;
            }
        return false;
    }

    void add_row(std::int32_t team, std::uint8_t fate = fate_open, std::uint8_t best = 1, std::uint8_t worst = 1)
    {
        LEAGUE_TABLE_ROW row{};
        row.team = team;
        row.fate = fate;
        row.best_position = best;
        row.worst_position = worst;
        rows.push_back(row);
        team_count = static_cast<std::int16_t>(rows.size());
    }
    void add_entrant(std::int32_t team, std::int8_t place = 0)
    {
        entrants.push_back(CUP_ENTRANT{team, 0, place});
        team_count = static_cast<std::int16_t>(entrants.size());
    }
    // Makes the competition a stage of `parent` at the next index.
    static STAGE_COMP* add_stage(COMP& parent, std::uint8_t comp_kind, std::int16_t code)
    {
        auto stage = std::make_unique<STAGE_COMP>(parent.id(), comp_kind, code);
        STAGE_COMP* raw = stage.get();
        raw->stage_index = static_cast<std::int8_t>(parent.stages.size());
        parent.stages.push_back(std::move(stage));
        parent.last_stage = static_cast<std::int32_t>(parent.stages.size()) - 1;
        parent.stage_count = static_cast<std::int32_t>(parent.stages.size());
        return raw;
    }

    std::vector<LEAGUE_TABLE_ROW> rows;
    std::vector<CUP_ENTRANT> entrants;
    int current_round = 0;
    std::vector<std::int16_t> round_codes;
    std::vector<std::pair<int, int>> ties;  // (round, entrant) of every tie side
    std::vector<std::pair<int, COMP_SCHEDULE>> schedules;
};

}  // namespace comp_test

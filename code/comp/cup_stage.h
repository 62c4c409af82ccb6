// A knock-out stage of a competition that runs in stages: the knock-out rounds after a group stage, the final
// rounds after regional rounds, a play-off between two league stages. The parent creates it when the stage
// begins, hands it the qualified clubs and the stage's round table, keeps it in its `stages` and passes the
// day and the stage's played fixtures on to it; its state is a record inside the parent's state file.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/comp/cup.h"

class CUP_STAGE : public CUP {
public:
    // A running stage of the parent's record: the clubs (ids, in the order the entrants take) and a copy
    // of the round table. Seeds: the seed array when given, else the entrant's index with seed_by_index,
    // else 0. With own_tree the stage's own tree rules are used, else the cup's.
    CUP_STAGE(const COMP& parent, std::span<const std::int32_t> clubs, const CLUB_COMP* record,
              std::span<const CUP_ROUND> rounds, std::int16_t season, std::int8_t index, std::uint8_t stage_scope,
              std::int16_t stage_round_code, std::uint8_t stage_importance, int own_tree, int seed_by_index,
              std::int32_t stage_prize_fund, const std::int8_t* seeds);

    // An empty stage for the loaders: team_count entrants, round_count rows and one tie array per row of
    // the given size; the contents come from load_stage.
    static std::unique_ptr<CUP_STAGE> make_for_load(int teams, int rounds, std::span<const std::int16_t> tie_counts);

    int map_fixture_tree() override;

    // Whether the stage has the tables its record is written from.
    bool can_save() const;
    // Appends the stage record; a stage without its tables (reported) writes a complete empty record.
    void save_stage(std::vector<std::uint8_t>& out);
    // Reads the record into a stage made by make_for_load; 1, or 0 after a report when it is short or
    // damaged (the stage is then not to be used).
    int load_stage(std::span<const std::uint8_t>& rest);

private:
    CUP_STAGE() = default;
};

// The size of a stage record with R rows, N entrants and T ties in all.
constexpr std::size_t cup_stage_record_size(std::size_t rows, std::size_t entrants, std::size_t ties)
{
    return 28 + 4 + 104 * rows + 6 * entrants + 53 * ties;
}

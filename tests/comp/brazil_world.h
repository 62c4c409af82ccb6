// The Brazilian tests' world: the league world with 184 Brazilian clubs. Clubs 0-27 play in the first
// national division, 28-55 in the second, 56-111 in the third; 112-153 have no national division; every one
// of clubs 0-153 plays in one of the twelve state championships (dealt out in turn, each up to its count).
// Clubs 154-183 play in the states' second levels, each state with `second_level_clubs` of them in turn.
// Competition ids: 10-12 the national divisions, 13-24 the championships and 25-36 their second levels (in
// stem order), 37 the Brazilian cup and 38 the champions' cup.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "code/comp/leagues/brazil.h"
#include "code/comp/leagues/division_rows.h"
#include "tests/comp/league_world.h"
#include "tests/comp/scripted_days.h"

namespace league_test {

inline constexpr std::int32_t bra_first_comp = 10;
inline constexpr std::int32_t bra_second_comp = 11;
inline constexpr std::int32_t bra_third_comp = 12;
inline constexpr std::int32_t bra_state_comp = 13;   // + region index
inline constexpr std::int32_t bra_lower_comp = 25;   // + region index
inline constexpr std::int32_t bra_cup_comp = 37;
inline constexpr std::int32_t bra_champ_cup_comp = 38;
inline constexpr std::int32_t bra_club_count = 184;
// The championships' counts in stem order.
inline constexpr int state_counts[12] = {10, 15, 17, 14, 12, 10, 16, 12, 10, 12, 10, 16};

class BRAZIL_WORLD : public LEAGUE_WORLD {
protected:
    void SetUp() override
    {
        make_world(bra_club_count / 2);
        BRAZIL = ARGENTINA;
        BRAZILIAN_NATIONAL_FIRST_DIVISION = bra_first_comp;
        BRAZILIAN_NATIONAL_SECOND_DIVISION = bra_second_comp;
        BRAZILIAN_NATIONAL_THIRD_DIVISION = bra_third_comp;
        BRAZILIAN_CUP = bra_cup_comp;
        BRAZILIAN_CHAMPIONS_CUP = bra_champ_cup_comp;
        int r = 0;
        for (const BRA_REGION& region : brazilian_regions()) {
            *const_cast<std::int32_t*>(region.league) = bra_state_comp + r;
            *const_cast<std::int32_t*>(region.second_level) = bra_lower_comp + r;
            ++r;
        }
        std::array<int, 12> left{};
        std::copy(std::begin(state_counts), std::end(state_counts), left.begin());
        int next = 0;
        for (std::int32_t c = 0; c < bra_club_count; ++c) {
            CLUB& k = club(c);
            k.nation = BRAZIL;
            k.professional_status = 2;
            k.division = c < 28 ? bra_first_comp : c < 56 ? bra_second_comp : c < 112 ? bra_third_comp : no_link;
            k.last_division = k.division;
            if (c < 154) {
                while (left[static_cast<std::size_t>(next)] == 0) next = (next + 1) % 12;
                k.other_division = bra_state_comp + next;
                --left[static_cast<std::size_t>(next)];
                next = (next + 1) % 12;
            } else {
                k.other_division = bra_lower_comp + (c - 154) % 12;
            }
        }
        set_today(20, 0, 2002);  // 20 January
    }

    // Builds the fifteen leagues in the creator's order for the season and registers them.
    void build_leagues(std::int16_t season = 2002)
    {
        first = add<BRA_NAT_FIRST>("bra_nat_first", bra_first_comp, season);
        second = add<BRA_NATIONAL_LEAGUE>("bra_nat_second", bra_second_comp, season);
        third = add<BRA_NAT_THIRD>("bra_nat_third", bra_third_comp, season);
        states[0] = add_state("bra_reg_bahia", bra_state_comp + 0, season);
        states[1] = add_state("bra_reg_central", bra_state_comp + 1, season);
        states[2] = add_state("bra_reg_gaucho", bra_state_comp + 2, season);
        states[3] = add_state("bra_reg_goias", bra_state_comp + 3, season);
        states[4] = add_state("bra_reg_minas_gerais", bra_state_comp + 4, season);
        states[5] = add_state("bra_reg_north", bra_state_comp + 5, season);
        states[6] = add_state("bra_reg_northeast", bra_state_comp + 6, season);
        states[7] = add_state("bra_reg_parana", bra_state_comp + 7, season);
        states[8] = add_state("bra_reg_pern", bra_state_comp + 8, season);
        states[9] = add_state("bra_reg_rio", bra_state_comp + 9, season);
        states[10] = add_state("bra_reg_santa", bra_state_comp + 10, season);
        states[11] = add_state("bra_reg_sp", bra_state_comp + 11, season);
    }
    BRA_STATE_LEAGUE* add_state(const char* stem, std::int32_t comp_id, std::int16_t season)
    {
        auto league = make_division(stem, season, database_tables().comps.get(comp_id));
        auto* raw = static_cast<BRA_STATE_LEAGUE*>(league.get());
        set_comp_object(comp_id, raw);
        owned.push_back(std::move(league));
        return raw;
    }
    // The league of a national division's row.
    template <class T>
    T* add(const char* stem, std::int32_t comp_id, std::int16_t season)
    {
        auto league = make_division(stem, season, database_tables().comps.get(comp_id));
        T* raw = static_cast<T*>(league.get());
        set_comp_object(comp_id, raw);
        owned.push_back(std::move(league));
        return raw;
    }
    static std::vector<std::int32_t> all_comps()
    {
        std::vector<std::int32_t> ids = {bra_first_comp, bra_second_comp, bra_third_comp};
        for (int r = 0; r < 12; ++r) ids.push_back(bra_state_comp + r);
        return ids;
    }
    static int clubs_in(std::int32_t division)
    {
        int n = 0;
        for (std::int32_t c = 0; c < bra_club_count; ++c) n += club(c).division == division ? 1 : 0;
        return n;
    }
    static int clubs_linked_to(std::int32_t regional)
    {
        int n = 0;
        for (std::int32_t c = 0; c < bra_club_count; ++c) n += club(c).other_division == regional ? 1 : 0;
        return n;
    }

    void TearDown() override
    {
        reset_comp_objects();
        owned.clear();
        LEAGUE_WORLD::TearDown();
    }

    std::vector<std::unique_ptr<COMP>> owned;
    BRA_NAT_FIRST* first = nullptr;
    BRA_NATIONAL_LEAGUE* second = nullptr;
    BRA_NAT_THIRD* third = nullptr;
    BRA_STATE_LEAGUE* states[12] = {};
};

}  // namespace league_test

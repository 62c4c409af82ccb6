// One round-table check over every national cup class, as each is made for the seasons 1999 and 2001 in a
// world that has none of its nations' divisions (every list is topped up from the clubs there are): the teams
// of each round are the previous round's ties and its new entrants, the new entrants follow each other and add
// up to the cup's count, each draw comes before its match and the rows run in date order. (The FA cup's
// first-season shape, whose winners skip a round, is checked with the English cups.)
#include <string>

#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/eng_fa_cup.h"
#include "code/comp/cups/group_cup.h"
#include "code/services/continental_places.h"
#include "tests/comp/national_cup_world.h"
#include "tests/comp/row_cup.h"

namespace cup_test {
namespace {

using CONSTRUCT = std::unique_ptr<COMP> (*)(std::int16_t, CLUB_COMP*);

struct CLASS {
    const char* stem;
    CONSTRUCT construct;
};

// clang-format off
const CLASS classes[] = {
    {"eng_fa_cup", construct_row_cup<"eng_fa_cup">},       {"eng_cc_cup", construct_row_cup<"eng_cc_cup">},
    {"eng_fa_trophy", construct_row_cup<"eng_fa_trophy">}, {"eng_charity", construct_super_cup<"eng_charity">},
    {"eng_auto_cup", construct_row_cup<"eng_auto_cup">},   {"sco_fa_cup", construct_row_cup<"sco_fa_cup">},
    {"sco_lge_cup", construct_row_cup<"sco_lge_cup">},     {"sco_chal_cup", construct_row_cup<"sco_chal_cup">},
    {"wel_cup", construct_row_cup<"wel_cup">},             {"wel_lge_cup", construct_wel_lge_cup},
    {"wel_prm_cup", construct_wel_prm_cup},     {"ire_chal_cup", construct_row_cup<"ire_chal_cup">},
    {"ire_leinster_cup", construct_row_cup<"ire_leinster_cup">}, {"ire_munster_cup", construct_row_cup<"ire_munster_cup">},
    {"ire_pres_cup", construct_super_cup<"ire_pres_cup">},   {"ire_lge_cup", construct_ire_lge_cup},
    {"nir_cup", construct_row_cup<"nir_cup">},             {"nir_charity", construct_super_cup<"nir_charity">},
    {"nir_lge_cup", construct_nir_lge_cup},     {"bel_fa_cup", construct_row_cup<"bel_fa_cup">},
    {"bel_super", construct_super_cup<"bel_super">},         {"hol_cup", construct_hol_cup},
    {"hol_super", construct_super_cup<"hol_super">},         {"ita_cup", construct_ita_cup},
    {"ita_c_cup", construct_ita_c_cup},         {"ita_super", construct_super_cup<"ita_super">},
    {"ita_c1_super", construct_super_cup<"ita_c1_super">},   {"bra_cup", construct_row_cup<"bra_cup">},
    {"bra_champ_cup", construct_bra_champ_cup},
    {"kor_fa_cup", construct_row_cup<"kor_fa_cup">},
    {"kor_league_cup", construct_kor_league_cup},
    {"kor_super_cup", construct_super_cup<"kor_super_cup">},
    {"gre_cup", construct_gre_cup},
    {"gre_super", construct_super_cup<"gre_super">},
    {"fra_cup", construct_row_cup<"fra_cup">},
    {"fra_lge_cup", construct_row_cup<"fra_lge_cup">},
    {"fra_super", construct_super_cup<"fra_super">},
    {"ger_cup", construct_row_cup<"ger_cup">},
    {"ger_lge_cup", construct_row_cup<"ger_lge_cup">},
    {"spa_cup", construct_row_cup<"spa_cup">},
    {"spa_super", construct_super_cup<"spa_super">},
    {"por_cup", construct_row_cup<"por_cup">},
    {"por_super", construct_super_cup<"por_super">},
    {"jap_emp_cup", construct_row_cup<"jap_emp_cup">},
    {"jap_j_cup", construct_row_cup<"jap_j_cup">},
    {"jap_super", construct_super_cup<"jap_super">},
    {"pol_cup", construct_row_cup<"pol_cup">},
    {"pol_lge_cup", construct_row_cup<"pol_lge_cup">},
    {"pol_super", construct_super_cup<"pol_super">},
    {"swe_cup", construct_row_cup<"swe_cup">},
    {"usa_open_cup", construct_row_cup<"usa_open_cup">},
    {"usa_mls_all_stars", construct_usa_mls_all_stars},
    {"cro_cup", construct_row_cup<"cro_cup">},
    {"den_cup", construct_row_cup<"den_cup">},
    {"fin_cup", construct_row_cup<"fin_cup">},
    {"nor_cup", construct_row_cup<"nor_cup">},
    {"rus_cup", construct_row_cup<"rus_cup">},
    {"tur_cup", construct_row_cup<"tur_cup">},
};
// clang-format on

class CUPS_ROUND_TABLES_PLACES_KNOWN : public CONTINENTAL_PLACES_SERVICES {
public:
    explicit CUPS_ROUND_TABLES_PLACES_KNOWN(int year) : year_(year) {}
    int last_computed_year() const override { return year_; }

private:
    int year_;
};

class EVERY_CUP : public NATIONAL_CUP_WORLD {};

TEST_F(EVERY_CUP, every_round_table_is_consistent_for_its_entrants)
{
    CLUB_COMP* record = database_tables().comps.get(2);
    for (const std::int16_t year : {std::int16_t{1999}, std::int16_t{2001}})
        for (const CLASS& c : classes) {
            SCOPED_TRACE(std::string(c.stem) + " " + std::to_string(year));
            reset_fixture_calendar();
            create_fixture_manager(year);
            set_today(day_of(1, 0, static_cast<std::uint16_t>(year)), 0);
            const std::unique_ptr<COMP> made = c.construct(year, record);
            ASSERT_NE(made, nullptr);
            std::string fault;
            if (auto* group = dynamic_cast<GROUP_CUP*>(made.get())) {
                EXPECT_TRUE(round_rows_consistent(group->knockout_rows(), group->knockout_entrant_count(), year, false, &fault))
                    << fault;
                continue;
            }
            auto* cup = dynamic_cast<NATIONAL_CUP*>(made.get());
            ASSERT_NE(cup, nullptr);
            if (cup->running == 0) {
                // A cup that chooses its clubs later (on 3 October, or once the continental places are known)
                // has its table of the season from that day on.
                CUPS_ROUND_TABLES_PLACES_KNOWN places(year);
                SCOPED_SERVICE<CONTINENTAL_PLACES_SERVICES> installed(&places);
                play_comp(*cup, day_of(1, 0, static_cast<std::uint16_t>(year)), 300);
                ASSERT_EQ(cup->running, 1);
            }
            const auto* fa = dynamic_cast<ENG_FA_CUP*>(cup);
            const bool byes = fa && fa->fa_cup_first_season == 1;
            EXPECT_TRUE(round_rows_consistent(cup->round_rows(), cup->entrant_total, year, byes, &fault)) << fault;
        }
}

}  // namespace
}  // namespace cup_test

// The class-stem table: each competition class of the leagues, cups and international competitions enters
// its stem and constructor here as it is built. A stem not listed (or listed without a constructor) leaves
// its place in the creator's list empty.
#include <cstring>
#include <iterator>
#include <set>
#include <span>
#include <string>

#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/usa_mls.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_rows.h"
#include "code/comp/cups/super_cups.h"
#include "code/comp/eurocomp/european_cups.h"
#include "code/comp/intercomp/intercomp.h"
#include "code/comp/intercomp/qualifier_groups.h"
#include "code/comp/worldcup/wc_africa_oceania.h"
#include "code/comp/worldcup/wc_sections.h"
#include "code/comp/worldcup/world_cup.h"
#include "code/shell/comp_creators.h"

namespace {

// Null in normal running. When set, find_comp_class asks this lookup and does not look at the
// table.
COMP_CONSTRUCTOR (*class_override)(const char*) = nullptr;

}  // namespace

// The row pointers are tried in a fixed order, division, cup, super cup, and construct is used
// when all three are null. With no constructor either, the result is null and the caller's place
// stays empty.
std::unique_ptr<COMP> COMP_CLASS::operator()(std::int16_t season_year, CLUB_COMP* record) const
{
    if (division) return make_division(*division, season_year, record);
    if (cup) return make_cup(*cup, season_year, record);
    if (super_cup) return make_super_cup(*super_cup, season_year, record);
    return construct ? construct(season_year, record) : nullptr;
}

namespace {

// The classes that are not division, cup or super-cup rows.
const COMP_CLASS other_classes[] = {
        // One row per class, one class per line.
    {"wel_lge_cup", construct_wel_lge_cup},
    {"wel_prm_cup", construct_wel_prm_cup},
    {"nir_lge_cup", construct_nir_lge_cup},
    {"ita_cup", construct_ita_cup},
    {"ita_c_cup", construct_ita_c_cup},
    {"ire_lge_cup", construct_ire_lge_cup},
    {"ire_super_cup", construct_ire_super_cup},
    {"hol_cup", construct_hol_cup},
    {"bra_champ_cup", construct_bra_champ_cup},
    {"kor_league_cup", construct_kor_league_cup},
    {"gre_cup", construct_gre_cup},
    {"usa_mls_all_stars", construct_usa_mls_all_stars},
    {"conmebol_liber", construct_conmebol_liber},
    {"conmebol_merc", construct_conmebol_merc},
    {"oceania_club_champ", construct_oceania_club_champ},
    {"con_merc_cup", construct_con_merc_cup},
    {"world_club_champ", construct_world_club_champ},
    {"world_cup", construct_world_cup},
    {"euro_champ", construct_euro_champ},
    {"african_nations", construct_african_nations},
    {"asia_nations", construct_asia_nations},
    {"goldcup", construct_copa_america},
    {"oceania_nations", construct_oceania_nations},
    {"olympics", construct_olympics},
    {"fifa_confed", construct_fifa_confed},
    {"euro_champ_qual", construct_euro_champ_qual},
    {"wc_europe_league", construct_wc_europe_league},
    {"wc_african_cup", construct_wc_african_cup},
    {"wc_oceania_league", construct_wc_oceania_league},
    {"wc_south_american_league", construct_wc_south_american_league},
    {"wc_asia_league", construct_wc_asia_league},
    {"wc_concacaf_cup", construct_wc_concacaf_cup},
};

}  // namespace

// The table is put together on the first call and kept for the process. Its rows point into the
// division, cup and super-cup tables, so those must stay in place for as long.
const std::vector<COMP_CLASS>& comp_class_table()
{
    static const std::vector<COMP_CLASS> table = [] {
        std::vector<COMP_CLASS> rows;
        // The order of the groups counts when a stem occurs twice: find_comp_class takes the first
        // usable row, so a division goes before a cup, and both before a super cup or a class of
        // other_classes.
        for (const std::span<const DIVISION_ROW> nation : division_tables())
            for (const DIVISION_ROW& row : nation) rows.push_back({row.stem, nullptr, &row});
        for (const std::span<const CUP_ROW> nation : cup_tables())
            for (const CUP_ROW& row : nation) rows.push_back({.stem = row.stem, .cup = &row});
        for (const SUPER_CUP_ROW& row : super_cup_rows()) rows.push_back({.stem = row.stem, .super_cup = &row});
        for (const SUPER_CUP_ROW& row : eurocomp::one_off_final_rows()) rows.push_back({.stem = row.stem, .super_cup = &row});
        rows.insert(rows.end(), std::begin(other_classes), std::end(other_classes));
        return rows;
    }();
    return table;
}

// Returns a copy of the class, or an empty one for a null or unknown stem. Callers must test the
// result before they construct with it, as run_creator does.
COMP_CLASS find_comp_class(const char* stem)
{
    if (!stem) return {};
    // The override's answer is final: a stem for which it gives null comes back without a
    // constructor, even if the table has a row for it, and is not noted in the debug text.
    if (class_override) return {stem, class_override(stem)};
    // A row that tests false is passed over, so a later usable row with the same stem can still be
    // found.
    for (const COMP_CLASS& row : comp_class_table())
        if (std::strcmp(row.stem, stem) == 0 && row) return row;
    // Once per stem and process: the debug text is not flooded by every load.
    static std::set<std::string> noted;
    if (noted.insert(stem).second) debug_text("competition class '%s' is not built yet: its place stays empty", stem);
    return {};
}

// Null brings the table back. The change counts for later lookups; competitions already built are
// not touched.
void set_comp_class_override(COMP_CONSTRUCTOR (*lookup)(const char* stem)) { class_override = lookup; }

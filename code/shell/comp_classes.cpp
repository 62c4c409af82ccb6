// The class-stem table: each competition class of the leagues, cups and international competitions enters
// its stem and constructor here as it is built. A stem not listed (or listed without a constructor) leaves
// its place in the creator's list empty.
#include <cstring>
#include <set>
#include <string>

#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/leagues/arg_prm.h"
#include "code/comp/leagues/arg_second.h"
#include "code/comp/leagues/bra_nat.h"
#include "code/comp/leagues/bra_nat_third.h"
#include "code/comp/leagues/bra_reg_stems.h"
#include "code/shell/comp_creators.h"

namespace {

COMP_CONSTRUCTOR (*class_override)(const char*) = nullptr;

template <class T>
std::unique_ptr<COMP> construct(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<T>(season_year, record);
}

}  // namespace

const std::vector<COMP_CLASS>& comp_class_table()
{
    static const std::vector<COMP_CLASS> table = {
        // {"eng_prm", construct_eng_prm}, ... one row per class as the classes land.
        {"arg_prm", construct<arg_prm>},
        {"arg_second", construct<arg_second>},
        {"bra_nat_first", construct<bra_nat_first>},
        {"bra_nat_second", construct<bra_nat_second>},
        {"bra_nat_third", construct<bra_nat_third>},
        {"bra_reg_bahia", construct<bra_reg_bahia>},
        {"bra_reg_central", construct<bra_reg_central>},
        {"bra_reg_gaucho", construct<bra_reg_gaucho>},
        {"bra_reg_goias", construct<bra_reg_goias>},
        {"bra_reg_minas_gerais", construct<bra_reg_minas_gerais>},
        {"bra_reg_north", construct<bra_reg_north>},
        {"bra_reg_northeast", construct<bra_reg_northeast>},
        {"bra_reg_parana", construct<bra_reg_parana>},
        {"bra_reg_pern", construct<bra_reg_pern>},
        {"bra_reg_rio", construct<bra_reg_rio>},
        {"bra_reg_santa", construct<bra_reg_santa>},
        {"bra_reg_sp", construct<bra_reg_sp>},
    };
    return table;
}

COMP_CONSTRUCTOR find_comp_class(const char* stem)
{
    if (!stem) return nullptr;
    if (class_override) return class_override(stem);
    for (const COMP_CLASS& row : comp_class_table())
        if (std::strcmp(row.stem, stem) == 0 && row.construct) return row.construct;
    // Once per stem and process: the debug text is not flooded by every load.
    static std::set<std::string> noted;
    if (noted.insert(stem).second) debug_text("competition class '%s' is not built yet: its place stays empty", stem);
    return nullptr;
}

void set_comp_class_override(COMP_CONSTRUCTOR (*lookup)(const char* stem)) { class_override = lookup; }

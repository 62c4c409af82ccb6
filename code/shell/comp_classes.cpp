// The class-stem table: each competition class of the leagues, cups and international competitions enters
// its stem and constructor here as it is built. A stem not listed (or listed without a constructor) leaves
// its place in the creator's list empty.
#include <cstring>
#include <set>
#include <string>

#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/cups/cup_classes.h"
#include "code/shell/comp_creators.h"

namespace {

COMP_CONSTRUCTOR (*class_override)(const char*) = nullptr;

}  // namespace

const std::vector<COMP_CLASS>& comp_class_table()
{
    static const std::vector<COMP_CLASS> table = {
        // {"eng_prm", construct_eng_prm}, ... one row per class as the classes land.
        {"eng_fa_cup", construct_eng_fa_cup},
        {"eng_cc_cup", construct_eng_cc_cup},
        {"eng_fa_trophy", construct_eng_fa_trophy},
        {"eng_charity", construct_eng_charity},
        {"sco_fa_cup", construct_sco_fa_cup},
        {"sco_lge_cup", construct_sco_lge_cup},
        {"sco_chal_cup", construct_sco_chal_cup},
        {"wel_cup", construct_wel_cup},
        {"ire_chal_cup", construct_ire_chal_cup},
        {"ire_leinster_cup", construct_ire_leinster_cup},
        {"ire_munster_cup", construct_ire_munster_cup},
        {"ire_pres_cup", construct_ire_pres_cup},
        {"nir_cup", construct_nir_cup},
        {"nir_charity", construct_nir_charity},
        {"bel_fa_cup", construct_bel_fa_cup},
        {"bel_super", construct_bel_super},
        {"hol_super", construct_hol_super},
        {"ita_super", construct_ita_super},
        {"ita_c1_super", construct_ita_c1_super},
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

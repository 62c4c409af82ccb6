// The class-stem table: each competition class of the leagues, cups and international competitions enters
// its stem and constructor here as it is built. A stem not listed (or listed without a constructor) leaves
// its place in the creator's list empty.
#include <cstring>
#include <set>
#include <string>

#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/leagues/aus_nsl.h"
#include "code/comp/leagues/bel_first.h"
#include "code/comp/leagues/bel_second.h"
#include "code/comp/leagues/bel_third.h"
#include "code/comp/leagues/cro_a1.h"
#include "code/comp/leagues/cro_a2a.h"
#include "code/comp/leagues/cro_a2b.h"
#include "code/comp/leagues/den_first.h"
#include "code/comp/leagues/den_prm.h"
#include "code/comp/leagues/den_second.h"
#include "code/comp/leagues/eng_prm.h"
#include "code/comp/leagues/fin_first.h"
#include "code/comp/leagues/fin_prm.h"
#include "code/comp/leagues/fra_first.h"
#include "code/comp/leagues/fra_second.h"
#include "code/comp/leagues/fra_third.h"
#include "code/shell/comp_creators.h"

namespace {

COMP_CONSTRUCTOR (*class_override)(const char*) = nullptr;

// The constructor of a league class for the table.
template <class LEAGUE_CLASS>
std::unique_ptr<COMP> construct_league(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<LEAGUE_CLASS>(season_year, record);
}

}  // namespace

const std::vector<COMP_CLASS>& comp_class_table()
{
    static const std::vector<COMP_CLASS> table = {
        // One row per class, one class per line.
        {"eng_prm", construct_league<eng_prm>},
        {"fra_first", construct_league<fra_first>},
        {"fra_second", construct_league<fra_second>},
        {"fra_third", construct_league<fra_third>},
        {"aus_nsl", construct_league<aus_nsl>},
        {"den_prm", construct_league<den_prm>},
        {"den_first", construct_league<den_first>},
        {"den_second", construct_league<den_second>},
        {"bel_first", construct_league<bel_first>},
        {"bel_second", construct_league<bel_second>},
        {"bel_third", construct_league<bel_third>},
        {"cro_a1", construct_league<cro_a1>},
        {"cro_a2a", construct_league<cro_a2a>},
        {"cro_a2b", construct_league<cro_a2b>},
        {"fin_prm", construct_league<fin_prm>},
        {"fin_first", construct_league<fin_first>},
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

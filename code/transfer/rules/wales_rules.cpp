/*
 * Builds the rules object for Wales, which differs from the base only in data: its own windows and
 * moves arranged for the season's end. It overrides no operation.
 */
#include <memory>

#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"

namespace {

class WALES_RULES final : public TRANSFER_RULES {
public:
    WALES_RULES() : TRANSFER_RULES(wales_rules, WALES, -1)
    {
        next_window_ = NEXT_WINDOW::season_end;
        load_windows();
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_wales_rules() { return WALES < 0 ? nullptr : std::make_unique<WALES_RULES>(); }

// The Portuguese body: a ban at every fifth booked match; in the premier division the one-card warning comes
// at every third.
#include "code/comp/ruling_body/card_rules.h"

#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/database/records/competition_records.h"

namespace {

class rb_portugal final : public TABLE_RULING_BODY {
public:
    explicit rb_portugal(const RULING_BODY_ROW& row) : TABLE_RULING_BODY(row) {}

    bool one_card_from_ban(const DISCIPLINE_RECORD& record, std::uint8_t* matches, std::uint8_t* days,
                           const CLUB_COMP* comp) const override
    {
        const int step = is_premier_division(comp) ? 3 : 5;
        if ((record.yellow_cards + 1) % step != 0) return false;
        one_match_outputs(matches, days);
        return true;
    }

private:
    // The premier division: a Portuguese division that the division below it names as its parent.
    bool is_premier_division(const CLUB_COMP* comp) const
    {
        if (comp == nullptr || comp->nation != nation) return false;
        const COMP* league = get_comp_object(comp->id);
        if (league == nullptr || league->next_id == -1) return false;
        const COMP* below = get_comp_object(league->next_id);
        return below != nullptr && below->parent_id == comp->id;
    }
};

}  // namespace

std::unique_ptr<RULING_BODY> make_rb_portugal(const RULING_BODY_ROW& row) { return std::make_unique<rb_portugal>(row); }

// Ruling bodies for the discipline tests: each keeps, for the persons it knows (through their slot of its
// kind), the index of their ban, and answers as the bodies do for a started ban: a match ban keeps him out
// while its matches reach the served ones plus those ahead, a time ban while it lasts. Competition c
// belongs to body c.
#pragma once

#include <map>

#include "code/database/game_state.h"
#include "code/finance/discipline.h"
#include "code/services/ruling_bodies.h"

namespace test_support {

class TEST_BODIES : public RULING_BODY_CALLS {
public:
    mutable std::map<std::pair<int, std::int32_t>, std::int16_t> records;
    mutable int matches_seen = 0;

    static int slot_of(int body) { return get_discipline().body_row(body).slot_kind; }
    std::int16_t get_ban_index(int body, std::int32_t person) const override
    {
        if (get_discipline().get_slot_value(person, slot_of(body), body) < 0) return -1;
        const auto found = records.find({body, person});
        return found == records.end() ? -1 : found->second;
    }
    void create_record(int body, std::int32_t person) const override
    {
        if (get_discipline().get_slot_value(person, slot_of(body), body) >= 0) return;
        get_discipline().set_slot_value(person, slot_of(body), body, 0);
        records[{body, person}] = -1;
    }
    void register_ban(int body, std::int32_t person, std::int16_t ban) const override
    {
        create_record(body, person);
        records[{body, person}] = ban;
    }
    void unregister_ban(int body, std::int32_t person) const override { records[{body, person}] = -1; }
    void release_record(int body, std::int32_t person) const override { records.erase({body, person}); }
    bool is_banned(int body, const STAFF& person, bool global_only, int ahead, const FIXTURE*) const override
    {
        DISCIPLINE& discipline = get_discipline();
        discipline.serve_ban(person.id, body, false);  // a run-out time ban ends first
        const BAN_RECORD* ban = discipline.get_ban(get_ban_index(body, person.id));
        if (!ban || ban->is_free()) return false;
        if (global_only && !(ban->flags & ban_flag_global)) return false;
        if (game_state().today < DATE(ban->start)) return false;
        return ban->is_time_ban() || ban->matches >= ban->served + ahead;
    }
    int get_comp_body(std::int32_t comp) const override { return comp; }
    void process_match(int, const FIXTURE&, const PLAYED_MATCH&, bool, bool, bool) const override { ++matches_seen; }
};

}  // namespace test_support

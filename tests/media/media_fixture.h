// A small world for the press tests: the test world's clubs and managers, with playing data for a few
// people, contracts held by a stand-in contract manager and the boards' confidence held by a stand-in.
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/media/media.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/press_board.h"
#include "code/services/service_slot.h"
#include "tests/support/test_world.h"

namespace media_test {

// Contracts by person id.
class CONTRACTS : public CONTRACT_MANAGER_SERVICES, public CONTRACT_VALUE_SERVICES {
public:
    // The person alone decides; whichever club the contract is with, it is returned, or null when
    // he has none.
    const STAFF_CONTRACT* get_contract(const STAFF& s) const override { return find(s.id); }
    const STAFF_CONTRACT* get_contract_with_club(const STAFF& s, const CLUB& c) const override
    {
        // A contract with some other club counts as no contract at all.
        const STAFF_CONTRACT* k = find(s.id);
        return k && k->club == c.id ? k : nullptr;
    }
    STAFF_CONTRACT* edit_contract_with_club(const STAFF& s, const CLUB& c) const override
    {
        // The interface hands out a writable contract from a const method. The cast is valid
        // because the fixture's object and its map are not const themselves.
        return const_cast<STAFF_CONTRACT*>(get_contract_with_club(s, c));
    }
    STAFF_CONTRACT& add(std::int32_t person, std::int32_t club)
    {
        // Creates the contract on first use and otherwise reuses the one held, whose other values
        // then stay as they were. References into a std::map survive later insertions, so a test
        // may keep the result while it adds more people.
        STAFF_CONTRACT& k = held[person];
        k.person = person;
        k.club = club;
        return k;
    }

    std::map<std::int32_t, STAFF_CONTRACT> held;

private:
    const STAFF_CONTRACT* find(std::int32_t id) const
    {
        const auto at = held.find(id);
        return at == held.end() ? nullptr : &at->second;
    }
};

// Every club's board at the values given.
class BOARDS : public PRESS_BOARD_CALLS {
public:
    bool get_confidence(const CLUB& c, std::int16_t (&values)[3], std::uint16_t& aims_out) const override
    {
        const auto at = records.find(+c.id);
        // A club without a record yields false and leaves both outputs untouched. The map starts
        // empty, so a club has values only once something has been set for it.
        if (at == records.end()) return false;
        for (int i = 0; i < 3; ++i) values[i] = at->second.values[i];
        aims_out = at->second.aims;
        return true;
    }
    void set_confidence(const CLUB& c, int which, int value) const override
    {
        // Setting one value creates the whole record, so the rest start at 6000, 5000, 5000 and no
        // aims. The index must be 0 to 2, and the value is narrowed to 16 bits.
        const_cast<BOARDS*>(this)->records[+c.id].values[which] = static_cast<std::int16_t>(value);
    }
    void set_aims(const CLUB& c, std::uint16_t value) const override { const_cast<BOARDS*>(this)->records[+c.id].aims = value; }

    struct RECORD {
        std::int16_t values[3] = {6000, 5000, 5000};
        std::uint16_t aims = 0;
    };
    std::map<std::int32_t, RECORD> records;
};

// Every club has a table line in its division, with the form given.
class TABLES : public COMPETITION_SERVICES {
public:
    const COMP_TEAM_STATS* find_team_stats(std::int32_t, std::int32_t club) const override
    {
        // A single line serves all clubs and competitions and is relabelled at each call. Two
        // results are the same object, and the later call decides whose id it carries.
        line.club_id = club;
        return &line;
    }
    bool comp_exists(std::int32_t) const override { return true; }
    mutable COMP_TEAM_STATS line{};
};

// These helpers shorten access to the tables. The two below dereference the result directly, so
// the id must exist in the table.
inline DATABASE_TABLES& db() { return database_tables(); }
inline STAFF& staff(std::int32_t id) { return *db().staff.get(id); }
inline CLUB& club(std::int32_t id) { return *db().clubs.get(id); }

class PRESS_WORLD : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        // A fixed seed makes the random draws of a test the same on each run.
        seed_random_numbers(11);
        test_support::allocate_with_ids(db().players, 8);
        test_support::allocate_with_ids(db().non_players, 24);
        test_support::allocate_with_ids(db().preferences, 40);
        // Each person gets the preference record of his own id, with its links cleared, so no like
        // or dislike sways a story. The first people, one per club, also get a non-player record
        // with middling values.
        for (std::int32_t s = 0; s < test_support::world_staff_count; ++s) {
            STAFF& person = staff(s);
            person.preferences = s;
            for (int i = 0; i < 3; ++i) {
                PREFS& p = prefs(s);
                p.favourite_clubs[i] = p.disliked_clubs[i] = p.favourite_staff[i] = p.disliked_staff[i] = no_link;
            }
            person.personal_87 = 10;
            for (std::int8_t& value : person.personal_89) value = 10;
            person.age = 40;
            if (s < test_support::world_club_count) {
                person.non_player = s;
                NON_PLAYER& np = *db().non_players.get(s);
                np.man_management = 10;
                np.discipline = 10;
                np.motivating = 10;
            }
        }
        for (CLUB& c : db().clubs.counted()) {
            for (int i = 0; i < 3; ++i) c.favoured_staff[i] = c.disliked_staff[i] = c.rivals[i] = no_link;
            c.reputation = 5000;
        }
        // One object answers for both interfaces, so contracts and their values cannot disagree.
        install_service<CONTRACT_MANAGER_SERVICES>(&contracts);
        install_service<CONTRACT_VALUE_SERVICES>(&contracts);
        install_service<PRESS_BOARD_CALLS>(&boards);
        install_service<COMPETITION_SERVICES>(&tables);
    }
    void TearDown() override
    {
        // The media goes before the services and tables it works on. The services point at members
        // of this fixture, so they must be reset before it is destroyed.
        destroy_media();
        reset_services();
        db().reset();
        reset_game_state();
    }
    using PREFS = STAFF_PREFERENCES;
    PREFS& prefs(std::int32_t id) { return *db().preferences.get(id); }

    // Person `id` (a club's manager in the test world) becomes player `slot` at the club with a contract.
    STAFF& make_player(std::int32_t id, int slot, std::int32_t at_club, int reputation)
    {
        // The slot must be 0 to 7, as SetUp allocates eight player records, and two people given
        // the same slot would share one.
        STAFF& p = staff(id);
        p.player = slot;
        p.club = at_club;
        p.age = 25;
        p.nation = club(at_club).nation;
        PLAYER& pl = *db().players.get(slot);
        // All three reputations start equal; a test of a limit then moves just the one it is
        // about.
        pl.current_reputation = pl.home_reputation = pl.world_reputation = static_cast<std::int16_t>(reputation);
        pl.current_ability = 120;
        pl.morale = 10;
        contracts.add(id, at_club).set_squad_status(2);
        return p;
    }

    // A player long at the club whose personal values (15) turn no story on his club or his manager.
    STAFF& make_settled_player(std::int32_t id, int slot, std::int32_t at_club, int reputation)
    {
        STAFF& p = make_player(id, slot, at_club, reputation);
        p.club_joined = DATE::DATE_from_dmy(1, 0, 1990);
        // Must come after make_player and SetUp, since it replaces the 10s that SetUp gave
        // everyone.
        for (std::int8_t& value : p.personal_89) value = 15;
        return p;
    }

    CONTRACTS contracts;
    BOARDS boards;
    TABLES tables;
};

}  // namespace media_test

// A discipline manager for the ruling-body tests: persons' slots in a map, bans in a table that attaches them
// to the bodies they name, and every call recorded. Installed with the 43 bodies over the small test world.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "code/comp/ruling_body/card_rules.h"
#include "code/database/game_state.h"
#include "code/services/service_slot.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

// The interface's methods are const, so the recorded state is mutable. Adding or removing a ban
// calls back into the ruling bodies, which keeps their records in step with the table here.
class FAKE_DISCIPLINE : public DISCIPLINE_CALLS {
public:
    struct SLOT {
        std::uint8_t body;
        std::int32_t value;
    };
    // Keyed by person and slot number without the body, so a slot has one holder at a time.
    mutable std::map<std::pair<std::int32_t, int>, SLOT> slots;
    // Entries are never erased, because a ban's index is its handle. ban_person runs parallel to
    // it, entry for entry.
    mutable std::vector<BODY_BAN_RECORD> bans;
    mutable std::vector<std::int32_t> ban_person;  // -1 once removed
    mutable std::vector<std::pair<std::int32_t, BODY_BAN_RECORD>> news;
    mutable std::vector<std::string> calls;
    // Not owned here. A null entry is skipped when bans are attached or detached.
    std::array<RULING_BODY*, ruling_body_count> bodies{};

    // get_ban() hands out pointers into the vector. The reserve keeps them valid for the first
    // 1000 bans, as no growth moves the records.
    FAKE_DISCIPLINE() { bans.reserve(1000); }

    // A slot held by another body reads as -1, just like an empty one.
    std::int32_t get_slot_value(std::int32_t person, int slot, std::uint8_t body) const override
    {
        auto it = slots.find({person, slot});
        return it != slots.end() && it->second.body == body ? it->second.value : -1;
    }
    // Writing -1 clears the slot, but only for the body that holds it; any other value takes the
    // slot over. If body 3 stores 5, a clear by body 4 changes nothing, while body 4 storing 7
    // makes body 3 read -1.
    void set_slot_value(std::int32_t person, int slot, std::uint8_t body, std::int32_t value) const override
    {
        if (value == -1) {
            auto it = slots.find({person, slot});
            if (it != slots.end() && it->second.body == body) slots.erase(it);
        } else {
            slots[{person, slot}] = {body, value};
        }
    }
    // The ban is in the table before the bodies hear of it, so its index can already be looked up
    // during attach_ban().
    std::int16_t add_ban(std::int32_t person, const BODY_BAN_RECORD& ban) const override
    {
        calls.push_back("add_ban " + std::to_string(person));
        bans.push_back(ban);
        ban_person.push_back(person);
        const auto index = static_cast<std::int16_t>(bans.size() - 1);
        for (std::uint8_t body : ban.bodies) {
            if (body < ruling_body_count && bodies[body] != nullptr) bodies[body]->attach_ban(person, index);
        }
        return index;
    }
    // A negative, too large or already removed index is ignored, so a second removal does not
    // detach the person again.
    void remove_ban(std::int16_t ban) const override
    {
        if (ban < 0 || static_cast<std::size_t>(ban) >= bans.size() || ban_person[static_cast<std::size_t>(ban)] == -1) return;
        const std::int32_t person = ban_person[static_cast<std::size_t>(ban)];
        // Marked as removed before the bodies are told, so from here get_ban() gives null for it.
        // The person was copied first because detach_ban() needs it.
        ban_person[static_cast<std::size_t>(ban)] = -1;
        for (std::uint8_t body : bans[static_cast<std::size_t>(ban)].bodies) {
            if (body < ruling_body_count && bodies[body] != nullptr) bodies[body]->detach_ban(person);
        }
    }
    BODY_BAN_RECORD* get_ban(std::int16_t ban) const override
    {
        if (ban < 0 || static_cast<std::size_t>(ban) >= bans.size() || ban_person[static_cast<std::size_t>(ban)] == -1) return nullptr;
        return &bans[static_cast<std::size_t>(ban)];
    }
    void serve_ban(std::int32_t person, std::uint8_t body, bool match) const override
    {
        // Only calls for a match are logged, as "serve 7 2" for person 7 and body 2. The ban
        // itself is left unchanged.
        if (match) calls.push_back("serve " + std::to_string(person) + " " + std::to_string(body));
    }
    void add_ban_news(std::int32_t person, const BODY_BAN_RECORD& ban, const FIXTURE*) const override
    {
        // Stores a copy, so later changes to the ban do not alter the recorded news.
        news.emplace_back(person, ban);
    }
    std::string get_reason_text(const BODY_BAN_RECORD& ban, std::size_t) const override
    {
        // Every reason other than red cards gives the yellow card text.
        return ban.reason == ban_for_red_cards ? "Red card" : "Yellow cards";
    }
    RULING_BODY* get_ruling_body(int index) const override
    {
        return index >= 0 && index < ruling_body_count ? bodies[static_cast<std::size_t>(index)] : nullptr;
    }
};

class RULING_BODIES : public ::testing::Test {
protected:
    // Old services and state are cleared before the world is made, and the manager is installed
    // once its table of bodies is filled.
    void SetUp() override
    {
        reset_services();
        reset_game_state();
        test_support::make_test_world();
        set_today(10, 9, 2001);  // a Monday
        for (int i = 0; i < ruling_body_count; ++i) {
            owned[static_cast<std::size_t>(i)] = create_ruling_body(i);
            discipline.bodies[static_cast<std::size_t>(i)] = owned[static_cast<std::size_t>(i)].get();
        }
        install_service<DISCIPLINE_CALLS>(&discipline);
    }
    // The installed manager is a member of this fixture, so the service is dropped before the
    // member is destroyed.
    void TearDown() override { reset_services(); }

    // Takes months from 1 to 12 and passes them from 0, so September goes in as 8.
    static void set_today(int day, int month, int year)
    {
        game_state().today = DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month - 1),
                                                 static_cast<std::uint16_t>(year));
    }
    RULING_BODY& body(int index) { return *owned[static_cast<std::size_t>(index)]; }
    // The season is given apart from the date, so a match in spring 2002 still counts for season
    // 2001 unless the caller says otherwise.
    static FIXTURE fixture_on(int day, int month, int year, std::int16_t season_year = 2001)
    {
        const DATE date = DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month - 1),
                                              static_cast<std::uint16_t>(year));
        FIXTURE fixture = make_fixture(0, 0, 1, static_cast<std::uint16_t>(date.day), date.year);
        fixture.season_year = season_year;
        return fixture;
    }
    // Only the person and the yellow cards must be given. Counts and codes are narrowed to a byte,
    // so they must stay within 0-255.
    static CARD_LINE line(std::int32_t person, int yellows, int red = 0, int first = 1, int second = 1, int flag = 1)
    {
        CARD_LINE out;
        out.person = person;
        out.yellow_cards = static_cast<std::uint8_t>(yellows);
        out.red_card = static_cast<std::uint8_t>(red);
        out.first_code = static_cast<std::uint8_t>(first);
        out.second_code = static_cast<std::uint8_t>(second);
        out.last_flag = static_cast<std::uint8_t>(flag);
        return out;
    }
    // The person's record under the body, made when missing.
    DISCIPLINE_RECORD& record(int index, std::int32_t person) { return *body(index).get_discipline_record(person, true); }

    test_support::RECORDING_REPORTS reports;
    FAKE_DISCIPLINE discipline;
    // Declared after the manager and so destroyed before it: the manager outlives the bodies it
    // points to.
    std::array<std::unique_ptr<RULING_BODY>, ruling_body_count> owned;
};

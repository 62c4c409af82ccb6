// The training edit session: a working copy of a human manager's schedules, player places and coaches that
// reaches the training manager only on commit (schedules, then places, then coaches), and its files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "base/date.h"
#include "code/database/names/names_seam.h"
#include "code/services/contracts.h"
#include "code/services/human_managers.h"
#include "code/services/people.h"
#include "code/tactics/training_edit_session.h"
#include "code/tactics/training_manager.h"
#include "tests/support/recording_reports.h"
#include "tests/tactics/tactics_world.h"

namespace {

using tactics_test::human;

struct LOADS : INJURY_LOAD_SERVICES {
    mutable std::map<std::int32_t, int> loads;
    void set_training_load(const STAFF& person, int workload) const override { loads[std::int32_t{person.id}] = workload; }
};

struct RECENT : HUMAN_MANAGER_SERVICES {
    mutable std::vector<std::string> added;
    int add_recent_file(const char* path, const STAFF& manager, int kind) const override
    {
        if (manager.id != human || kind != 3) return 0;
        added.emplace_back(path);
        return 1;
    }
};

// Person 5 is on loan at club 1; everybody else's contract is with his own club.
struct CONTRACTS : CONTRACT_MANAGER_SERVICES {
    mutable STAFF_CONTRACT contract;
    const STAFF_CONTRACT* get_contract(const STAFF& person) const override
    {
        contract.person = person.id;
        contract.club = person.id == 5 ? 1 : person.club;
        return &contract;
    }
};

class TRAINING_SESSION : public tactics_test::TACTICS_WORLD {
protected:
    void SetUp() override
    {
        TACTICS_WORLD::SetUp();
        manager = std::make_unique<TRAINING_MANAGER>();
        set_training_manager(manager.get());
        for (std::int32_t id = 0; id < 10; ++id) manager->update_player_training(&person(id));  // adopted
        loads.loads.clear();
    }
    void TearDown() override
    {
        set_training_manager(nullptr);
        TACTICS_WORLD::TearDown();
    }
    const TRAINING_SCHEDULE& own(int place) { return *manager->get_manager_schedule(&person(human), place); }
    std::vector<std::uint8_t> snapshot()
    {
        std::vector<std::uint8_t> bytes;
        for (int place = 0; place < 10; ++place) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(&own(place));
            bytes.insert(bytes.end(), p, p + sizeof(TRAINING_SCHEDULE));
        }
        for (std::int32_t id = 0; id < 10; ++id) bytes.push_back(static_cast<std::uint8_t>(manager->player_record(&person(id))->place));
        std::uint8_t coaches[coach_record_bytes];
        manager->get_coach_assignments(&person(human), coaches);
        bytes.insert(bytes.end(), coaches, coaches + sizeof coaches);
        return bytes;
    }

    LOADS loads;
    RECENT recent;
    CONTRACTS contracts;
    SCOPED_SERVICE<INJURY_LOAD_SERVICES> installed_loads{&loads};
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> installed_recent{&recent};
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> installed_contracts{&contracts};
    std::unique_ptr<TRAINING_MANAGER> manager;
    test_support::TEMP_FOLDER folder;
};

TEST_F(TRAINING_SESSION, a_session_lists_the_club_but_not_its_loaned_out_player)
{
    TRAINING_EDIT_SESSION s(&club(0));
    int listed = 0;
    for (const PLAYER_LIST_ENTRY& entry : s.players)
        if (entry.person) {
            ++listed;
            EXPECT_NE(+entry.person->id, 5);
        }
    EXPECT_EQ(listed, 9);
    EXPECT_EQ(s.current_place, 0);
    EXPECT_EQ(s.changed, 0);
    EXPECT_EQ(s.count_players(0), 9);  // the overview has everybody
    EXPECT_EQ(s.count_players(2), 8);  // the general place: everybody but the goalkeeper
    EXPECT_EQ(s.count_players(7), 1);  // "Gk"
    const std::vector<PLAYER_LIST_ENTRY>* list = nullptr;
    EXPECT_EQ(s.list_players(nullptr, nullptr), 9);
    EXPECT_EQ(s.list_players(&list, nullptr), 9);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 9u);
}

// Club 1 made club 0's affiliated B club (a nation that keeps B clubs): club 0's squad list then holds the B club's
// ten players too, and the session lists all twenty, the player at club 1 on loan among them.
TEST_F(TRAINING_SESSION, a_session_lists_a_squad_player_of_the_affiliated_club)
{
    names_seam().named_record = [](NAMED_RECORD record) { return record == NAMED_RECORD::spain ? std::int32_t{0} : -1; };
    names_seam().affiliated_pairs = [] {
        static const AFFILIATED_PAIR pairs[] = {{0, 1}};
        return std::span<const AFFILIATED_PAIR>(pairs);
    };
    club(0).has_affiliated_club = club(1).has_affiliated_club = 1;
    TRAINING_EDIT_SESSION s(&club(0));
    std::vector<std::int32_t> listed;
    for (const PLAYER_LIST_ENTRY& entry : s.players)
        if (entry.person) listed.push_back(std::int32_t{entry.person->id});
    reset_names_seam();
    EXPECT_EQ(listed.size(), 20u);
    for (const std::int32_t id : {5, 10, 19}) EXPECT_NE(std::find(listed.begin(), listed.end(), id), listed.end()) << id;
}

TEST_F(TRAINING_SESSION, commit_writes_schedules_then_places_then_coaches)
{
    TRAINING_EDIT_SESSION s(&club(0));
    // A harder fitness schedule, then player 1 moved from the general place to it.
    ASSERT_EQ(s.set_current_place(3), 1);
    TRAINING_SCHEDULE harder = s.current();
    harder.set_intensity(0, 50);
    harder.set_intensity(1, 50);
    s.replace_current_schedule(harder);
    s.set_player_place(&person(1), 3);
    std::uint8_t coaches[coach_record_bytes] = {};
    auto* records = reinterpret_cast<COACH_ASSIGNMENT*>(coaches);
    for (int k = 0; k < coach_records_per_manager; ++k) records[k].person = -1;
    records[0].person = tactics_test::first_coach;
    records[0].ratings[0] = 1;
    s.set_coaches(coaches);
    EXPECT_EQ(s.changed, 1);
    // Nothing has reached the training manager yet.
    EXPECT_EQ(+manager->player_record(&person(1))->place, 2);
    EXPECT_EQ(own(3).intensities[1], 10);
    EXPECT_TRUE(loads.loads.empty());
    // Training missed under the general schedule is done before the move.
    for (int w = 0; w < 3; ++w) {
        DATE day;
        day.day = 7;
        manager->daily_update(day);
    }
    ASSERT_EQ(s.commit(), 1);
    EXPECT_EQ(+manager->player_record(&person(1))->week_stamp, manager->week());
    EXPECT_EQ(+manager->player_record(&person(1))->place, 3);
    EXPECT_EQ(own(3).intensities[1], 50);
    // The workload handed over is the edited schedule's: the schedules were written first.
    EXPECT_EQ(loads.loads[1], harder.get_workload());
    std::uint8_t back[coach_record_bytes];
    manager->get_coach_assignments(&person(human), back);
    EXPECT_EQ(reinterpret_cast<const COACH_ASSIGNMENT*>(back)[0].person, tactics_test::first_coach);
}

TEST_F(TRAINING_SESSION, a_session_thrown_away_changes_nothing)
{
    const std::vector<std::uint8_t> before = snapshot();
    {
        TRAINING_EDIT_SESSION s(&club(0));
        s.set_current_place(4);
        TRAINING_SCHEDULE changed = s.current();
        changed.set_intensity(2, 0);
        s.replace_current_schedule(changed);
        s.set_player_place(&person(2), 4);
        s.set_player_place(&person(15), 4);  // not his club's: ignored
        std::uint8_t none[coach_record_bytes] = {};
        s.set_coaches(none);
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(loads.loads.empty());
}

TEST_F(TRAINING_SESSION, saving_keeps_the_changed_flag_and_loading_sets_it)
{
    TRAINING_EDIT_SESSION s(&club(0));
    const std::size_t reported = reports.error_count();
    EXPECT_EQ(s.set_current_place(10), 0);
    EXPECT_EQ(s.set_current_place(-1), 0);
    EXPECT_EQ(reports.error_count() - reported, 2u);
    ASSERT_EQ(s.set_current_place(4), 1);  // "Shooting"
    const std::string path = (folder.path() / "shots.tsh").string();
    ASSERT_EQ(s.save_schedule(path.c_str()), 1);
    EXPECT_EQ(s.changed, 0);
    EXPECT_STREQ(s.current().file_name, "shots");
    s.set_current_place(8);  // an unused place takes the file
    ASSERT_EQ(s.load_schedule(path.c_str()), 1);
    EXPECT_EQ(s.changed, 1);
    EXPECT_EQ(s.current().intensities[2], 50);
    EXPECT_EQ(recent.added, (std::vector<std::string>{path, path}));
    EXPECT_EQ(s.load_schedule((folder.path() / "missing.tsh").string().c_str()), 0);
    EXPECT_EQ(recent.added.size(), 2u);
}

}  // namespace

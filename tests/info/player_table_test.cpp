// The player table: which persons a filter keeps, the order of the sort keys, the player status, and every
// comparator being a strict weak order.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/blob_list.h"
#include "code/database/records/database_tables.h"
#include "code/info/player_table.h"
#include "code/services/discipline.h"
#include "code/services/match_stats_block.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

using test_support::set_text;

// Statistics for some players only; the others read the fallback.
class STUB_STATS : public PLAYER_STATS_SERVICES {
public:
    // Looks up by the player record's id, not the staff id, and ignores the scope argument, so one
    // stored figure answers for every scope.
    double get_stat(const PLAYER& player, int, int column, double fallback) const override
    {
        const auto it = values.find({std::int32_t{player.id}, column});
        return it == values.end() ? fallback : it->second;
    }
    std::map<std::pair<int, int>, double> values;
};

// One object answers three services, so a test can change a person's condition, injury and absence
// in one place.
class STUB_FITNESS : public PLAYER_FITNESS_SERVICES, public INJURY_SERVICES, public AWOL_CALLS {
public:
    int get_condition(const STAFF& person) const override
    {
        // A person without an entry reads 10000, so a test enters only those whose condition it
        // wants changed.
        const auto it = condition.find(std::int32_t{person.id});
        return it == condition.end() ? 10000 : it->second;
    }
    // The map serves as a set: having an entry means injured, and the stored value is not looked
    // at. The absence map below works the same way.
    int get_injury_status(const STAFF& person) const override { return injured.count(std::int32_t{person.id}) ? 2 : 0; }
    int shown_condition(const STAFF& person, int /*percent*/) const override { return get_condition(person); }
    int shown_injury_status(const STAFF& person) const override { return get_injury_status(person); }
    // The remainder gives neighbouring ids different values and every third id the same one (ids
    // 3, 4, 5, 6 read 0, 1, 2, 0), so comparators meet both ties and differences.
    int get_jadedness(const STAFF& person) const override { return person.id % 3; }
    bool is_awol(const STAFF& person) const override { return awol.count(std::int32_t{person.id}) != 0; }
    std::map<int, int> condition;
    std::map<int, int> injured, awol;
};

// One row of the squad. The position picks which of four ratings becomes 20, and the side picks
// left or centre.
struct TEST_PERSON {
    const char* first;
    const char* second;
    int age;
    int value;
    int position;  // 0 keeper, 1 defender, 2 midfielder, 3 striker
    bool left;
};

// Puts six named persons and one nameless filler into club 0. Row i of the list becomes squad
// place i, player record i and staff id first + i, which lets tests write first + 2 for Marsh.
class PLAYER_TABLE : public testing::Test {
protected:
    void SetUp() override
    {
        // Must come first: the lines below add to the tables that this call creates.
        test_support::make_test_world();
        DATABASE_TABLES& db = database_tables();
        // The two Stones share age, value and position and differ in first name and side only.
        // They provide the ties for the sort tests and the left/centre split for the filter tests.
        const std::vector<TEST_PERSON> people = {
            {"Alan", "Young", 31, 500000, 0, false}, {"Brian", "Stone", 24, 2000000, 1, true},
            {"Colin", "Marsh", 28, 900000, 2, false}, {"David", "Abbot", 19, 100000, 3, false},
            {"Eric", "Stone", 24, 2000000, 1, false}, {"Frank", "Quill", 35, 0, 2, true},
        };
        db.first_names.allocate(static_cast<std::int32_t>(people.size()), static_cast<std::int32_t>(people.size()));
        db.second_names.allocate(static_cast<std::int32_t>(people.size()), static_cast<std::int32_t>(people.size()));
        // One record more than there are names, because the filler has a player record but no name
        // records.
        db.players.allocate(static_cast<std::int32_t>(people.size()) + 1, static_cast<std::int32_t>(people.size()) + 1);
        CLUB& club = db.clubs[0];
        // Empties all places first, so that the squad consists of just the persons entered below.
        for (std::size_t k = 0; k < sizeof club.squad / sizeof club.squad[0]; ++k) club.squad[k] = -1;
        // Taken before records are added. The new ids match their record positions as long as the
        // staff table holds exactly this many records at this point.
        const std::int32_t first_id = db.staff.count;
        for (std::size_t i = 0; i <= people.size(); ++i) {
            // The last one is a squad filler: his record lies behind the counted staff.
            STAFF person = db.staff[0];
            person.id = first_id + static_cast<std::int32_t>(i);
            person.player = static_cast<std::int32_t>(i);
            person.club = 0;
            person.nation = 0;
            person.kind = 2;
            PLAYER& player = db.players[static_cast<std::int32_t>(i)];
            player = PLAYER{};
            player.id = static_cast<std::int32_t>(i);
            const TEST_PERSON who = i < people.size() ? people[i] : TEST_PERSON{"Gary", "Filler", 20, 0, 2, false};
            // The filler's names are -1, which is how names() recognises him later.
            person.first_name = person.second_name = i < people.size() ? static_cast<std::int32_t>(i) : -1;
            person.common_name = -1;
            if (i < people.size()) {
                set_text(db.first_names[static_cast<std::int32_t>(i)].text, who.first);
                set_text(db.second_names[static_cast<std::int32_t>(i)].text, who.second);
            }
            person.age = static_cast<std::int16_t>(who.age);
            person.value = who.value;
            // Indexed by the row's position, so one rating is set to 20 and the other three keep
            // what PLAYER{} gave them.
            std::int8_t* ratings[4] = {&player.goalkeeper_rating, &player.defender_rating, &player.midfielder_rating,
                                       &player.striker_rating};
            *ratings[who.position] = 20;
            if (who.left) player.left_side_rating = 20;
            else player.centre_rating = 20;
            // The person is a local copy, so the vector may reallocate here without harm. Pointers
            // into the staff table must be taken only after SetUp has finished.
            db.staff.records.push_back(person);
            club.squad[i] = person.id;
        }
        // Counts the six real persons but not the seventh record, so the filler's id equals the
        // count and lies just past the counted range.
        db.staff.count = first_id + static_cast<std::int32_t>(people.size());
        first = first_id;
    }

    // Builds the list for club 0 and returns the second names in list order. Only the sort, the
    // filter, the name count and the match vary; the other arguments are the same for each call.
    std::vector<std::string> names(PLAYER_LIST_SORT sort, PLAYER_LIST_FILTER filter, std::int32_t name_count = 0,
                                   const MATCH_STATS_BLOCK* last_match = nullptr)
    {
        BLOB_LIST list;
        EXPECT_EQ(build_player_list(&database_tables().clubs[0], 0, sort, 3, 6, 255, 255, filter, &list, last_match, nullptr,
                                    name_count, nullptr, 0),
                  1);
        std::vector<std::string> out;
        // get_next walks from the cursor, so it has to be set to the head before reading.
        list.cursor = list.head;
        while (void* item = list.get_next()) {
            STAFF* person = nullptr;
            // Each list item holds the bytes of a STAFF pointer, not a STAFF. Copying them out
            // avoids assuming anything about the item's alignment.
            std::memcpy(&person, item, sizeof person);
            // The filler's name index of -1 yields no record, so he appears under a fixed word
            // instead of causing a bad access.
            out.push_back(database_tables().second_names.get(person->second_name)
                              ? database_tables().second_names[person->second_name].text
                              : "filler");
        }
        return out;
    }

    std::int32_t first = 0;
    test_support::RECORDING_REPORTS reports;
};

using NAMES = std::vector<std::string>;

// Sort 0 selects no key, so the expected names stand in squad order. Each filter is checked by the
// exact names it keeps.
TEST_F(PLAYER_TABLE, FiltersKeepWhomTheirBitsSay)
{
    // Every real player whatever his position, team or availability; the filler is left out.
    EXPECT_EQ(names(0, player_filter_every_real_player), NAMES({"Young", "Stone", "Marsh", "Abbot", "Stone", "Quill"}));
    // Clearing bit 0x20000 lets generated persons through, which adds the filler to the six real
    // players: 6 + 1 = 7.
    EXPECT_EQ(names(0, player_filter_every_real_player & ~0x20000u).size(), 7u);
    struct CASE {
        PLAYER_LIST_FILTER filter;
        NAMES kept;
    };
    // The expected names follow from the squad rows. Left sided are Brian Stone and Quill;
    // defenders are both Stones; the keeper is Young. The last case leaves one Stone, and it is
    // Eric, since Brian's side rating is on the left.
    const CASE cases[] = {
        {0x164C21 | 0x4, {"Young", "Stone", "Marsh", "Abbot", "Stone", "Quill"}},  // bits 0 and 5: no position test
        {0x164C01 | 0x40, {"Stone", "Quill"}},                                       // left sided
        {0x164C20 | 0x4, {"Stone", "Stone"}},                                        // defenders, any side
        {0x164C20 | 0x2, {"Young"}},
        {0x164C01 | 0x4 | 0x80, {"Stone"}},                                          // central defenders
    };
    for (const CASE& c : cases) EXPECT_EQ(names(0, c.filter), c.kept) << std::hex << c.filter;

    BLOB_LIST list;
    // A missing club and a missing list are each refused with 0 and one report, which makes the
    // two reports counted below.
    EXPECT_EQ(build_player_list(nullptr, 0, 0, 3, 6, 255, 255, 0, &list, nullptr, nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(build_player_list(&database_tables().clubs[0], 0, 0, 3, 6, 255, 255, 0, nullptr, nullptr, nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(reports.error_count(), 2u);
    // Nobody passes: done, with an empty list.
    EXPECT_EQ(build_player_list(&database_tables().clubs[1], 0, 0x4, 3, 6, 255, 255, 0x164C21, &list, nullptr, nullptr, 0,
                                nullptr, 0),
              1);
    EXPECT_EQ(list.count, 0);
}

// Covers one key at a time, then which key wins when several bits are set. The expected orders
// come from the ages and values in SetUp.
TEST_F(PLAYER_TABLE, KeysTakeTheirPrecedenceReverseAndNameTies)
{
    const PLAYER_LIST_FILTER all = player_filter_every_real_player;
    EXPECT_EQ(names(0x4, all), NAMES({"Abbot", "Marsh", "Quill", "Stone", "Stone", "Young"}));
    // The reverse bit turns the whole order round and is not a key itself.
    EXPECT_EQ(names(0x4 | player_sort_reverse, all), NAMES({"Young", "Stone", "Stone", "Quill", "Marsh", "Abbot"}));
    // Age (bit 14) oldest first; the name key (bit 2) comes before it in the fixed order.
    EXPECT_EQ(names(0x4000, all), NAMES({"Quill", "Young", "Marsh", "Stone", "Stone", "Abbot"}));
    // With both bits set the result equals the name order alone, so age has no say once the name
    // key is chosen.
    EXPECT_EQ(names(0x4000 | 0x4, all), names(0x4, all));
    // Value (bit 19): equal values by name (form 3: "Stone, Brian" before "Stone, Eric").
    EXPECT_EQ(names(0x80000, all), NAMES({"Stone", "Stone", "Marsh", "Young", "Abbot", "Quill"}));
    // The two most valuable, then by name among themselves; the rest by value.
    EXPECT_EQ(names(0x80000, all, 3), NAMES({"Marsh", "Stone", "Stone", "Young", "Abbot", "Quill"}));
    // Precedence follows a fixed list and not the bit number: bit 28 beats bit 23, yet bit 23
    // beats bit 25. The reverse bit alone names no key and gives -1.
    EXPECT_EQ(player_sort_key_bit(0x10000000 | 0x800000), 28);
    EXPECT_EQ(player_sort_key_bit(0x2000000 | 0x800000), 23);
    EXPECT_EQ(player_sort_key_bit(player_sort_reverse), -1);
}

// Builds a match block by hand and checks both the line lookup and the sort that rests on it.
TEST_F(PLAYER_TABLE, AnotherClubsLastMatchGivesTheSelectionOrder)
{
    // Club 0 away at club 1: its side is the block's second team block. Marsh started, Abbot was the second
    // substitute, Young played for the other side (the same person id cannot mark him here).
    std::vector<std::uint8_t> bytes(match_stats_block_bytes);
    // The block is a view over the zeroed byte buffer, so bytes must outlive block and edit. The
    // two numbers stored below are the clubs: 1 at offset 0 for the home side, 0 at offset 4 for
    // the away side.
    auto& block = *reinterpret_cast<MATCH_STATS_BLOCK*>(bytes.data());
    MATCH_STATS_EDITOR edit(block);
    store_le(bytes.data(), std::int32_t{1});
    store_le(bytes.data() + 4, std::int32_t{0});
    // The buffer starts as zeros, and 0 is a valid id. Each line is therefore set to -1 before the
    // three real entries are made.
    for (int side = 0; side < 2; ++side)
        for (int line = 0; line < match_player_lines; ++line) edit.set_line(side, line, -1, -1);
    edit.set_line(1, 0, first + 2, 2);
    edit.set_line(1, 12, first + 3, 3);
    edit.set_line(0, 0, first, 0);
    const CLUB& club = database_tables().clubs[0];
    const STAFF* staff = &database_tables().staff[first];
    EXPECT_EQ(match_line_of(block, club, staff[2]), 0);
    EXPECT_EQ(match_line_of(block, club, staff[3]), 12);
    // Young stands on side 0, which belongs to club 1. The lookup searches only the side of the
    // club it is given, so it finds no line for him.
    EXPECT_EQ(match_line_of(block, club, staff[0]), -1);
    // Key bit 0: the players of the match in their order, the others after them.
    const NAMES by_match = names(0x1, player_filter_every_real_player, 0, &block);
    // Stops the test here if the list is too short, since the next line takes two elements from
    // its start.
    ASSERT_EQ(by_match.size(), 6u);
    EXPECT_EQ(NAMES(by_match.begin(), by_match.begin() + 2), NAMES({"Marsh", "Abbot"}));
    EXPECT_EQ(reports.error_count(), 0u);
}

// The conditions pile up without being cleared, so each step shows a stronger rule covering the
// earlier ones: 25 with nothing wrong, 22 for low condition, 6 for injury, 21 for absence.
TEST_F(PLAYER_TABLE, StatusFirstRuleWins)
{
    STUB_FITNESS fitness;
    // The slots are declared after the stub and so are destroyed before it; no slot can outlive
    // the object it points to.
    SCOPED_SERVICE<PLAYER_FITNESS_SERVICES> a(&fitness);
    SCOPED_SERVICE<INJURY_SERVICES> b(&fitness);
    SCOPED_SERVICE<AWOL_CALLS> c(&fitness);
    const STAFF* person = database_tables().staff.get(first);
    const CLUB* club = &database_tables().clubs[0];
    EXPECT_EQ(get_player_status(person, club, nullptr), 25);
    fitness.condition[first] = 6400;
    EXPECT_EQ(get_player_status(person, club, nullptr), 22);
    fitness.injured[first] = 1;
    EXPECT_EQ(get_player_status(person, club, nullptr), 6);
    fitness.awol[first] = 1;
    EXPECT_EQ(get_player_status(person, club, nullptr), 21);
    EXPECT_EQ(get_player_status(person, nullptr, nullptr), 6);  // no club: no absence rule
    // A null person gives 0 and makes the single report that the next line counts.
    EXPECT_EQ(get_player_status(nullptr, club, nullptr), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

// A sort needs a consistent comparator; one that contradicts itself makes the resulting order
// unreliable. This checks the rules for each pair and triple of the squad, over 20 rounds of fresh
// figures.
TEST_F(PLAYER_TABLE, EveryComparatorIsAStrictWeakOrder)
{
    STUB_STATS stats;
    STUB_FITNESS fitness;
    SCOPED_SERVICE<PLAYER_STATS_SERVICES> s(&stats);
    SCOPED_SERVICE<PLAYER_FITNESS_SERVICES> f(&fitness);
    SCOPED_SERVICE<INJURY_SERVICES> i(&fitness);
    // A fixed seed repeats the same figures in each run. Taking remainders of the generator's
    // output, and not a library distribution, keeps them equal across standard libraries too.
    std::mt19937 random(7);
    std::vector<STAFF*> squad;
    // This local name hides the fixture's member first; within this test it means the club, not
    // the first staff id.
    const CLUB& first = database_tables().clubs[0];
    for (std::size_t k = 0; k < sizeof first.squad / sizeof first.squad[0]; ++k)
        if (STAFF* person = database_tables().staff.get(first.squad[k])) squad.push_back(person);
    // A null entry takes part in all pairs and triples, so comparators must give null one
    // consistent place as well.
    squad.push_back(nullptr);
    PLAYER_SORT_CONTEXT& context = player_sort_context();
    // Comparators receive two persons and nothing else, so the club, scope, column and attribute
    // reach them through this shared context. It is cleared first because an earlier list may have
    // left its settings there.
    context = PLAYER_SORT_CONTEXT{};
    context.club = context.senior_club = &database_tables().clubs[0];
    context.stats_scope = 6;
    context.stats_column = 2;
    context.attribute = 1;
    for (int round = 0; round < 20; ++round) {
        // Random figures for some players, none (the 6.5 default) for the others.
        stats.values.clear();
        for (STAFF* person : squad) {
            // Leaves out roughly a third of the persons. Mixing stored and missing figures is
            // where a comparator most easily breaks the rules.
            if (!person || random() % 3 == 0) continue;
            // Figures run from 5.0 to 14.75 in quarter steps, so a remainder of 7 gives 6.75. With
            // 40 possible values ties are likely, and a remainder of 6 gives exactly the 6.5
            // default. The key is the player id here, but the staff id for the condition below.
            for (int column : {1, 2, 3, 5, 17})
                stats.values[{std::int32_t{person->player}, column}] = static_cast<double>(random() % 40) / 4.0 + 5.0;
            fitness.condition[std::int32_t{person->id}] = 5000 + static_cast<int>(random() % 5000);
        }
        for (int bit = 0; bit <= 29; ++bit) {
            const PLAYER_COMPARATOR compare = player_comparator(bit);
            // Bits that are no sort key have no comparator and are skipped.
            if (!compare) continue;
            for (STAFF* a : squad) {
                EXPECT_FALSE(compare(a, a) < 0) << "bit " << bit;
                for (STAFF* b : squad) {
                    const bool ab = compare(a, b) < 0, ba = compare(b, a) < 0;
                    // Two persons cannot each come before the other.
                    EXPECT_FALSE(ab && ba) << "bit " << bit;
                    for (STAFF* c : squad) {
                        const bool bc = compare(b, c) < 0, ac = compare(a, c) < 0;
                        if (ab && bc) {
                            EXPECT_TRUE(ac) << "bit " << bit;
                        }
                        // Two persons count as equal when neither comes before the other. Equality
                        // must also carry over: if a equals b and b equals c, a must equal c, or
                        // equal persons would not form clean groups in the sorted list.
                        const bool eq_ab = !ab && !ba, eq_bc = !bc && !(compare(c, b) < 0);
                        if (eq_ab && eq_bc) {
                            EXPECT_TRUE(!ac && !(compare(c, a) < 0)) << "bit " << bit;
                        }
                    }
                }
            }
        }
    }
}

TEST_F(PLAYER_TABLE, DatesCompareOldestFirstAndNullLast)
{
    // The earlier date has the larger day number, 364 against 0, so the test fails if the day is
    // compared before the year.
    const DATE early = DATE::DATE_from_day_of_year(364, 2001), late = DATE::DATE_from_day_of_year(0, 2002);
    EXPECT_EQ(compare_dates(&early, &late), -1);
    EXPECT_EQ(compare_dates(&late, &early), 1);
    EXPECT_EQ(compare_dates(&early, &early), 0);
    EXPECT_EQ(compare_dates(&early, nullptr), -1);
    const std::uint8_t bad = 40, pace = 21;
    // The out-of-range attribute 40 sorts behind the valid 21.
    EXPECT_EQ(compare_attribute_names(&pace, &bad), -1);
}

// A club's own squad is listed from the places the fillers give for the viewer (here the filler in place 6 of
// an otherwise real squad), asked only when generated persons may pass the filter; the squad stays as it was.
TEST_F(PLAYER_TABLE, TheClubsSquadIsListedWithTheViewersFillersLeftOutOfTheSquad)
{
    CLUB& club = database_tables().clubs[0];
    // The filler's id is kept and his place emptied, so that from here on only the fake service
    // can supply him.
    const std::int32_t filler = club.squad[6];
    club.squad[6] = -1;
    struct VIEWER_FILLERS : VIRTUAL_STAFF_CALLS {
        std::int32_t filler = -1;
        mutable int calls = 0;
        // Copies the viewed squad into the places and changes place 6 alone, leaving the club
        // untouched. The call counter is mutable because the interface method is const.
        bool prepare_club_view(const CLUB& viewed, std::int32_t (&places)[50]) const override
        {
            ++calls;
            for (int i = 0; i < 50; ++i) places[i] = viewed.squad[i];
            places[6] = filler;
            return true;
        }
    } fillers;
    fillers.filler = filler;
    SCOPED_SERVICE<VIRTUAL_STAFF_CALLS> slot(&fillers);
    // The same bit as in the filter test: without it generated persons may pass, and the service
    // has to be asked.
    const PLAYER_LIST_FILTER with_generated = player_filter_every_real_player & ~0x20000u;
    // The filler has no name and comes before all named players.
    EXPECT_EQ(names(0x4, with_generated), NAMES({"filler", "Abbot", "Marsh", "Quill", "Stone", "Stone", "Young"}));
    EXPECT_EQ(fillers.calls, 1);
    // The squad itself still holds -1, so the filler was used for the listing and not written
    // back. The unary plus hands the check a plain value instead of the field.
    EXPECT_EQ(+club.squad[6], -1);
    EXPECT_EQ(names(0x4, player_filter_every_real_player), NAMES({"Abbot", "Marsh", "Quill", "Stone", "Stone", "Young"}));
    // Still 1: a filter that keeps real players only builds its list without asking the service.
    EXPECT_EQ(fillers.calls, 1);
    // When the caller passes its own array of persons, the list is made from that, so the service
    // is not asked even though generated persons may pass.
    STAFF* given[50] = {};
    given[0] = database_tables().staff.get(club.squad[0]);
    BLOB_LIST list;
    EXPECT_EQ(build_player_list(&club, 0, 0x4, 3, 6, 255, 255, with_generated, &list, nullptr, nullptr, 0, given, 0), 1);
    EXPECT_EQ(fillers.calls, 1);
}

}  // namespace

/*
 * Checks the reduction of the database for a new game: which people and clubs stay, and whether
 * links still lead to the right records. The reduction renumbers records, so ids from before and
 * after cannot be compared. The tests therefore note person tags and club names first, run the
 * reduction and look the survivors up by them. Where both reductions run, staff goes before clubs.
 * The later tests cover single rules, such as shared records, English names and new player slots.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "code/database/names/english_names.h"
#include "code/database/new_game/reduction.h"
#include "tests/database/names_fixture.h"
#include "tests/database/new_game_world.h"

namespace database_test {
namespace {

std::string club_name(const CLUB& club) { return club.name; }

// Turns an id into a tag that survives renumbering, or -1 if it names nobody. The limit is
// allocated(), not count, because the virtual persons lie behind the counted ones and may be
// linked too.
std::int32_t tag_of(const DATABASE_TABLES& tables, std::int32_t id)
{
    const STAFF* person = id >= 0 && id < tables.staff.allocated() ? tables.staff.get(id) : nullptr;
    return person ? person_tag(*person) : -1;
}

// An id outside the counted clubs gives an empty name, so a person without a club before compares
// equal to one without a club after.
std::string club_name_of(const DATABASE_TABLES& tables, std::int32_t id)
{
    return id >= 0 && id < tables.clubs.count ? club_name(tables.clubs[id]) : "";
}

class REDUCTION_TEST : public NEW_GAME_TEST {};

TEST_F(REDUCTION_TEST, ids_equal_positions_and_every_link_names_the_same_person_or_club)
{
    // Each code starts from a fresh world and fresh snapshots, because the reduction changes the
    // tables in place.
    for (std::uint8_t code : {1, 2, 4}) {
        SCOPED_TRACE(static_cast<int>(code));
        make_new_game_world(tables());
        // Points a club global at club 9, so the test can follow it to its new id after the clubs
        // are renumbered.
        ARSENAL = 9;
        // Snapshot by tag and by name.
        std::map<std::int32_t, std::string> club_of_tag;
        std::map<std::string, std::string> rival_of_club;
        std::map<std::int32_t, std::int32_t> favourite_of_tag, linked_of_tag, manager_tag_of_club_id;
        std::map<std::string, std::vector<std::int32_t>> squad_tags, selected_tags;
        std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> award_tags;
        for (const STAFF& s : tables().staff.counted()) {
            if (s.kind == 6) continue;  // a spare: extra staff may be made of it
            club_of_tag[person_tag(s)] = club_name_of(tables(), s.club);
            if (const STAFF_PREFERENCES* likes = tables().preferences.get(s.preferences))
                favourite_of_tag[person_tag(s)] = tag_of(tables(), likes->favourite_staff[0]);
            if (const NON_PLAYER* np = tables().non_players.get(s.non_player)) linked_of_tag[person_tag(s)] = tag_of(tables(), np->linked_staff[0]);
        }
        for (const CLUB& c : tables().clubs.counted()) {
            rival_of_club[club_name(c)] = club_name_of(tables(), c.rivals[0]);
            // Empty slots are noted as -1 instead of being left out, so index i in the list
            // remains slot i of the squad.
            for (int i = 0; i < 50; ++i) squad_tags[club_name(c)].push_back(tag_of(tables(), c.squad[i]));
            for (int i = 0; i < 20; ++i) selected_tags[club_name(c)].push_back(tag_of(tables(), c.selected_team[i]));
        }
        // Keyed by the record's own id, unlike the other snapshots. The comparison further down
        // relies on the history records keeping their ids.
        for (const STAFF_COMP_HISTORY& e : tables().staff_comp_history.counted())
            award_tags[+e.id] = {tag_of(tables(), e.first_person_id), tag_of(tables(), e.second_person_id)};
        std::vector<std::int32_t> human_tags;
        // Before the reduction the human slots are the last human_slot_total people of the world;
        // their order is noted along with their tags.
        for (std::int32_t id = world_person_count - human_slot_total; id < world_person_count; ++id) human_tags.push_back(person_tag(person(id)));

        shrink_database_staff(code);
        shrink_database_clubs(code);

        const DATABASE_TABLES& t = tables();
        // Later lookups use ids as positions, so a mismatch ends the test here. The loops run to
        // allocated() and thus include records behind the counted ones.
        for (std::int32_t i = 0; i < t.staff.allocated(); ++i) ASSERT_EQ(+t.staff[i].id, i);
        for (std::int32_t i = 0; i < t.players.allocated(); ++i) ASSERT_EQ(+t.players[i].id, i);
        for (std::int32_t i = 0; i < t.non_players.allocated(); ++i) ASSERT_EQ(+t.non_players[i].id, i);
        for (std::int32_t i = 0; i < t.preferences.allocated(); ++i) ASSERT_EQ(+t.preferences[i].id, i);
        for (std::int32_t i = 0; i < t.clubs.allocated(); ++i) ASSERT_EQ(+t.clubs[i].id, i);
        EXPECT_EQ(t.staff.allocated(), t.staff.count + virtual_person_count);

        // The human slots are the last people, in their order.
        for (std::int32_t k = 0; k < human_slot_total; ++k)
            EXPECT_EQ(person_tag(t.staff[t.staff.count - human_slot_total + k]), human_tags[std::size_t(k)]);

        std::set<std::int32_t> surviving;
        std::set<std::int32_t> players_seen;
        // This pass must finish before expect_same is used, since the lambda decides by the
        // complete set of survivors. The insert reports false for a player id seen before, which
        // reveals two people sharing a record.
        for (const STAFF& s : t.staff.counted()) {
            surviving.insert(person_tag(s));
            if (s.player == no_link) continue;
            ASSERT_LT(+s.player, t.players.count);
            EXPECT_TRUE(players_seen.insert(+s.player).second) << "two people share a player record";
            const PLAYER& p = *t.players.get(s.player);
            // A person keeps his own player record (they were stored in the opposite order).
            if (person_tag(s) >= person_tag_base && person_tag(s) - person_tag_base < 36) {
                EXPECT_EQ(player_tag(p), person_tag(s) - person_tag_base);
            }
        }
        // A link to a person who stayed must still reach that person under the new id. A link to
        // someone dropped must be no_link; an old id left in place would now name somebody else.
        const auto expect_same = [&](std::int32_t before, std::int32_t after_id) {
            const std::int32_t after = tag_of(t, after_id);
            if (surviving.count(before)) EXPECT_EQ(after, before);
            else EXPECT_EQ(after_id, no_link);
        };
        for (const STAFF& s : t.staff.counted()) {
            const auto tag = person_tag(s);
            // People without a snapshot are passed over, such as those made from the spares of
            // kind 6 or added as new slots.
            if (!club_of_tag.count(tag)) continue;
            const std::string before = club_of_tag[tag];
            // Holds after the club reduction too, so a club that a kept person belongs to may not
            // be dropped.
            EXPECT_EQ(club_name_of(t, s.club), before) << "person " << tag;
            if (const STAFF_PREFERENCES* likes = t.preferences.get(s.preferences); likes && favourite_of_tag.count(tag))
                expect_same(favourite_of_tag[tag], likes->favourite_staff[0]);
            if (const NON_PLAYER* np = t.non_players.get(s.non_player); np && linked_of_tag.count(tag))
                expect_same(linked_of_tag[tag], np->linked_staff[0]);
        }
        ASSERT_TRUE(t.club_id_map.has_value());
        ASSERT_EQ(t.club_id_map->size(), std::size_t(t.clubs.count));
        for (const CLUB& c : t.clubs.counted()) {
            // The club id map names the club's id as loaded.
            EXPECT_EQ(club_name(c), "Club " + std::to_string((*t.club_id_map)[std::size_t(c.id)]));
            const std::string rival = rival_of_club[club_name(c)];
            const std::string now = club_name_of(t, c.rivals[0]);
            // A rival may disappear when his club is dropped, but he may not turn into another
            // club. The check does not ask whether the lost rival was really among the dropped
            // clubs.
            if (now.empty()) EXPECT_NE(rival, "") << "a dropped rival";
            else EXPECT_EQ(now, rival);
            for (int i = 0; i < 50; ++i) {
                const std::int32_t before = squad_tags[club_name(c)][std::size_t(i)];
                // Slots that were empty before are left unchecked; only an earlier entry must
                // survive or be cleared.
                if (before >= 0) expect_same(before, c.squad[i]);
            }
            for (int i = 0; i < 20; ++i) {
                const std::int32_t before = selected_tags[club_name(c)][std::size_t(i)];
                if (before >= 0) expect_same(before, c.selected_team[i]);
            }
        }
        for (const STAFF_COMP_HISTORY& e : t.staff_comp_history.counted()) {
            expect_same(award_tags[+e.id].first, e.first_person_id);
            expect_same(award_tags[+e.id].second, e.second_person_id);
        }
        // The club holding a club global keeps it under its new id.
        ASSERT_GE(ARSENAL, 0);
        // The global is used as an index after renumbering, so reaching the name "Club 9" shows
        // that it was moved along with its record.
        EXPECT_EQ(club_name(t.clubs[ARSENAL]), "Club 9");
        // The national sides stay the last records.
        EXPECT_EQ(club_name(t.clubs[t.clubs.count - 1]), "Club " + std::to_string(world_clubs + 5));
    }
}

TEST_F(REDUCTION_TEST, dropped_people_leave_empty_links_and_minor_people_of_weak_nations_go)
{
    // Person 37 manages a club of nation 1 (standing 4) and has nothing else to keep him under code 1.
    const std::int32_t manager = 37;
    // Guards the premise: if the test world gave person 37 another nation, his removal below would
    // no longer test the rule for weak nations.
    ASSERT_EQ(+person(manager).nation, 1);
    person(manager).club = no_link;
    club(1).manager = manager;
    shrink_database_staff(1);
    for (const STAFF& s : tables().staff.counted()) EXPECT_NE(person_tag(s), person_tag_base + manager);
    // Club 1 now has an empty manager link (or a new one, never a stale one).
    for (const CLUB& c : tables().clubs.counted())
        if (c.manager != no_link) {
            // A stale id could still be a valid position and reach some other person. The test
            // therefore looks at the job of the person found, which must be 5 for any manager link
            // that is set.
            EXPECT_EQ(+tables().staff.get(c.manager)->club_job, 5);
        }
    bool award_cleared = false;
    // At least one history record must have lost its first person; otherwise the world would hold
    // no case of an award to someone dropped.
    for (const STAFF_COMP_HISTORY& e : tables().staff_comp_history.counted()) award_cleared = award_cleared || e.first_person_id == no_link;
    EXPECT_TRUE(award_cleared);
}

// The fault: the people of a played nation's club outside the divisions were kept on a 1-in-20 chance, so a
// club the chain later promoted (a reserve side from the holding division, a club from no division at all)
// played its seasons with one or two players, or none.
TEST_F(REDUCTION_TEST, clubs_of_a_played_nation_outside_the_divisions_keep_their_players)
{
    struct CASE {
        const char* what;
        std::int32_t division;
    };
    for (const CASE& c : {CASE{"in the holding division", 1}, CASE{"in no division", no_link}}) {
        SCOPED_TRACE(c.what);
        make_new_game_world(tables());
        // Makes division 1 the holding division, which is where the first case puts club 5. The
        // second case gives the club no division at all.
        A_LOWER_DIVISION = 1;
        // Both cases start from the same seed, so they differ in the club's division and not in
        // the draws.
        seed_random_numbers(3);
        // Club 5 of the played nation holds every player of that nation.
        club(5).division = c.division;
        // Collects the tags of the players moved to club 5 and strikes out each one found after
        // the reduction. Whatever remains in the set was dropped.
        std::set<std::int32_t> tags;
        for (std::int32_t id = 0; id < 36; ++id) {
            if (person(id).nation != 0) continue;
            person(id).club = 5;
            tags.insert(person_tag(person(id)));
        }
        shrink_database_staff(1);
        for (const STAFF& s : tables().staff.counted()) tags.erase(person_tag(s));
        EXPECT_TRUE(tags.empty()) << tags.size() << " players dropped";
    }
}

TEST_F(REDUCTION_TEST, people_sharing_a_record_each_get_their_own_copy)
{
    // People 0 and 3 belong to the played nation and play in a league: both are kept.
    person(3).player = person(0).player;
    person(3).preferences = person(0).preferences;
    shrink_database_staff(4);
    const STAFF* first = nullptr;
    const STAFF* second = nullptr;
    for (const STAFF& s : tables().staff.counted()) {
        // The two are found by tag, as their ids may have changed. The pointers lead into the
        // staff table and are used only while it stays as it is.
        if (person_tag(s) == person_tag_base + 0) first = &s;
        if (person_tag(s) == person_tag_base + 3) second = &s;
    }
    ASSERT_TRUE(first && second);
    EXPECT_NE(+first->player, +second->player);
    EXPECT_NE(+first->preferences, +second->preferences);
    // The record ids must differ while the player tags agree: the second person gets a copy with
    // the same content, not an empty record.
    EXPECT_EQ(player_tag(*tables().players.get(first->player)), player_tag(*tables().players.get(second->player)));
}

TEST_F(REDUCTION_TEST, english_names_follow_the_club_id_map)
{
    test_support::TEMP_FOLDER folder;
    const char* old = std::getenv("ZEV_TEMP");
    // The old value is copied before setenv, which may invalidate the pointer from getenv.
    // Afterwards that pointer serves only to tell whether the variable was set.
    const std::string old_temp = old ? old : "";
    ::setenv("ZEV_TEMP", folder.path().string().c_str(), 1);
    // Written from the full tables before the reduction, so the file follows the loaded club ids.
    // After the reduction a name can be found only by going through club_id_map.
    write_name_file(folder.file("eng.lng"), name_file_from_records(tables(), "E "));
    tables().database_language = LANGUAGE_FRENCH;
    release_english_names();
    shrink_database_staff(1);
    shrink_database_clubs(1);
    // If no club were dropped, new and loaded ids could be the same and the name check would pass
    // without the map.
    ASSERT_LT(tables().clubs.count, world_clubs + 6);
    for (const CLUB& c : tables().clubs.counted()) EXPECT_EQ(std::string(get_club_english_name_block(&c)), "E " + club_name(c));
    release_english_names();
    if (old) ::setenv("ZEV_TEMP", old_temp.c_str(), 1);
    else ::unsetenv("ZEV_TEMP");
}

TEST_F(REDUCTION_TEST, a_club_without_a_nation_is_reported_and_the_reduction_goes_on)
{
    shrink_database_staff(1);
    // Cleared after the staff reduction, so the errors counted below come from the club reduction
    // alone. The test takes no nation away from a club, so the world itself has to supply the one
    // that is reported.
    reports_.clear();
    shrink_database_clubs(1);
    EXPECT_GE(reports_.error_count(), 1u);
    ASSERT_TRUE(tables().club_id_map.has_value());
    EXPECT_LT(tables().clubs.count, world_clubs + 6);
}

TEST_F(REDUCTION_TEST, new_player_slots_sit_between_the_kept_people_and_the_human_slots)
{
    // A hundred more people of the played nation make room for one new slot a hundred.
    for (std::int32_t id = world_people; id < world_people + 200; ++id) {
        person(id).kind = 1;
        person(id).nation = 0;
    }
    shrink_database_staff(4);
    const DATABASE_TABLES& t = tables();
    int slots = 0;
    // Stops before the human slots, which are always the last people. Once one slot with first
    // name -2 has been counted, any further kept person breaks the order.
    for (std::int32_t id = 0; id < t.staff.count - human_slot_total; ++id) {
        const STAFF& s = t.staff[id];
        if (s.first_name != -2) {
            EXPECT_EQ(slots, 0) << "a kept person after a new slot";
            continue;
        }
        ++slots;
        // The new slots are still blanks with fixed marks: kind 2, job 11 and a potential of 0, -1
        // or -2. The initialisation gives them names and real abilities later.
        EXPECT_EQ(+s.kind, 2);
        EXPECT_EQ(+s.club_job, 11);
        EXPECT_GE(+s.nation, 0);
        ASSERT_LT(+s.player, t.players.count);
        const std::int16_t potential = t.players.get(s.player)->potential_ability;
        EXPECT_TRUE(potential == 0 || potential == -1 || potential == -2);
    }
    EXPECT_GT(slots, 0);
    // One slot for each full hundred of the other people, human slots included: 250 others would
    // give 2.5, cut to 2.
    EXPECT_EQ(slots, static_cast<int>((t.staff.count - slots) * 0.01));
    // Unlike the staff table, this one keeps no records behind the counted ones, so the last ten
    // can be reached from count.
    EXPECT_EQ(t.non_players.count, t.non_players.allocated());
    for (std::int32_t i = t.non_players.count - 10; i < t.non_players.count; ++i)
        for (int k = 0; k < 8; ++k) EXPECT_EQ(+t.non_players[i].linked_staff[k], no_link);
}

}  // namespace
}  // namespace database_test

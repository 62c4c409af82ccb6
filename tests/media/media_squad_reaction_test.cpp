// The squad's reaction to a manager's answer, player by player: the criticised or backed player himself and
// his team-mates, by how fair the press found the answer, with the strain it puts on them and the walk-out of
// a foreigner criticised unfairly. Each row is played over many seeds: what it must do at least once and what
// it must never do (every squad member is skipped now and then by his happiness, so nothing happens every time).
#include <gtest/gtest.h>

#include <cstdint>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/preferences.h"
#include "code/database/records/club_squad.h"
#include "code/media/media.h"
#include "code/services/discipline.h"
#include "code/services/people.h"
#include "code/services/transfers.h"
#include "tests/media/media_fixture.h"

namespace {

using namespace media_test;

// Rated as the average player: the press score then rests on the subtype's own term alone.
class AVERAGE_STATS : public PLAYER_STATS_SERVICES {
public:
    // Column 17 returns the same 6.8 as get_average_rating(), so the player stands neither above
    // nor below the average. Changing one without the other would shift the press score of every
    // row.
    double get_stat(const PLAYER&, int, int column, double) const override { return column == 1 ? 20 : column == 17 ? 6.8 : 0.0; }
    double get_average_rating(int) const override { return 6.8; }
};
class AVERAGE_FORM : public PLAYER_PROFILE_SERVICES {
public:
    double get_form(const PLAYER&) const override { return 34.0; }  // x 0.2 = the average rating
};

// Records a walk-out instead of carrying it out. The members are mutable because go_awol() is
// const in the interface. The count is not reset between runs, so play() compares it with the
// value from before the reaction.
class ABSENCES : public AWOL_CALLS {
public:
    bool exists() const override { return true; }
    void go_awol(const STAFF& s, const CLUB* c, int kind) const override
    {
        ++gone;
        last_person = s.id;
        with_club = c != nullptr;
        last_kind = kind;
    }
    // The -1 values cannot be mistaken for a recorded person or for kind 0, so a test can tell
    // that a call really set them.
    mutable int gone = 0, last_person = -1, last_kind = -1;
    mutable bool with_club = false;
};

class ARRANGED : public TRANSFER_SERVICES {
public:
    bool is_transfer_arranged(const STAFF&) const override { return arranged; }
    bool arranged = false;
};

// What one reaction did.
enum OBSERVED : unsigned {
    // Each outcome has a bit of its own, so the results of many seeds can be joined with OR and
    // compared with a row's masks in one step.
    turned = 1u << 0,           // the player dislikes his manager
    grievance_8 = 1u << 1,      // wants another manager
    grievance_400 = 1u << 2,    // a team-mate's upset about his treatment
    grievance_80000 = 1u << 3,  // hurt by the manager's comments
    grievance_8000000 = 1u << 4,
    // Reported only if the row gave the player this grievance beforehand, as it is the removal
    // that counts.
    grievance_40000_gone = 1u << 5,
    upset_80 = 1u << 6,
    // Means that contentment is no longer the 0 that play() set; it does not tell whether it rose
    // or fell.
    relationship_moved = 1u << 7,
    strain_up = 1u << 8,
    strain_cleared = 1u << 9,
    walked_out = 1u << 10,
    mate_happier = 1u << 11,
    mate_unhappier = 1u << 12,
};

// The rows fill this by position, so the order of the four numbers matters.
struct VALUES {
    int loyalty, pressure, professionalism, temperament;
};

struct CASE {
    const char* what;
    int band;  // the press score S against his standing T: 2 S > T + 1.5, 1 S > T + 0.5, 0 within 0.5, -1, -2
    int subtype;
    int flags;
    int age;      // subtype 4 scores (35 - age) / 3: 26 scores +3, 35 scores 0, 44 scores -3
    // A poor form gives a positive score: -25.8 comes to 25.8 x 0.11667, or about +3.
    double form;  // the club's form: subtype 30 scores -form x (1/60 + 0.1)
    VALUES own;
    int mate;     // 0 no team-mate, 1 the player is his favourite, 2 he dislikes the player
    VALUES mates;
    bool foreign, arranged;
    int strain;                 // the player's (and team-mate's) strain before
    std::uint32_t grievances;   // the player's grievances before
    // `seen` lists what must happen under at least one seed, `never` what must not happen under
    // any. An outcome in neither mask is left open, so a mask of 0 demands nothing.
    unsigned seen, never;
};

class SQUAD_REACTION : public PRESS_WORLD {
protected:
    void SetUp() override
    {
        PRESS_WORLD::SetUp();
        install_service<PLAYER_STATS_SERVICES>(&stats);
        install_service<PLAYER_PROFILE_SERVICES>(&form);
        install_service<AWOL_CALLS>(&absences);
        install_service<TRANSFER_SERVICES>(&transfers);
        media = create_media(nullptr, 0);
    }

    // Index 3 is skipped on purpose: temperament sits at index 4, and these rows do not set the
    // attribute between.
    static void set_values(STAFF& s, const VALUES& v)
    {
        s.personal_89[0] = static_cast<std::int8_t>(v.loyalty);
        s.personal_89[1] = static_cast<std::int8_t>(v.pressure);
        s.personal_89[2] = static_cast<std::int8_t>(v.professionalism);
        s.personal_89[4] = static_cast<std::int8_t>(v.temperament);
    }

    // Whether the person's dislikes list `id` (the packed places read by index and by value).
    static bool disliked_by(const PREFS& likes, std::int32_t id)
    {
        for (int at = 0; at < 3; ++at)
            if (likes.disliked_staff[at] == id) return true;
        return false;
    }

    // One reaction of the row under the seed; what it did.
    unsigned play(const CASE& c, std::int32_t seed)
    {
        // The reaction changes the player, his contract, his preferences and his strain, so each
        // seed starts from a freshly built state. Without that a grievance from one seed would be
        // counted again in the next.
        STAFF& P = make_player(1, 0, 0, 5000);
        P.age = static_cast<std::int8_t>(c.age);
        P.nation = c.foreign ? 2 : 0;
        // Removes any second nationality, so that `foreign` alone decides whether he counts as a
        // foreigner.
        P.second_nation = no_link;
        P.club_job = 11;  // a player: his contract takes grievances
        P.personal_87 = 10;
        set_values(P, c.own);
        db().players.get(0)->work_rate = 10;
        STAFF_CONTRACT& k = contracts.held[1];
        k.grievances = static_cast<std::int32_t>(c.grievances);
        k.upset_flags = 0;
        k.contentment = 0;
        k.playing_time_satisfaction = 100;
        // Emptied first, so that the squad consists of the player and, if the row asks for one,
        // his single team-mate.
        for (int at = 0; at < squad_places; ++at) club(0).squad[at] = no_link;
        club(0).squad[0] = 1;
        for (int i = 0; i < 3; ++i) prefs(1).favourite_staff[i] = prefs(1).disliked_staff[i] = no_link;
        // add_strain() adds to what is already there, so the old strain has to be cleared for the
        // player to start at exactly the row's value.
        media->clear_strain(P);
        media->add_strain(P, c.strain);
        if (c.mate) {
            STAFF& N = make_player(2, 1, 0, 5000);
            set_values(N, c.mates);
            N.club_job = 11;
            contracts.held[2].playing_time_satisfaction = 100;
            club(0).squad[1] = 2;
            for (int i = 0; i < 3; ++i) prefs(2).favourite_staff[i] = prefs(2).disliked_staff[i] = no_link;
            (c.mate == 1 ? prefs(2).favourite_staff : prefs(2).disliked_staff)[0] = 1;
            media->clear_strain(N);
            media->add_strain(N, c.strain);
        }
        transfers.arranged = c.arranged;
        const int gone_before = absences.gone;

        // Seeded directly before the reaction, so that random numbers used while building the
        // state cannot shift the sequence. A failing seed can therefore be replayed by itself.
        seed_random_numbers(seed);
        media->apply_squad_reaction(club(0), c.subtype, c.flags, c.form, 1, 0, &P);

        unsigned did = 0;
        const auto grievances = static_cast<std::uint32_t>(k.grievances);
        if (disliked_by(prefs(1), club(0).manager)) did |= turned;
        if (grievances & 0x8) did |= grievance_8;
        if (grievances & 0x400) did |= grievance_400;
        if (grievances & 0x80000) did |= grievance_80000;
        if (grievances & 0x8000000) did |= grievance_8000000;
        if ((c.grievances & 0x40000) && !(grievances & 0x40000)) did |= grievance_40000_gone;
        if (k.get_upset_flags() & 0x80) did |= upset_80;
        if (k.contentment != 0) did |= relationship_moved;
        // The strain of both people is added up and compared with twice the starting value. With a
        // start of 30 and a team-mate the sum has to pass 60 to count as a rise, so a rise in one
        // can be hidden by a fall in the other.
        const int strain = media->get_strain(1) + (c.mate ? media->get_strain(2) : 0);
        const int before = c.strain * (c.mate ? 2 : 1);
        if (strain > before) did |= strain_up;
        // Looks at the player alone, and only when he had some strain to lose; a start at 0 is not
        // reported as cleared.
        if (c.strain > 0 && media->get_strain(1) == 0) did |= strain_cleared;
        if (absences.gone > gone_before) did |= walked_out;
        if (c.mate) {
            // The team-mate's morale is measured against 10, which is taken as his morale before
            // the reaction.
            const int morale = db().players.get(1)->morale;
            if (morale > 10) did |= mate_happier;
            if (morale < 10) did |= mate_unhappier;
        }
        return did;
    }

    AVERAGE_STATS stats;
    AVERAGE_FORM form;
    ABSENCES absences;
    ARRANGED transfers;
    MEDIA* media = nullptr;
};

TEST_F(SQUAD_REACTION, each_branch_reaches_the_player_and_his_team_mates_as_the_answer_was_fair)
{
    const VALUES plain{10, 10, 10, 10};
    const int criticised = squad_criticised, backed = squad_backed;
    const CASE cases[] = {
        {"criticised unfairly without professionalism: he turns on the manager", 2, 4, criticised, 26, 0, {10, 10, 0, 10}, 0, {},
         false, false, 0, 0, turned | grievance_8 | relationship_moved, grievance_80000 | walked_out},
        {"criticised unfairly, subtype 19: the upset flag, not the grievance", 1, 19, criticised, 35, 0, {10, 1, 20, 10}, 0, {},
         false, false, 0, 0, upset_80 | relationship_moved, grievance_80000},
        {"a foreigner at odds with his manager walks out after explicit unfair criticism", 2, 3, criticised, 25, 0, {0, 0, 20, 1}, 0,
         {}, true, false, 0, 0, walked_out | strain_up, 0},
        {"a native player never walks out", 2, 3, criticised, 25, 0, {0, 0, 20, 1}, 0, {}, false, false, 0, 0, strain_up, walked_out},
        {"nor does one whose move is agreed", 2, 3, criticised, 25, 0, {0, 0, 20, 1}, 0, {}, true, true, 0, 0, 0, walked_out},
        {"nor one criticised only by silence", 2, 3, 0, 25, 0, {0, 0, 20, 1}, 0, {}, true, false, 0, 0, relationship_moved,
         walked_out},
        {"criticised fairly: his relationship stays", -2, 4, criticised, 44, 0, plain, 0, {}, false, false, 0, 0, 0,
         relationship_moved | grievance_80000 | turned},
        {"criticised neither fairly nor unfairly: he may turn and ask for backing under strain", 0, 4, criticised, 35, 0,
         {0, 10, 0, 1}, 0, {}, false, false, 0, 0, relationship_moved | turned | grievance_80000 | strain_up, grievance_8},
        {"a hard worker criticised for the first time shakes off his strain", -2, 4, criticised, 44, 0, {10, 10, 20, 10}, 0, {}, false,
         false, 30, 0, strain_cleared, walked_out},
        {"backed, with pressure to spare: the grievance of wanting backing goes", -1, 4, backed, 35, 0, {10, 20, 10, 10}, 0, {}, false,
         false, 0, 0x40000, grievance_40000_gone, grievance_80000 | relationship_moved},
        {"backed though he deserved criticism, without professionalism: strain", -2, 4, backed, 44, 0, {10, 10, 0, 10}, 0, {}, false,
         false, 0, 0, strain_up, strain_cleared},
        {"backed on injuries while the squad is fit and he is disloyal", 0, 19, backed, 35, 0, {1, 10, 10, 10}, 0, {}, false, false,
         0, 0x2000000, grievance_8000000, relationship_moved},
        {"a favourite team-mate resents unfair criticism", 2, 4, criticised, 26, 0, plain, 1, {20, 10, 10, 10}, false, false, 0, 0,
         grievance_400, 0},
        {"a team-mate without loyalty never minds fair criticism", -2, 4, criticised, 44, 0, plain, 1, {0, 10, 10, 10}, false, false,
         0, 0, 0, grievance_400},
        {"a team-mate who dislikes him enjoys the criticism", 0, 4, criticised, 35, 0, plain, 2, {10, 10, 10, 10}, false, false, 0, 0,
         mate_happier, mate_unhappier},
        {"backing one who questioned his team-mates sours those who dislike him", 2, 30, backed, 35, -25.8, plain, 2,
         {10, 10, 10, 10}, false, false, 0, 0, mate_unhappier, mate_happier},
        {"backing a favourite cheers his friends", 2, 4, backed, 26, 0, plain, 1, {10, 10, 10, 10}, false, false, 0, 0, mate_happier,
         mate_unhappier},
        {"the answer strains the unprofessional", 0, 4, squad_strain, 35, 0, {10, 10, 0, 10}, 0, {}, false, false, 0, 0, strain_up,
         0},
        {"never beyond 50", 0, 4, squad_strain, 35, 0, {10, 10, 0, 10}, 0, {}, false, false, 50, 0, 0, strain_up},
    };
    for (const CASE& c : cases) {
        // The row's premise: how the press scores him against his standing (no relationship, no feelings
        // about his manager, so T rests on his pressure alone).
        {
            // Checks the band the row claims before playing it, so that a change to the press
            // score shows up as a broken premise and not as a puzzling reaction. The standing T is
            // (pressure - 10) / 15: pressure 1 gives -0.6, so a score of 0 lies 0.6 above it and
            // fits band 1. Pressure 20 gives about +0.67, which puts the same score in band -1.
            STAFF& P = make_player(1, 0, 0, 5000);
            P.age = static_cast<std::int8_t>(c.age);
            const double D = MEDIA::get_press_score(P, club(0), nullptr, c.subtype, 1, c.form) - (c.own.pressure - 10) * 0.06666667;
            // Bands 1 and -1 have no outer limit, so a difference of 2 would also pass as band 1.
            // Only band 0 is closed on both sides.
            const bool holds = c.band == 2 ? D > 1.5 : c.band == 1 ? D > 0.5 : c.band == 0 ? D > -0.5 && D < 0.5 : c.band == -1 ? D < -0.5 : D < -1.5;
            EXPECT_TRUE(holds) << c.what << ": S - T = " << D;
        }
        unsigned seen = 0;
        for (std::int32_t seed = 1; seed <= 60; ++seed) {
            const unsigned did = play(c, seed);
            seen |= did;
            // Checked for every seed so that the message can name the one that broke the rule,
            // while `seen` can be judged only once all sixty have been played.
            EXPECT_EQ(did & c.never, 0u) << c.what << " (seed " << seed << ")";
        }
        EXPECT_EQ(seen & c.seen, c.seen) << c.what;
    }
}

TEST_F(SQUAD_REACTION, the_walk_out_is_the_press_s_own_kind_without_a_club)
{
    // The same values as the walk-out row in the table above. Both masks are 0 because play() does
    // not look at them.
    const CASE c{"walks out", 2, 3, squad_criticised, 25, 0, {0, 0, 20, 1}, 0, {}, true, false, 0, 0, 0, 0};
    // Stops at the first walk-out, so the recorded person, club and kind belong to that one.
    for (std::int32_t seed = 1; seed <= 60 && absences.gone == 0; ++seed) play(c, seed);
    // Has to come first: with_club starts as false, so the check on it would pass even if nobody
    // had walked out.
    ASSERT_GT(absences.gone, 0);
    EXPECT_EQ(absences.last_person, 1);
    EXPECT_FALSE(absences.with_club);
    EXPECT_EQ(absences.last_kind, 0);
}

TEST_F(SQUAD_REACTION, strain_is_kept_with_the_press_store_and_refused_when_damaged)
{
    // Strain adds up but stops at 255: 200 + 100 gives 255 and does not wrap round to 44. A person
    // without an entry, or with a negative id, reads as 0.
    media->add_strain(staff(3), 200);
    media->add_strain(staff(3), 100);
    media->add_strain(staff(7), 4);
    EXPECT_EQ(media->get_strain(3), 255);
    EXPECT_EQ(media->get_strain(5), 0);
    EXPECT_EQ(media->get_strain(-1), 0);
    const std::vector<std::uint8_t> bytes = media->write_strain_dat();
    // A count of four bytes, then five bytes for each person: four for the id and one for the
    // strain. Two people make 4 + 2 x 5 = 14 bytes.
    ASSERT_EQ(bytes.size(), 4u + 2 * 5u);

    // A second object is used so that the values can only have come from the bytes. Writing them
    // out again must give the same bytes.
    MEDIA loaded;
    ASSERT_TRUE(loaded.read_strain_dat(bytes));
    EXPECT_EQ(loaded.get_strain(3), 255);
    EXPECT_EQ(loaded.get_strain(7), 4);
    EXPECT_EQ(loaded.write_strain_dat(), bytes);

    struct DAMAGE {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    // The offsets follow that layout. Byte 4 is the low byte of the first id, so 9 puts that
    // person after person 7; byte 7 is its high byte, so 0x7f makes the id enormous; byte 8 is the
    // first strain.
    const DAMAGE damages[] = {
        {"a count beyond the bytes", 0, 3},
        {"persons out of order", 4, 9},
        {"a person outside the database", 7, 0x7f},
        {"a strain of 0", 8, 0},
    };
    for (const DAMAGE& d : damages) {
        std::vector<std::uint8_t> damaged = bytes;
        damaged[d.at] = d.value;
        MEDIA refused;
        // Some strain is entered beforehand to show that a refused read changes nothing: the 9
        // must still be there afterwards.
        refused.add_strain(staff(2), 9);
        EXPECT_FALSE(refused.read_strain_dat(damaged)) << d.what;
        EXPECT_EQ(refused.get_strain(2), 9) << d.what;
    }
    std::vector<std::uint8_t> longer = bytes;
    // The length has to match the count exactly, so even a single zero byte at the end makes the
    // data refused.
    longer.push_back(0);
    EXPECT_FALSE(MEDIA().read_strain_dat(longer));
}

}  // namespace

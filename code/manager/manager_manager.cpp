// The manager manager's club records at a new game and the board's confidence.
#include "code/manager/manager_manager.h"

#include <algorithm>
#include <cstring>

#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

namespace {

// Gives a club without a manager a neutral record, with all four confidences at the middle of the
// scale. It replaces the aims of 0 that initialise_all_clubs has just set.
void no_manager_state(MANAGER_CONFIDENCE& c)
{
    for (int i = 0; i < 4; ++i) c.confidence[i] = 5000;
    c.aims = 16;
    for (int i = 0; i < 4; ++i) c.scores[i] = 0;
    c.flags = 0;
    // Clears the low five bits and keeps the top three, so 0x25 becomes 0x20.
    c.board_request &= 0xE0;
    c.board_request_count = 0;
    c.extra_funds = 0;
    c.budget_rise = 0;
    c.fa_bits = 0;
}

// One confidence value: r plus a draw of `spread` minus a draw of 500, corrected at both ends.
std::int16_t draw_confidence(float r, int spread, int low, int low_spread, int high, bool first)
{
    // Drawn in its own statement so that this draw always comes before the draw of 500; inside one
    // expression the order would be up to the compiler.
    const std::int32_t up = random_number(spread);
    int value = static_cast<int>(r + static_cast<float>(up) - static_cast<float>(random_number(500)));
    // A low value is redrawn just above the floor: with low 5750, a result of 5600 and a draw of
    // 200 give 5950. The first confidence is redrawn near the top instead of cut off, so 9800 with
    // a draw of 120 becomes 9880, and it ignores `high`. These corrections use extra draws, so the
    // number of draws varies from club to club.
    if (value < low) value = low + random_number(low_spread);
    else if (first && value > 9500) value = 10000 - random_number(500);
    else if (!first && value > high) value = high;
    return static_cast<std::int16_t>(value);
}

// Ties people to their national sides and reduces their national jobs to manager, player-manager,
// player or none. Ids are walked upwards, so if two people manage the same side, the higher id
// ends up in the post.
void national_staff()
{
    DATABASE_TABLES& t = database_tables();
    for (std::int32_t id = 0; id < t.staff.count; ++id) {
        STAFF& person = t.staff.records[static_cast<std::size_t>(id)];
        CLUB* side = t.clubs.get(person.national_side);
        if (!side) continue;
        int job = person.national_job;
        if (job == job_manager || job == job_player_manager) {
            side->manager = id;
        } else if (job == job_player_assistant_manager || job == job_player_coach) {
            // A playing assistant or playing coach counts as a player if he has a player record;
            // otherwise he becomes a coach and loses the side.
            if (t.players.get(person.player)) {
                job = job_player;
            } else {
                job = job_coach;
                person.national_side = -1;
            }
        } else if (job != job_player) {
            person.national_side = -1;
        }
        person.national_job = static_cast<std::int8_t>(job);
        // A job that isn't kept moves to the club job if the person has neither club nor club job.
        // A playing coach with no player record, club or club job thus ends with club job coach,
        // national job 0 and no side.
        if (job != job_manager && job != job_player && job != job_player_manager) {
            if (person.club < 0 && person.club_job == 0) person.club_job = static_cast<std::int8_t>(job);
            person.national_job = 0;
        }
    }
}

// Uses -1 for an empty post. The loop bounds must match the sizes of the side's staff arrays.
void clear_side_staff(CLUB& side)
{
    side.chairman = side.manager = side.assistant_manager = -1;
    for (int i = 0; i < 3; ++i) side.directors[i] = side.physios[i] = -1;
    for (int i = 0; i < 5; ++i) side.coaches[i] = -1;
    for (int i = 0; i < 7; ++i) side.scouts[i] = -1;
}

}  // namespace

DATE never_arrogant_date() { return DATE::DATE_from_dmy(23, 6, 1971); }
// Differs from never_arrogant_date in the month, so the two markers are not interchangeable.
DATE never_job_seeking_date() { return DATE::DATE_from_dmy(23, 7, 1971); }

// Makes one record per club, indexed by club id, which confidence_at relies on. The lists must be
// emptied before initialise_all_clubs, since that opens new vacancies that a later clear would
// throw away.
void MANAGER_MANAGER::new_game()
{
    clubs.assign(static_cast<std::size_t>(std::max(0, database_tables().clubs.count)), MANAGER_CONFIDENCE{});
    vacancies.clear();
    departures.clear();
    reserved_records.clear();
    ultimatum_clubs.clear();
    appeals.clear();
    initialise_all_clubs();
}

MANAGER_CONFIDENCE* MANAGER_MANAGER::confidence_at(std::int32_t club)
{
    // The pointer leads into the vector, so it must not be kept across new_game, which refills it.
    return club >= 0 && static_cast<std::size_t>(club) < clubs.size() ? &clubs[static_cast<std::size_t>(club)] : nullptr;
}

MANAGER_CONFIDENCE* MANAGER_MANAGER::get_confidence(const CLUB* club) { return club ? confidence_at(club->id) : nullptr; }

std::int16_t MANAGER_MANAGER::get_manager_confidence(const CLUB* club)
{
    const MANAGER_CONFIDENCE* record = get_confidence(club);
    // 0 stands for no record; the confidence changes clamp at 1 and so never produce it.
    return record ? record->confidence[0] : 0;
}

void MANAGER_MANAGER::change_board_confidence(const CLUB* club, int delta)
{
    MANAGER_CONFIDENCE* c = get_confidence(club);
    if (!c) return;
    const int value = c->confidence[0] + delta;
    c->confidence[0] = static_cast<std::int16_t>(std::clamp(value, 1, 10000));
}

void MANAGER_MANAGER::initialise_all_clubs()
{
    // Must come first, because it fills in the managers of the national sides that the loop then
    // asks for.
    national_staff();
    DATABASE_TABLES& t = database_tables();
    const MANAGER_SERVICES& managers = service<MANAGER_SERVICES>();
    const COMPETITION_SERVICES& comps = service<COMPETITION_SERVICES>();
    const std::int32_t count = std::min<std::int32_t>(t.clubs.count, static_cast<std::int32_t>(clubs.size()));
    for (std::int32_t id = 0; id < count; ++id) {
        CLUB& club = t.clubs.records[static_cast<std::size_t>(id)];
        MANAGER_CONFIDENCE& c = clubs[static_cast<std::size_t>(id)];
        const bool national = is_national_team(&club) != 0;
        const NATION* nation = t.nations.get(club.nation);
        // A national side without a nation or continent is skipped and keeps its default record.
        if (national && (!nation || nation->continent < 0)) continue;
        if (is_national_youth_team(&club)) clear_side_staff(club);
        c.arrogance_date = never_arrogant_date();
        c.aims = 0;
        c.target_position = 0;
        c.last_statement_date = game_state().today;
        c.fa_request_count = 0;
        // The square of half the reputation: 6000 gives 9,000,000.
        c.reputation_baseline = static_cast<double>(club.reputation) * club.reputation * 0.25;
        c.transfer_balance = 0;
        STAFF* manager = get_club_manager(&club);
        if (manager) {
            c.job_interest_date = never_job_seeking_date();
            NON_PLAYER* data = t.non_players.get(manager->non_player);
            float w;
            bool correct = true;
            // Picks w, the manager's standing. A human-run club with no usable manager record gets
            // a flat 4500, which also bypasses the corrections below.
            if (managers.is_human_managed_club(club, 0, 1, nullptr, 0)) {
                if (club.manager >= 0 && data) {
                    w = data->current_reputation;
                } else {
                    w = 4500;
                    correct = false;
                }
            } else if (data) {
                w = data->current_reputation;
                // Lifts a computer manager to at least three quarters of his club's reputation,
                // but w was read beforehand: at a club of 8000, a manager of 5000 is stored as
                // 6000 while w stays 5000.
                if (data->current_reputation < 0.75f * club.reputation)
                    data->current_reputation = static_cast<std::int16_t>(0.75f * club.reputation);
            } else {
                w = club.reputation;
            }
            if (correct) {
                if (w == 0) w = club.reputation != 0 ? 0.75f * club.reputation : 5000.0f;
                else if (w < 500) w = 500.0f + static_cast<float>(random_number(1000));
            }
            float x = 0.5f * club.reputation + 2500;
            if (x == 0) x = 1.5f * w;
            else if (x < 500) x = 250.0f + static_cast<float>(random_number(750));
            // Weighs the manager against the club: at a club of 6000, x is 5500, so w of 5500
            // gives 7500 and w of 4400 gives 6000.
            const float r = w / x * 7500.0f;
            c.confidence[0] = draw_confidence(r, 500, 5750, 750, 10000, true);
            c.confidence[1] = draw_confidence(r, 500, 5750, 500, 10000, false);
            // The wider upward draws here and on the next line make the last two confidences lean
            // higher than the first two, though all start from the same r.
            c.confidence[2] = draw_confidence(r, 1750, 5500, 250, 10000, false);
            c.confidence[3] = draw_confidence(r, 2500, 5500, 250, 10000, false);
            for (int i = 0; i < 4; ++i) c.scores[i] = 0;
            c.flags = 0;
            c.board_request &= 0xE0;
            c.board_request_count = 0;
            c.extra_funds = 0;
            c.budget_rise = 0;
            c.fa_bits = 0;
            set_season_expectations(&club, 1);
            continue;
        }
        int is_parent = 0;
        // The call fills in is_parent, so it has to stand left of the test. A managerless club
        // caught here gets neither the neutral record nor a vacancy.
        if (get_affiliated_club(&club, &is_parent, 0) && is_parent) continue;
        no_manager_state(c);
        bool open = club_is_in_playable_league(&club) != 0;
        // Outside the playable leagues, a club still opens its job if it is not a national side,
        // its division exists and its nation has either of the two lowest selection flags set.
        if (!open && !national && club.division >= 0 && nation && comps.comp_exists(club.division) &&
            (nation->selection_flags & 0x3))
            open = true;
        if (open) {
            set_season_expectations(&club, 1);
            // Null because nobody has left: the post is simply empty at the start of the game.
            add_job_vacancy(&club, nullptr);
        }
    }
}

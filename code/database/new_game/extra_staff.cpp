#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/random.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/names/person_names.h"
#include "code/database/new_game/reduction.h"
#include "code/database/records/table_kinds.h"

namespace {

constexpr std::int32_t most_generated = fresh_person_count;

class STAFF_MAKER {
public:
    explicit STAFF_MAKER(DATABASE_TABLES& tables) : tables_(tables)
    {
        // The spares lie directly below the human-manager slots; only true spares are used.
        const std::int32_t top = tables.staff.count - human_slot_total - 1;
        while (available_ < most_generated && top - available_ >= 0 &&
               tables.staff[top - available_].kind == 6)
            ++available_;
    }

    std::int32_t made() const { return made_; }

    // The next spare person made a non-player of the nation's names; null (reported) when none is left.
    STAFF* make(std::int32_t name_nation)
    {
        if (made_ >= available_) {
            REPORT_ERROR();
            return nullptr;
        }
        const std::int32_t position = tables_.staff.count - human_slot_total - 1 - made_;
        STAFF& person = tables_.staff[position];
        ++made_;
        person.id = position;
        const NATION* nation = tables_.nations.get(name_nation);
        const PERSON_NAME* first = random_first_name_for_nation(nation);
        const PERSON_NAME* second = random_second_name_for_nation(nation);
        const PERSON_NAME* common = get_blank_common_name();
        person.first_name = first ? first->id : no_link;
        person.second_name = second ? second->id : no_link;
        person.common_name = common ? common->id : no_link;
        person.kind = 1;
        const std::int32_t year = 1940 + random_number(26);
        const std::int32_t month = random_number(11);
        const std::int32_t day = 1 + random_number(27);
        DATE born;
        born.set_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month), static_cast<std::uint16_t>(year));
        person.date_of_birth = born;
        return &person;
    }

private:
    DATABASE_TABLES& tables_;
    std::int32_t available_ = 0;
    std::int32_t made_ = 0;
};

bool nation_selected(const DATABASE_TABLES& tables, std::int32_t nation_id)
{
    const NATION* nation = nation_id >= 0 && nation_id < tables.nations.count ? tables.nations.get(nation_id) : nullptr;
    return nation && nation->selection_flags != 0;
}

struct SLOT_JOB {
    std::size_t offset;  // the job's slots in the CLUB record
    int slots;
    std::int8_t job;
};

constexpr SLOT_JOB coach_slots = {offsetof(CLUB, coaches), 5, 8};
constexpr SLOT_JOB scout_slots = {offsetof(CLUB, scouts), 7, 9};
constexpr SLOT_JOB physio_slots = {offsetof(CLUB, physios), 3, 10};

RECORD_LINK slot_at(const CLUB& club, const SLOT_JOB& job, int i)
{
    RECORD_LINK link;
    std::memcpy(&link, reinterpret_cast<const std::uint8_t*>(&club) + job.offset + 4 * static_cast<std::size_t>(i), 4);
    return link;
}

void set_slot(CLUB& club, const SLOT_JOB& job, int i, RECORD_LINK link)
{
    std::memcpy(reinterpret_cast<std::uint8_t*>(&club) + job.offset + 4 * static_cast<std::size_t>(i), &link, 4);
}

bool skipped_english_club(const CLUB& club) { return ENGLAND >= 0 && club.nation == ENGLAND && club.reputation <= 500; }

}  // namespace

int generate_extra_non_playing_staff()
{
    DATABASE_TABLES& tables = database_tables();
    const std::int32_t club_count = tables.clubs.count;
    const std::int32_t first_national_side = club_count - 2 * tables.nations.count;

    // Every coach with a club must hold one of its coach slots.
    for (const STAFF& person : tables.staff.counted()) {
        if (person.club_job != coach_slots.job) continue;
        const CLUB* club = person.club < club_count ? tables.clubs.get(person.club) : nullptr;
        if (!club) continue;
        bool found = false;
        for (int i = 0; i < coach_slots.slots; ++i) found = found || slot_at(*club, coach_slots, i) == person.id;
        if (!found) {
            REPORT_ERROR();
            break;
        }
    }

    STAFF_MAKER maker(tables);
    for (const SLOT_JOB& job : {coach_slots, scout_slots, physio_slots}) {
        for (std::int32_t id = 0; id < first_national_side; ++id) {
            CLUB& club = tables.clubs[id];
            if (skipped_english_club(club) || !nation_selected(tables, club.nation)) continue;
            int is_parent = 0;
            if (get_affiliated_club(&club, &is_parent, 1) && is_parent) continue;
            const int wanted = std::clamp((club.reputation + 500) * job.slots / 10000, 1, job.slots);
            int present = 0;
            for (int i = 0; i < job.slots; ++i) present += slot_at(club, job, i) != no_link ? 1 : 0;
            while (present < wanted) {
                STAFF* person = maker.make(club.nation);
                if (!person) return 0;
                person->nation = club.nation;
                person->club = club.id;
                person->club_job = job.job;
                for (int i = 0; i < job.slots; ++i) {
                    if (slot_at(club, job, i) == no_link) {
                        set_slot(club, job, i, person->id);
                        break;
                    }
                }
                ++present;
            }
        }
    }

    for (std::int32_t id = 0; id < club_count; ++id) {
        const CLUB& club = tables.clubs[id];
        if (skipped_english_club(club)) continue;
        const bool national_side = id >= first_national_side;
        const bool qualifies = national_side ||
                               (club.nation != no_link && club.division != no_link && nation_selected(tables, club.nation) &&
                                club.reputation != 0) ||
                               club.reputation > 7500;
        if (!qualifies || club.manager != no_link) continue;
        STAFF* person = maker.make(club.nation);
        if (!person) return 0;
        person->club_job = 5;
        person->national_job = 5;
        person->club = no_link;
        person->national_side = no_link;
    }
    debug_text("generated %ld extra non playing staff", static_cast<long>(maker.made()));
    return 1;
}

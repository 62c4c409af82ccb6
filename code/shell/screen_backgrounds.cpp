/*
 * Chooses the background picture of a screen from the table read out of pics.cfg and hands it to
 * the screen manager. The setters for database objects collect related objects in order of
 * preference and pass them to set_object_background, which falls back from the object's own
 * picture to a related one, then to one of its kind, then to a random default. A screen that
 * already has a background is left alone, except by set_background_picture. The table and the
 * on/off switch belong to one shared object, and setup_background_system has to fill the table
 * before any picture can be found.
 */
#include "code/shell/screen_backgrounds.h"

#include <cstdio>
#include <string>

#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "code/database/names/english_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"

namespace {

SCREEN_BACKGROUNDS the_backgrounds;

// Section numbers below this are cast to and from BACKGROUND_KIND, so the order of the kinds and
// of the table's sections must agree.
constexpr int object_sections = 6;  // nations ... staff: the sections named after database objects

const DATABASE_TABLES& tables() { return database_tables(); }

// The key of a person: "first second day/month/year", "*" for a missing name.
std::string staff_key(const STAFF& person)
{
    const PERSON_NAME* first = tables().first_names.get(person.first_name);
    const PERSON_NAME* second = tables().second_names.get(person.second_name);
    const DATE born = person.date_of_birth;
    char key[160];
    // The month is written one higher than get_month gives: day 3, month 4, year 1970 with no
    // first name and the second name Silva becomes "* Silva 3/5/1970". Entries for staff in
    // pics.cfg have to follow this form.
    std::snprintf(key, sizeof key, "%s %s %d/%d/%d", first ? first->text : "*", second ? second->text : "*",
                  born.get_day_of_month(), born.get_month() + 1, static_cast<int>(born.year));
    return key;
}

// The name an object is listed under in its section of pics.cfg ("" for none).
std::string object_key(BACKGROUND_KIND kind, const void* object)
{
    // The casts below trust the kind, so it must match the object's real type. A null name becomes
    // "", which pick treats as no picture.
    const char* name = nullptr;
    switch (kind) {
    case BACKGROUND_KIND::nations: name = get_nation_english_name(static_cast<const NATION*>(object)); break;
    case BACKGROUND_KIND::clubs: name = get_club_english_name_block(static_cast<const CLUB*>(object)); break;
    case BACKGROUND_KIND::stadiums: name = get_stadium_english_name(static_cast<const STADIUM*>(object)); break;
    case BACKGROUND_KIND::comps: name = get_comp_english_name(static_cast<const CLUB_COMP*>(object)); break;
    case BACKGROUND_KIND::awards: name = get_staff_comp_english_name(static_cast<const STAFF_COMP*>(object)); break;
    case BACKGROUND_KIND::staff: return staff_key(*static_cast<const STAFF*>(object));
    default: break;
    }
    return name ? name : "";
}

// The holder of a competition as its history gives it: the winners of its latest recorded season. Read
// without reordering the history table, so that looking at a screen leaves the saved game as it was.
const CLUB* comp_holder(const CLUB_COMP& comp)
{
    const DATABASE_TABLES& t = tables();
    const std::int32_t wanted = comp.id;
    const CLUB_COMP_HISTORY* latest = nullptr;
    for (const CLUB_COMP_HISTORY& row : t.comp_history) {
        const std::int32_t row_comp = row.comp;
        if (row_comp != wanted) continue;
        const std::int16_t year = row.year;
        // Only a strictly later year replaces the row held, so of two rows for the same year the
        // first in the table stays. Rows of 1999, 2001 and 2000 give the winners of 2001.
        if (!latest || year > static_cast<std::int16_t>(latest->year)) latest = &row;
    }
    // A competition with no history gives null, which the fallback search skips.
    return latest ? t.clubs.get(latest->winners) : nullptr;
}

bool screen_has_background()
{
    const char* text = screen_manager().get_background();
    // A text that starts with a backslash counts as no background, but ":" counts as one, so a
    // screen given ":" is not filled again by the setters that ask here.
    return text != nullptr && text[0] != '\0' && text[0] != '\\';
}

}  // namespace

SCREEN_BACKGROUNDS& screen_backgrounds() { return the_backgrounds; }

void SCREEN_BACKGROUNDS::setup_background_system() const
{
    // Clearing first keeps a second set-up from adding to old entries, and leaves the table empty
    // when pics.cfg cannot be opened.
    table_.clear();
    std::FILE* file = open_file(get_data_path("ZEV_PICTURES", "pics.cfg"), "rb");
    if (file == nullptr) return;
    const char* folder = get_environment_folder("ZEV_PICTURES");
    table_.read(file, folder ? folder : "", command_line_has("-verifypics"));
    std::fclose(file);
}

// Keeps the switch here and the screen manager's opposite flag in step; changing one alone would
// make them disagree.
void SCREEN_BACKGROUNDS::enable_background_pictures(int on) const
{
    on_ = on != 0;
    screen_manager().backgrounds_off = on_ ? 0 : 1;
}

void SCREEN_BACKGROUNDS::stop_background_system() const { table_.clear(); }

// A null object asks for any picture of the section, while an object without a name gets null. The
// two must stay apart, or a nameless club would be shown with some other club's picture.
const char* SCREEN_BACKGROUNDS::pick(BACKGROUND_KIND kind, const void* object, int braced) const
{
    const int section = static_cast<int>(kind);
    if (object == nullptr) return table_.pick(section, nullptr, braced != 0);
    const std::string key = object_key(kind, object);
    return key.empty() ? nullptr : table_.pick(section, key.c_str(), braced != 0);
}

// Like the wrappers below, passes null through, so no nation means any picture of the nations
// section.
const char* SCREEN_BACKGROUNDS::pick_nation_picture(const NATION* nation, int braced) const
{
    return pick(BACKGROUND_KIND::nations, nation, braced);
}
const char* SCREEN_BACKGROUNDS::pick_club_picture(const CLUB* club, int braced) const
{
    return pick(BACKGROUND_KIND::clubs, club, braced);
}
const char* SCREEN_BACKGROUNDS::pick_comp_picture(const CLUB_COMP* comp, int braced) const
{
    return pick(BACKGROUND_KIND::comps, comp, braced);
}
const char* SCREEN_BACKGROUNDS::pick_award_picture(const STAFF_COMP* award, int braced) const
{
    return pick(BACKGROUND_KIND::awards, award, braced);
}
const char* SCREEN_BACKGROUNDS::pick_stadium_picture(const STADIUM* stadium, int braced) const
{
    return pick(BACKGROUND_KIND::stadiums, stadium, braced);
}
const char* SCREEN_BACKGROUNDS::pick_staff_picture(const STAFF* person, int braced) const
{
    return pick(BACKGROUND_KIND::staff, person, braced);
}

// Takes a name relative to the picture folder, as the table's picks are; a finished path goes
// through set_background_picture instead.
void SCREEN_BACKGROUNDS::set_picture(const char* picture) const
{
    screen_manager().set_background(get_data_path("ZEV_PICTURES", picture));
}

// Returns 1 when this call set a background and 0 when it left the screen as it was. With
// exact_only, just the object's own picture will do, so neither related objects nor random
// pictures are tried.
int SCREEN_BACKGROUNDS::set_object_background(BACKGROUND_KIND kind, const void* object, int braced, int exact_only,
                                              const RELATED* related, int related_count) const
{
    if (screen_has_background()) return 0;
    // This comes before the exact_only tests, so with pictures off even an exact request sets ":"
    // and returns 1.
    if (!on_) {
        screen_manager().set_background(":");
        return 1;
    }
    if (object != nullptr) {
        if (const char* own = pick(kind, object, braced)) {
            set_picture(own);
            return 1;
        }
        if (exact_only) return 0;
        for (int i = 0; i < related_count; ++i) {
            // A null must be skipped here, because pick would take it as a request for any picture
            // of that kind and end the search with an unrelated one.
            if (related[i].object == nullptr) continue;
            if (const char* picture = pick(related[i].kind, related[i].object, braced)) {
                set_picture(picture);
                return 1;
            }
        }
    } else if (exact_only) {
        return 0;
    }
    // Reached with no object, or when neither the object nor its relations have a picture.
    if (const char* any = pick(kind, nullptr, braced))
        set_picture(any);
    else
        set_default_background();
    return 1;
}

int SCREEN_BACKGROUNDS::set_nation_background(const NATION* nation, int braced, int exact_only) const
{
    const DATABASE_TABLES& t = tables();
    // The order is the order of preference, and the count passed below must equal the number of
    // rows. A null nation makes both rows null, leaving a random picture of the kind or the
    // default.
    const RELATED related[] = {
        {BACKGROUND_KIND::clubs, nation ? get_national_team(nation) : nullptr},
        {BACKGROUND_KIND::stadiums, nation ? t.stadiums.get(nation->national_stadium) : nullptr},
    };
    return set_object_background(BACKGROUND_KIND::nations, nation, braced, exact_only, related, 2);
}

int SCREEN_BACKGROUNDS::set_club_background(const CLUB* club, int braced, int exact_only) const
{
    const DATABASE_TABLES& t = tables();
    // A club without its own picture shows its stadium, then its second stadium, then its
    // division, then its nation; the nearest relation with a picture wins.
    const RELATED related[] = {
        {BACKGROUND_KIND::stadiums, club ? t.stadiums.get(club->stadium) : nullptr},
        {BACKGROUND_KIND::stadiums, club ? t.stadiums.get(club->second_stadium) : nullptr},
        {BACKGROUND_KIND::comps, club ? t.comps.get(club->division) : nullptr},
        {BACKGROUND_KIND::nations, club ? t.nations.get(club->nation) : nullptr},
    };
    return set_object_background(BACKGROUND_KIND::clubs, club, braced, exact_only, related, 4);
}

int SCREEN_BACKGROUNDS::set_comp_background(const CLUB_COMP* comp, int braced, int exact_only) const
{
    const DATABASE_TABLES& t = tables();
    // The holder is looked up before the call, so the whole history table is scanned even when the
    // screen already has a background or the competition has its own picture.
    const RELATED related[] = {
        {BACKGROUND_KIND::clubs, comp ? comp_holder(*comp) : nullptr},
        {BACKGROUND_KIND::nations, comp ? t.nations.get(comp->nation) : nullptr},
    };
    return set_object_background(BACKGROUND_KIND::comps, comp, braced, exact_only, related, 2);
}

int SCREEN_BACKGROUNDS::set_award_background(const STAFF_COMP* award, int braced, int exact_only) const
{
    const RELATED related[] = {{BACKGROUND_KIND::nations, award ? tables().nations.get(award->nation) : nullptr}};
    return set_object_background(BACKGROUND_KIND::awards, award, braced, exact_only, related, 1);
}

int SCREEN_BACKGROUNDS::set_stadium_background(const STADIUM* stadium, int braced, int exact_only) const
{
    const DATABASE_TABLES& t = tables();
    // The nation is reached through the stadium's city, so a stadium without a city record has no
    // related object to fall back on.
    const CITY* city = stadium ? t.cities.get(stadium->city) : nullptr;
    const RELATED related[] = {{BACKGROUND_KIND::nations, city ? t.nations.get(city->nation) : nullptr}};
    return set_object_background(BACKGROUND_KIND::stadiums, stadium, braced, exact_only, related, 1);
}

int SCREEN_BACKGROUNDS::set_staff_background(const STAFF* person, int braced, int exact_only) const
{
    const DATABASE_TABLES& t = tables();
    // The club comes before the nation, so a person without a club picture is shown with the
    // nation's only after the club has been tried.
    const RELATED related[] = {
        {BACKGROUND_KIND::clubs, person ? t.clubs.get(person->club) : nullptr},
        {BACKGROUND_KIND::nations, person ? t.nations.get(person->nation) : nullptr},
    };
    return set_object_background(BACKGROUND_KIND::staff, person, braced, exact_only, related, 2);
}

// Works on a bare section number, so it also serves sections that stand for no database object.
// There is no object to match: one picture of the section is taken, or the default unless
// exact_only is set.
int SCREEN_BACKGROUNDS::set_section_background(int section, int exact_only) const
{
    if (screen_has_background()) return 0;
    if (!on_) {
        screen_manager().set_background(":");
        return 1;
    }
    if (const char* picture = table_.pick(section, nullptr, false)) {
        set_picture(picture);
        return 1;
    }
    if (exact_only) return 0;
    set_default_background();
    return 1;
}

// Replaces whatever background the screen has, without the check the other setters make. With
// pictures off a path becomes ":", but null is passed on unchanged.
void SCREEN_BACKGROUNDS::set_background_picture(const char* path) const
{
    screen_manager().set_background(!on_ && path != nullptr ? ":" : path);
}

void SCREEN_BACKGROUNDS::set_default_background() const
{
    if (screen_has_background()) return;
    if (on_) {
        // Starts at a random section and wraps round, so each is tried at most once: a start of 4
        // gives 4, 5, 0, 1, 2, 3. The first section that yields a picture wins.
        const int start = table_.random_below(object_sections);
        for (int i = 0; i < object_sections; ++i) {
            const int section = (start + i) % object_sections;
            // Stadium pictures are left out of the default; they appear only when a stadium or its
            // section is asked for.
            if (section == static_cast<int>(BACKGROUND_KIND::stadiums)) continue;
            if (const char* picture = table_.pick(section, nullptr, false)) {
                set_picture(picture);
                return;
            }
        }
    }
    // Used when pictures are off or no section had one; it also stops later setters from choosing
    // again for this screen.
    screen_manager().set_background(":");
}

// Looks up every named entry of the object sections in the database and shows a message box for
// each one that matches no record. Each lookup walks a table until it matches, so the cost grows
// with entries times records.
void SCREEN_BACKGROUNDS::verify_background_config() const
{
    const DATABASE_TABLES& t = tables();
    const int total = table_.entry_count();
    int done = 0;
    char progress[100];
    format_message(progress, "Verifying Pictures...");
    for (int section = 0; section < background_section_count; ++section) {
        for (const BACKGROUND_ENTRY& entry : table_.section(section).entries) {
            if (entry.name.empty()) continue;
            screen_manager().show_progress(progress, done++, total, -1);
            // Placed after the progress step, so named entries of the other sections still move
            // the bar although there are no records to compare them with.
            if (section >= object_sections) continue;
            // Builds each record's key with object_key, the same function pick uses, so a name
            // that passes here is compared with the key a screen would ask for. The kind must fit
            // the records given, since object_key casts by it.
            const auto matches = [&](const auto& records, BACKGROUND_KIND kind) {
                for (const auto& record : records)
                    if (same_background_name(object_key(kind, &record).c_str(), entry.name.c_str())) return true;
                return false;
            };
            bool found = false;
            switch (static_cast<BACKGROUND_KIND>(section)) {
            case BACKGROUND_KIND::nations: found = matches(t.nations, BACKGROUND_KIND::nations); break;
            case BACKGROUND_KIND::clubs: found = matches(t.clubs, BACKGROUND_KIND::clubs); break;
            case BACKGROUND_KIND::stadiums: found = matches(t.stadiums, BACKGROUND_KIND::stadiums); break;
            case BACKGROUND_KIND::comps:
found = matches(t.comps, BACKGROUND_KIND::comps); break;
            case BACKGROUND_KIND::awards: found = matches(t.staff_comps, BACKGROUND_KIND::awards); break;
            // Only staff remain here, because higher sections were skipped above.
            default: found = matches(t.staff, BACKGROUND_KIND::staff); break;
            }
            if (!found) {
                char text[BACKGROUND_TABLE::line_size + 100];
                // The buffer leaves room for a name as long as a configuration line plus the fixed
                // words, and snprintf cuts anything longer.
                std::snprintf(text, sizeof text, "verify_background_config() : %s \"%s\" not found",
                              table_.section(section).name, entry.name.c_str());
                show_message_box("Error", text);
            }
        }
    }
}

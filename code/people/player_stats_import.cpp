// Seeding the statistics history of a new game from the database's career lines of real players, with the
// languages those careers taught.
#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/blob_list.h"
#include "base/file_llist.h"
#include "base/os.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/people/player_stats.h"
#include "code/services/club_records.h"
#include "code/services/service_slot.h"

namespace {

// Turns the database's career lines into the starting history of a new game. A working copy of the
// lines is sorted twice: by club and person, to total each pairing for the club records, then by
// person and year, to walk the careers in order. On that walk history records, present-club totals
// and language scores build up, and a flush at each change of person stores the chain and turns
// the scores into learned languages. The walk therefore needs a person's lines to lie together. At
// the end the batch closes, the languages are sorted again and the source table is freed.
DATABASE_TABLES& db() { return database_tables(); }

// A person's language scores while his lines are read.
using LANGUAGE_SCORES = std::array<std::int16_t, 65>;

// Gives 0 when the nation is missing; the callers' range checks from 1 to 64 then treat that as no
// language.
int first_language_of(std::int32_t nation_id)
{
    const NATION* nation = db().nations.get(nation_id);
    return nation ? nation->first_language : 0;
}

}  // namespace

void PLAYER_STATS::import_database_history()
{
    // This switch skips the whole import, including the release of the source table at the end.
    if (command_line_has("norealplhist")) return;
    // The sorts, swaps and goal corrections work on this copy. A negative count is read as an
    // empty table.
    std::vector<STAFF_HISTORY> lines(db().staff_history.records.begin(),
                                     db().staff_history.records.begin() + std::max<std::int32_t>(0, db().staff_history.count));
    if (lines.empty()) return;
    const DATE today = game_state().today;
    const int this_year = today.year;

    // All-time club records from each run of one person's lines at one club.
    std::stable_sort(lines.begin(), lines.end(), [](const STAFF_HISTORY& a, const STAFF_HISTORY& b) {
        return a.club != b.club ? a.club < b.club : a.person < b.person;
    });
    // Goals without an appearance are dropped before any summing, and the second pass sees the
    // corrected lines too.
    for (STAFF_HISTORY& line : lines)
        if (line.goals > 0 && line.appearances == 0) line.goals = 0;
    // i marks the start of a run and j the line after its end, so separate spells at the same club
    // are summed together.
    for (std::size_t i = 0; i < lines.size();) {
        std::size_t j = i;
        int appearances = 0, goals = 0;
        while (j < lines.size() && lines[j].club == lines[i].club && lines[j].person == lines[i].person) {
            appearances += lines[j].appearances;
            goals += lines[j].goals;
            ++j;
        }
        const STAFF* person = db().staff.get(lines[i].person);
        const CLUB* club = db().clubs.get(lines[i].club);
        if (person && club && db().players.get(person->player))
            service<CLUB_RECORD_CALLS>().offer_player_club_totals(*person, *club, appearances, goals);
        i = j;
    }

    // In career order; two lines of one year at different clubs swap when the next year returns to the
    // first club, so that the spells stay together.
    std::stable_sort(lines.begin(), lines.end(), [](const STAFF_HISTORY& a, const STAFF_HISTORY& b) {
        if (a.person != b.person) return a.person < b.person;
        if (a.year != b.year) return a.year < b.year;
        return a.id < b.id;
    });
    // For example, 1998 at club 5, 1998 at club 7 and 1999 at club 5 become 7, 5, 5.
    for (std::size_t k = 1; k + 2 < lines.size(); ++k) {
        const STAFF_HISTORY a = lines[k - 1], b = lines[k], c = lines[k + 1];
        if (a.person == b.person && b.person == c.person && a.year == b.year && c.year != b.year && a.club != b.club && c.club == a.club)
            std::swap(lines[k - 1], lines[k]);
    }

    // A chain for each player with a career goes to the history file: once the first has made the file the
    // rest go in one batch.
    history().begin_batch();
    // A raise finds its entry as a search of the whole table from the front would: the table is in order as the
    // first languages left it, and the entries this import adds come after, each found by its key.
    const std::size_t ordered_end = languages_.size();
    // Holds positions rather than pointers, so an entry can still be found after the table has
    // grown.
    std::unordered_map<std::int64_t, std::size_t> added;
    const auto raise = [&](std::int32_t person, int language, int amount) {
        const auto ordered = languages_.begin() + static_cast<std::ptrdiff_t>(ordered_end);
        const auto found = std::lower_bound(languages_.begin(), ordered, std::pair{person, language},
                                            [](const LEARNED_LANGUAGE& e, const std::pair<std::int32_t, int>& key) {
                                                const std::int32_t p = e.person;
                                                return p != key.first ? p < key.first : e.language < key.second;
                                            });
        LEARNED_LANGUAGE* entry = found != ordered && found->person == person && found->language == language ? &*found : nullptr;
        // Languages passed in run from 1 to 64, below the factor 256, so two different pairs can't
        // share a key: person 3 with language 12 gives 780.
        const std::int64_t key = static_cast<std::int64_t>(person) * 256 + language;
        if (!entry)
            if (const auto at = added.find(key); at != added.end()) entry = &languages_[at->second];
        if (entry) {
            entry->level = static_cast<std::int8_t>(std::clamp(entry->level + amount, 0, 10));
            return;
        }
        // The position is noted before the add, which relies on the new entry going to the end of
        // the table.
        added.emplace(key, languages_.size());
        add_learned_language(person, language, amount, false);
    };
    std::int32_t current = -1;
    std::vector<PLAYER_HISTORY_RECORD> gathered;
    LANGUAGE_SCORES scores{};
    int previous_year = 0;
    // Closes the person in current: stores his gathered records, raises his languages, then
    // empties both buffers. It also runs with current at -1, where the staff lookup has to find
    // nobody.
    const auto flush = [&] {
        const STAFF* person = db().staff.get(current);
        const PLAYER* player = person ? db().players.get(person->player) : nullptr;
        PLAYER_STATS_ENTRY* entry = player ? get_entry(player->id) : nullptr;
        if (entry && !gathered.empty()) {
            BLOB_LIST list;
            for (const PLAYER_HISTORY_RECORD& record : gathered) list.add(&record, static_cast<std::int16_t>(sizeof record));
            // Works on copies of the chain's ends, so the entry keeps its old links unless
            // add_nodes returns 1.
            std::int32_t first = entry->history_first, last = entry->history_last;
            if (history().add_nodes(&first, &last, list) == 1) {
                entry->history_first = first;
                entry->history_last = last;
            }
        }
        if (person) {
            const CLUB* club = db().clubs.get(person->club);
            const int club_language = club ? first_language_of(club->nation) : 0;
            if (club_language > 0 && club_language <= 64 && club_language != first_language_of(person->nation)) {
                // Days at the present club set a floor under the score instead of adding to it,
                // capped at 32767 to fit 16 bits.
                const std::int32_t days = today.days_since(RECORD_DATE(person->club_joined));
                scores[static_cast<std::size_t>(club_language)] =
                    static_cast<std::int16_t>(std::max<std::int32_t>(scores[static_cast<std::size_t>(club_language)], std::min(days, 32767)));
            }
            // Lower adaptability needs a higher score. With adaptability 10 the threshold is 100,
            // so a score of 300 raises the language by (300 - 100) / 50 = 4.
            const int threshold = (20 - person->adaptability) * 10;
            for (int language = 1; language <= 64; ++language) {
                const int score = scores[static_cast<std::size_t>(language)];
                if (score == 0 || score < threshold) continue;
                raise(person->id, language, std::min(10, (score - threshold) / 50));
            }
        }
        gathered.clear();
        scores.fill(0);
    };

    for (const STAFF_HISTORY& line : lines) {
        const STAFF* person = db().staff.get(line.person);
        // Lines of an unknown person end the career before them; current goes back to -1 so that
        // nothing more is credited to it.
        if (!person) {
            flush();
            current = -1;
            continue;
        }
        // Only completed years from 1900 on count. A person whose lines are all skipped never
        // becomes current, so he gets no languages here either.
        if (line.year < 1900 || line.year > this_year - 1 || !db().players.get(person->player)) continue;
        if (line.person != current) {
            flush();
            current = line.person;
            previous_year = line.year;
        }
        if (line.year < previous_year) REPORT_ERROR();
        previous_year = line.year;
        const CLUB* club = db().clubs.get(line.club);
        // The previous line's two records tell whether this line began with a loan.
        if (gathered.size() >= 2) {
            // Must run before this line's own records are pushed, while the last two still belong
            // to the previous line. The kind sits in the low three bits and the scope above them,
            // so the mask keeps the scope.
            const int kind = line.unnamed_14 != 0 ? 1 : 0;
            for (std::size_t r = gathered.size() - 2; r < gathered.size(); ++r)
                gathered[r].scope_kind = static_cast<std::uint8_t>((gathered[r].scope_kind & ~7) | kind);
        }
        for (const int scope : {stats_scope_senior, stats_scope_league}) {
            PLAYER_HISTORY_RECORD record{};
            record.year = line.year;
            record.club = club ? club->id : -2;
            PLAYER_SEASON_STATS stats{};
            stats.appearances = line.appearances;
            stats.goals = line.goals;
            stats.rating_sum = -1;
            record.stats = stats;
            record.fee = -1;
            record.scope_kind = static_cast<std::uint8_t>(scope << 3);
            gathered.push_back(record);
        }
        // Lines from earlier spells at his present club count towards these totals as well.
        if (club && club->id == person->club) {
            if (PLAYER_STATS_ENTRY* entry = get_entry(person->player)) {
                entry->club_appearances = static_cast<std::int16_t>(entry->club_appearances + line.appearances);
                entry->club_goals = static_cast<std::int16_t>(entry->club_goals + line.goals);
            }
        }
        if (club && club->nation != person->nation && club->nation != person->second_nation) {
            const int language = first_language_of(club->nation);
            if (language >= 1 && language <= 64) {
                std::int16_t& score = scores[static_cast<std::size_t>(language)];
                // A line with 30 appearances from five years ago adds 2 * (3 * 60 - 5) = 350; each
                // further year back costs 2 points.
                score = static_cast<std::int16_t>(score + 2 * (3 * (line.appearances + 30) + line.year - this_year));
                if (club->id == person->club) {
                    const RECORD_DATE joined = person->club_joined;
                    const int d = (this_year - joined.year) * 365 + today.day - joined.day;
                    // Time since joining the present club gives a minimum of 0.7 points a day, cut
                    // to a whole number: 1001 days give 700.
                    score = static_cast<std::int16_t>(std::max<int>(score, static_cast<int>(0.7 * d)));
                }
            }
        }
    }
    // No change of person follows the last career, so it is flushed here, before the batch ends.
    flush();
    history().end_batch();
    // New entries were appended behind the ordered part, so the order by person and language that
    // raise searches by has to be restored.
    sort_languages();
    free_staff_history_table();
}

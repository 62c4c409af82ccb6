/*
 * Turns a decided award into its effects: the stored winner, raised reputations, a news item and
 * an entry in the person's career records. Month awards hold their winners in a fixed list of
 * months; decide() takes the best rating and passes it to set_winner(), which does the rest. Year
 * awards keep only the first and last offsets of a history chain, while the award manager adds the
 * records, and add_history() then rewards up to three places. Both kinds share
 * raise_award_reputation() and find people and clubs through the global database tables.
 */
#include "code/award/award.h"

#include <algorithm>

#include "base/state_stream.h"
#include "code/award/award_manager.h"
#include "code/award/award_shortlist.h"
#include "code/award/award_news.h"
#include "code/award/ratings.h"
#include "code/award/records/staff_records.h"
#include "code/database/records/database_tables.h"

AWARD::AWARD(AWARD_KIND kind, const AWARD_ARGS& args)
    : kind_(kind),
      definition_(args.definition),
      competition_(args.competition),
      set_index_(args.set_index),
      award_index_(args.award_index),
      prestige_home_(args.prestige_home),
      prestige_world_(args.prestige_world),
      for_players_(args.for_players)
{
}

const STAFF_COMP* AWARD::definition() const { return database_tables().staff_comps.get(definition_); }

namespace {

// Raised by the step, capped at 10,000, then lifted to the floor.
std::int16_t raised(std::int16_t reputation, int step, int floor)
{
    // With reputation 4000, step 50 and floor 6000 the sum 4050 is lifted to 6000; with 9800 and
    // step 300 the cap gives 10000. The floor is capped too, so the result cannot pass 10000.
    int value = std::min(10000, reputation + step);
    value = std::max(value, std::min(floor, 10000));
    return static_cast<std::int16_t>(value);
}

}  // namespace

// Here a is the home prestige and b the world prestige, and each serves as a floor for the
// reputation it belongs to. A null person, or one without the matching player or non-player row,
// is left unchanged.
void raise_award_reputation(STAFF* person, const CLUB* club, int a, int b, int for_players)
{
    if (!person) return;
    DATABASE_TABLES& t = database_tables();
    const bool same_nation = club && club->nation == person->nation;
    if (for_players) {
        PLAYER* player = t.players.get(person->player);
        if (!player) return;
        player->world_reputation = raised(player->world_reputation, static_cast<int>(b * 0.05), b);
        // With a = 8000 and b = 6000, a player at a club of his own nation gains 800 with a floor
        // of 8000. Abroad, or without a club, he gains 350 with a floor of 7000.
        if (same_nation) player->home_reputation = raised(player->home_reputation, static_cast<int>(a * 0.1), a);
        else player->home_reputation = raised(player->home_reputation, static_cast<int>((a + b) * 0.025), a / 2 + b / 2);
        player->current_reputation = raised(player->current_reputation, static_cast<int>(a * 0.1), a);
        t.note_player_figures(player);
        return;
    }
    NON_PLAYER* manager = t.non_players.get(person->non_player);
    if (!manager) return;
    // A step of 0 means a manager is only lifted to the floor; unlike a player, he gains nothing
    // when he already stands above it.
    manager->world_reputation = raised(manager->world_reputation, 0, b);
    manager->home_reputation = raised(manager->home_reputation, 0, same_nation ? a : a / 2 + b / 2);
    manager->current_reputation = raised(manager->current_reputation, 0, a);
}

MONTH_AWARD::MONTH_AWARD(const AWARD_ARGS& args, int first_month, int first_year, int last_month, int last_year)
    : AWARD(AWARD_KIND::month, args)
{
    int month = first_month;
    int year = first_year;
    // Months count from 0, so the year turns after 11: from month 7 of 2001 to month 4 of 2002
    // gives ten entries. The limit of 12 ends the walk if the last month is never met.
    while (month_count_ < 12) {
        months_[static_cast<std::size_t>(month_count_++)] = {-1, -1, static_cast<std::int8_t>(month), static_cast<std::int16_t>(year)};
        if (month == last_month && year == last_year) break;
        if (++month == 12) {
            month = 0;
            ++year;
        }
    }
    for (std::size_t i = static_cast<std::size_t>(month_count_); i < months_.size(); ++i) months_[i] = {-1, -1, 0, 0};
}

void MONTH_AWARD::new_year(int year)
{
    // Only the first entry's year is compared, so a repeated call for the same year keeps the
    // winners. The years move by one, whatever the distance to `year`.
    if (month_count_ <= 0 || months_[0].year == year) return;
    for (int i = 0; i < month_count_; ++i) {
        MONTH_AWARD_ENTRY& e = months_[static_cast<std::size_t>(i)];
        e.year = static_cast<std::int16_t>(e.year + 1);
        e.staff_id = -1;
        e.club_id = -1;
    }
}

void MONTH_AWARD::decide(MONTH_RATINGS& ratings, int age_limit)
{
    const MONTH_RATING_ENTRY* best = ratings.find_best(competition_id(), age_limit);
    if (!best) return;
    const STAFF* person = database_tables().staff.get(best->staff_id);
    const std::int32_t club = person && person->club >= 0 ? person->club : -1;
    set_winner(best->staff_id, club, ratings.month(), ratings.year());
}

// The entry is filled before the news goes out, because the news is handed that same entry. A
// negative staff id stores an undecided month and stops before any reward.
void MONTH_AWARD::set_winner(std::int32_t staff_id, std::int32_t club_id, int month, int year)
{
    auto it = std::find_if(months_.begin(), months_.begin() + std::max<int>(0, month_count_),
                           [&](const MONTH_AWARD_ENTRY& e) { return e.month == month && e.year == year; });
    if (it == months_.begin() + std::max<int>(0, month_count_)) return;
    it->staff_id = staff_id;
    it->club_id = club_id;
    if (staff_id < 0) return;
    DATABASE_TABLES& t = database_tables();
    STAFF* person = t.staff.get(staff_id);
    const CLUB* club = t.clubs.get(club_id);
    raise_award_reputation(person, club, prestige_home(), prestige_world(), for_players());
    send_month_award_news(*this, *it);
    if (STAFF_RECORDS* records = get_staff_records(); records && person)
        records->add_month_award(person, club, definition(), month, static_cast<std::uint16_t>(year));
}

void MONTH_AWARD::describe(STATE_STREAM& stream)
{
    // All 12 entries pass through the stream whatever the count, which keeps the block's size
    // fixed.
    for (MONTH_AWARD_ENTRY& e : months_) stream.value(e);
    stream.ranged(month_count_, std::int8_t{0}, std::int8_t{12}, "month award count");
}

YEAR_AWARD_PLACE make_award_place(const STAFF* person, std::int32_t value, std::int32_t club_id)
{
    if (!person) return {-1, -1, -1, -1, 0, -1};
    return {person->first_name, person->second_name, person->common_name, person->id, value, club_id};
}

YEAR_AWARD_PLACE make_award_place(const STAFF* person, std::int32_t value)
{
    return make_award_place(person, value, person && person->club >= 0 ? person->club : -1);
}

// Defined here because the header only forward-declares AWARD_SHORTLIST, and the unique_ptr needs
// the complete type to delete it.
YEAR_AWARD::~YEAR_AWARD() = default;

void YEAR_AWARD::set_scope(const AWARD_SCOPE& scope) { shortlist_ = std::make_unique<AWARD_SHORTLIST>(scope); }

YEAR_AWARD::YEAR_AWARD(const AWARD_ARGS& args, int season_offset, int shows_value)
    : AWARD(AWARD_KIND::year, args), season_offset_(static_cast<std::int8_t>(season_offset)), shows_value_(static_cast<std::int8_t>(shows_value))
{
}

void YEAR_AWARD::add_history(const YEAR_AWARD_HISTORY& record, int announce)
{
    if (AWARD_MANAGER* manager = get_award_manager()) manager->add_year_history(record, &history_first_, &history_last_);
    if (announce) send_year_award_news(*this, record);
    DATABASE_TABLES& t = database_tables();
    STAFF_RECORDS* records = get_staff_records();
    // An empty place is skipped without ending the loop. A home prestige of 5000 is worth 5000,
    // 3750 and 2500 for the three places, and the career record numbers them from 1.
    for (int place = 0; place < 3; ++place) {
        const YEAR_AWARD_PLACE& p = record.places[place];
        if (p.staff_id < 0) continue;
        STAFF* person = t.staff.get(p.staff_id);
        const CLUB* club = p.club_id >= 0 ? t.clubs.get(p.club_id) : nullptr;
        const double share = place == 0 ? 1.0 : place == 1 ? 0.75 : 0.5;
        raise_award_reputation(person, club, static_cast<int>(prestige_home() * share), static_cast<int>(prestige_world() * share),
                               for_players());
        if (records && person)
            records->add_year_award(person, club, definition(), static_cast<std::uint16_t>(record.year), season_offset_, place + 1);
    }
}

void YEAR_AWARD::describe(STATE_STREAM& stream)
{
    stream.number(history_first_);
    stream.number(history_last_);
    // An offset of -1 marks an empty chain, so anything lower is refused on reading.
    if (stream.reading() && (history_first_ < -1 || history_last_ < -1)) stream.fail("year award chain offset", history_first_);
    // Nothing in the stream says whether a shortlist follows, so set_scope() must have been called
    // before reading just as it was before writing.
    if (shortlist_ && stream.ok()) shortlist_->describe(stream);
}

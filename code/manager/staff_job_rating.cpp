// How good a person would be for a staff job at a club: the job market's measure of candidates (job 5) and
// the staff shortlists' for the other jobs. Every product is truncated towards zero as it is made.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/nationality.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/manager/job_rating_view.h"
#include "code/manager/manager_manager.h"
#include "platform/little_endian.h"

namespace {

int staff_job_rating_t(double x) { return static_cast<int>(std::trunc(x)); }

// A NON_PLAYER attribute byte by its offset in the record (the record names only some of them).
int attribute(const NON_PLAYER& data, int offset) { return reinterpret_cast<const std::int8_t*>(&data)[offset]; }

// The STAFF personal bytes: 88 determination, 89 loyalty, 90 pressure, 91 professionalism.
int determination(const STAFF& p) { return p.determination; }
int staff_job_rating_loyalty(const STAFF& p) { return p.personal_89[0]; }
int staff_job_rating_pressure(const STAFF& p) { return p.personal_89[1]; }
int professionalism(const STAFF& p) { return p.personal_89[2]; }

enum COLUMN { column_manager, column_coach, column_scout, column_physio, column_others };

COLUMN column_of(int job)
{
    switch (job) {
    case job_manager:
    case job_player_manager: return column_manager;
    case job_coach:
    case job_player_coach: return column_coach;
    case job_scout: return column_scout;
    case job_physio: return column_physio;
    default: return column_others;
    }
}

// The viewer match: the attribute bytes the viewer and the person should agree on, with the divisor of
// each column (the manager's column is scaled by the viewer's interference; the physio has none).
struct MATCH_ROW {
    int offset;
    double manager, coach, scout, others;
};
constexpr MATCH_ROW match_rows[] = {
    {14, 100, 150, 500, 150}, {18, 250, 100, 500, 150}, {19, 100, 100, 500, 100},
    {20, 150, 225, 500, 225}, {21, 150, 150, 500, 150}, {26, 300, 100, 500, 100},
    {28, 300, 100, 500, 100}, {31, 200, 150, 500, 150}, {34, 150, 250, 500, 250},
};

// The attribute factors in their order; a weight of 0 leaves the column out. Tactical knowledge's manager
// weight depends on the club's reputation (-1 here).
struct FACTOR_ROW {
    int offset;
    double manager, coach, scout, physio, others;
};
constexpr FACTOR_ROW factor_rows[] = {
    {17, 1.0 / 1200, 0.005, 0, 0, 0.002},         {16, 1.0 / 1200, 0.005, 0, 0, 0.002},
    {23, 0.002, 1.0 / 750, 0.005, 0, 1.0 / 750},  {24, 0.002, 1.0 / 750, 0.005, 0, 1.0 / 750},
    {25, 0.002, 1.0 / 750, 0, 0, 1.0 / 1500},     {27, 0.002, 1.0 / 1200, 0, 0, 1.0 / 750},
    {30, 0, 0, 0, 0.01, 0},                       {33, -1, 0.004, 0, 0, 0.002},
};

// The divisor of a viewer match row in the column; `k` scales the manager's column by the viewer's interference.
double match_divisor(const MATCH_ROW& row, COLUMN column, double k)
{
    if (column == column_manager) return row.manager * k;
    if (column == column_coach) return row.coach;
    if (column == column_scout) return row.scout;
    return row.others;
}

int viewer_match(int x, const std::array<double, std::size(match_rows)>& divisors, const NON_PLAYER& person,
                 const NON_PLAYER& viewer)
{
    int y = staff_job_rating_t(1.5 * x);
    for (std::size_t i = 0; i < std::size(match_rows); ++i) {
        const int offset = match_rows[i].offset;
        const int gap = std::abs(attribute(viewer, offset) - attribute(person, offset));
        y = staff_job_rating_t(y * (1.0 - gap / divisors[i]));
    }
    return y;
}

// The weight of a factor row in the column at a club of the reputation.
double factor_weight(const FACTOR_ROW& row, COLUMN column, int club_reputation)
{
    double w = 0;
    switch (column) {
    case column_manager: w = row.manager; break;
    case column_coach: w = row.coach; break;
    case column_scout: w = row.scout; break;
    case column_physio: w = row.physio; break;
    case column_others: w = row.others; break;
    }
    if (w < 0) w = club_reputation <= 5750 ? 0.002 : club_reputation <= 7250 ? 0.004 : 0.008;
    return w;
}

int attribute_factors(int x, COLUMN column, const NON_PLAYER& person, int club_reputation)
{
    for (const FACTOR_ROW& row : factor_rows) {
        const double w = factor_weight(row, column, club_reputation);
        if (w == 0) continue;
        x = staff_job_rating_t(x * (1.0 + attribute(person, row.offset) * w));
    }
    return x;
}

int personality_factors(int x, COLUMN column, const STAFF& person)
{
    const double m = column == column_coach || column == column_physio ? 0.02 : column == column_scout ? 0.002 : 0.005;
    for (const int value : {staff_job_rating_loyalty(person), determination(person), staff_job_rating_pressure(person),
                            professionalism(person)})
        x = staff_job_rating_t(x * (1.0 + (value - 10) * m));
    return x;
}

struct MANAGER_JOB_ROW {
    double own, other;
    int unsuitable_above;  // a club reputation above which a man of another club is unsuitable; 0 never
    bool also_own;         // whether the limit holds for the club's own man too
};

// The manager's job as seen from his current job s.
[[gnu::always_inline]] inline MANAGER_JOB_ROW manager_job_row(int s)
{
    switch (s) {
    case job_manager: return {1, 1, 0, false};
    case job_assistant_manager:
    case job_player_assistant_manager: return {0.75, 0.6, 5750, false};
    case job_reserve_team_manager: return {0.5, 0.3, 5250, false};
    case job_coach: return {0.6, 0.475, 5250, false};
    case job_scout: return {0.2, 0.2, 3250, true};
    case job_player: return {0.95, 0.75, 5250, false};
    case job_player_manager: return {0.95, 0.95, 0, false};
    case job_player_coach: return {0.6, 0.4, 5750, false};
    case 16: return {0.75, 0.75, 5750, false};
    default: return {0.001, 0.001, 5750, true};
    }
}

std::int8_t nation_standing(const NATION* nation) { return nation ? nation->standing : 0; }

}  // namespace

DATE human_rating_cut_off()
{
    return DATE::DATE_from_dmy(23, 6, game_state().game_start_date.year + 1);
}

FOREIGNER_TEST::FOREIGNER_TEST(const NATION* nation, bool keep_answers) : nation_(nation)
{
    const std::int32_t in = nation ? std::int32_t{nation->id} : -1;
    if (keep_answers && in >= 0 && !is_named(in, PORTUGAL))
        kept_.assign(static_cast<std::size_t>(std::max(0, database_tables().nations.allocated())), unknown);
}

bool FOREIGNER_TEST::asked(const STAFF& person)
{
    const std::int32_t own = person.nation, second = person.second_nation;
    if (second >= 0 || own < 0 || static_cast<std::size_t>(own) >= kept_.size())
        return is_foreigner_for_nation(&person, nation_, new_fifa_rules_flag) != 0;
    std::int8_t& kept = kept_[static_cast<std::size_t>(own)];
    if (kept == unknown) kept = is_foreigner_for_nation(&person, nation_, new_fifa_rules_flag) != 0 ? 1 : 0;
    return kept != 0;
}

namespace {

// The viewer a rating at the club is seen by: the given one with staff data, else the club's chairman with his, else
// none.
const STAFF* rating_viewer(const CLUB& club, const STAFF* viewer)
{
    DATABASE_TABLES& tables = database_tables();
    if (viewer && tables.non_players.get(viewer->non_player)) return viewer;
    const STAFF* chairman = tables.staff.get(club.chairman);
    return chairman && tables.non_players.get(chairman->non_player) ? chairman : nullptr;
}

// The eye of nobody at the club: of its nation, at the club, with no records.
STAFF neutral_eye(const CLUB& club)
{
    STAFF neutral{};
    neutral.id = -1;
    neutral.nation = club.nation;
    neutral.second_nation = -1;
    neutral.club = club.id;
    neutral.national_side = -1;
    neutral.player = neutral.preferences = neutral.non_player = -1;
    return neutral;
}

}  // namespace

JOB_RATING_VIEW::JOB_RATING_VIEW(const CLUB& club, const STAFF* viewer, int job, bool keep_answers)
    : club_(club),
      job_(job),
      column_(column_of(job)),
      club_nation_(database_tables().nations.get(club.nation)),
      neutral_(neutral_eye(club)),
      viewer_(rating_viewer(club, viewer)),
      viewer_data_(viewer_ ? database_tables().non_players.get(viewer_->non_player) : nullptr),
      seen_(viewer_ ? viewer_ : &neutral_, keep_answers),
      viewer_likes_(get_person_likes(viewer_)),
      club_likes_(get_club_likes(club)),
      foreigners_(club_nation_, keep_answers)
{
    const COLUMN column = static_cast<COLUMN>(column_);
    if (viewer_data_ && column != column_physio) {
        const double k = 1.25 - 0.025 * chairman_interference(*viewer_data_);
        for (std::size_t i = 0; i < match_count; ++i) match_divisors_[i] = match_divisor(match_rows[i], column, k);
    }
    for (const FACTOR_ROW& row : factor_rows) {
        const double w = factor_weight(row, column, club.reputation);
        if (w == 0) continue;
        factor_offsets_[factors_] = row.offset;
        factor_weights_[factors_++] = w;
    }
    national_ = is_national_team(&club) != 0;
    big_club_ = !national_ && club.reputation > 7250 && database_tables().comps.get(club.division) &&
                nation_standing(club_nation_) > 10;
    ceiling_ = column == column_manager && club.reputation >= 0 && club.reputation <= 10000;
    staff_count_ = database_tables().staff.count;
    first_human_slot_ = staff_count_ - database_tables().human_slot_count;
}

int MANAGER_MANAGER::rate_staff_for_job(const STAFF* person, const CLUB* club, const STAFF* viewer, int job) const
{
    if (!person || !club || !database_tables().non_players.get(person->non_player)) return -10000;
    JOB_RATING_VIEW view(*club, viewer, job, false);
    return rate_staff_for_job(*person, view);
}

namespace {

// A search's ratings for one job at one club: its view made once, keeping its answers by nation.
class HELD_JOB_RATER final : public STAFF_JOB_RATER {
public:
    HELD_JOB_RATER(const MANAGER_JOB_CALLS& calls, const MANAGER_MANAGER& boards, const CLUB& club, const STAFF* viewer, int job)
        : STAFF_JOB_RATER(calls, club, viewer, job), boards_(boards), view_(club, viewer, job, true)
    {
    }
    int rate(const STAFF& person) override
    {
        return database_tables().non_players.get(person.non_player) ? boards_.rate_staff_for_job(person, view_) : -10000;
    }

private:
    const MANAGER_MANAGER& boards_;
    JOB_RATING_VIEW view_;
};

}  // namespace

std::unique_ptr<STAFF_JOB_RATER> MANAGER_MANAGER::staff_job_rater(const MANAGER_JOB_CALLS& calls, const CLUB& club, const STAFF* viewer,
                                                                   int job) const
{
    return std::make_unique<HELD_JOB_RATER>(calls, *this, club, viewer, job);
}

int MANAGER_MANAGER::rate_staff_for_job(const STAFF& someone, JOB_RATING_VIEW& view) const
{
    constexpr int unsuitable = -10000;
    DATABASE_TABLES& tables = database_tables();
    const STAFF* person = &someone;
    const CLUB* club = &view.club_;
    const int job = view.job_;
    const NON_PLAYER* data = tables.non_players.get(person->non_player);
    if (!data) return unsuitable;
    const STAFF* viewer = view.viewer_;
    const NON_PLAYER* viewer_data = view.viewer_data_;
    const int s = person->club_job != 0 ? person->club_job : person->national_job != 0 ? person->national_job : static_cast<int>(job_player);
    const bool human = is_human_manager_slot(person->id);
    const bool own = person->club == club->id || person->national_side == club->id;
    const int r = club->reputation;
    const int world = data->world_reputation;
    // The answers that need no figure of the person's first: a job rated by nothing, and a manager's job
    // he is unsuitable for by his present job and the club's reputation (what is read before these is
    // read only to make the figure).
    if (job < job_manager || job > job_player_coach || job == job_player) return unsuitable;
    const COLUMN column = static_cast<COLUMN>(view.column_);
    const bool manager_row = column == column_manager && !human;
    const MANAGER_JOB_ROW row = manager_row ? manager_job_row(s) : MANAGER_JOB_ROW{};
    if (manager_row && row.unsuitable_above && r > row.unsuitable_above && (row.also_own || !own)) return unsuitable;

    // His reputation as the viewer (or the neutral eye) sees it.
    const int seen = reputation_for_scope(view.seen_.scope_of(*person), data->home_reputation, data->current_reputation, world);
    int x = seen;
    if (person->club == club->id)
        x += human ? 100 : staff_job_rating_loyalty(*person) * staff_job_rating_loyalty(*person);

    auto likes = [&](bool favourite, bool disliked) {
        if (favourite)
            x = std::max(staff_job_rating_t(1.1 * x), x + 2000);
        else if (disliked)
            x = staff_job_rating_t(0.25 * x);
    };
    likes(view.club_likes_.favoured_id(person->id), view.club_likes_.disliked_id(person->id));
    if (viewer) likes(view.viewer_likes_.favourite_id(person->id), view.viewer_likes_.disliked_id(person->id));

    if (column != column_manager || !human) {
        if (column == column_manager) {
            x = staff_job_rating_t(x * (own ? row.own : row.other));
            const int age = get_age_at_date(person, game_state().today);
            if (age < 38 && world < 4250) x = staff_job_rating_t((age * 0.05 - 0.95) * x);
        }
        if (viewer && column != column_physio) x = viewer_match(x, view.match_divisors_, *data, *viewer_data);
        for (std::size_t i = 0; i < view.factors_; ++i)
            x = staff_job_rating_t(x * (1.0 + attribute(*data, view.factor_offsets_[i]) * view.factor_weights_[i]));
        x = personality_factors(x, column, *person);
    }

    const bool manager_job = s == job_manager || s == job_player_manager;
    const NATION* club_nation = view.club_nation_;
    const NATION* his_nation = tables.nations.get(person->nation);
    const CLUB* his_club = tables.clubs.get(person->club);
    const NATION* his_club_nation = his_club ? tables.nations.get(his_club->nation) : nullptr;
    const bool foreigner = club_nation && view.foreigner(*person);
    if (r > 4750 && club_nation && his_nation && foreigner && (!his_club || his_club->nation != club->nation)) {
        const int cs = nation_standing(club_nation);
        const int ps = std::max(nation_standing(his_nation), nation_standing(his_club_nation));
        if ((!his_club || his_club->reputation < 6750) && ps < cs) {
            const double f = std::max((ps - cs) * 0.025 + 1.0, 0.75);
            if (!manager_job) return unsuitable;
            x = staff_job_rating_t(f * x);
        }
    }

    if (is_national_team(club)) {
        if (person->nation == club->nation)
            x = std::max(staff_job_rating_t(1.2 * x), x + 2000);
        else if (!foreigner)
            x = staff_job_rating_t((0.75 - r * 0.000025) * x);
        else
            x = staff_job_rating_t(0.35 * x);
        if (r > 6250) {
            if (manager_job)
                x = foreigner ? staff_job_rating_t((world * 0.00005 + 0.5) * x)
                              : staff_job_rating_t((world * 0.000025 + 0.75) * x);
            else
                x = staff_job_rating_t((world * 0.000025 + 0.5) * x);
        }
        if (human) {
            // Without a viewer he is seen at his world reputation (the neutral eye is for the figure alone).
            const int seen_by = viewer ? seen : world;
            if (seen_by < 4250) {
                x = 0;
            } else {
                if (seen_by < 6750) x = staff_job_rating_t(0.75 * x);
                if (seen_by < 7250 && game_state().today < human_rating_cut_off()) x = staff_job_rating_t(0.75 * x);
            }
        }
    } else {
        const CLUB_COMP* division = tables.comps.get(club->division);
        if (r > 7250 && division && nation_standing(club_nation) > 10) {
            x += staff_job_rating_t(0.15 * ((his_club ? his_club->reputation : world) - r));
            if (r > 8250 && world < 4250) {
                const CLUB_COMP* his_division = his_club ? tables.comps.get(his_club->division) : nullptr;
                if (foreigner || !his_club || !his_division || his_division->reputation < division->reputation)
                    return unsuitable;
            }
            if (job != job_scout) {
                if (manager_job)
                    x = foreigner ? staff_job_rating_t((world * 0.00005 + 0.5) * x)
                                  : staff_job_rating_t((world * 0.000025 + 0.75) * x);
                else
                    x = staff_job_rating_t((world * 0.000025 + 0.5) * x);
            }
        } else if (foreigner && job != job_scout) {
            x = staff_job_rating_t((world * 0.00005 + 0.5) * x);
        }
    }

    const CLUB* his_side = tables.clubs.get(person->national_side);
    if (!his_nation && (!his_club || his_club->nation != club->nation) && (!his_side || his_side->nation != club->nation))
        x = staff_job_rating_t(0.25 * x);
    return x;
}

// The rating's steps bounded one by one from above by a figure b of 0 or more: each product by a factor of 0 or more
// of a figure at most b is at most b times the factor (truncated towards zero, a figure below 0 stays at most 0), a
// factor at most 1 is left out (the reputation scope, the dislikes, the age, the nation and the last quarter), a
// factor that depends on whether he is a foreigner is taken at the larger of its two values, and a sum is bounded by
// its larger side. Floating point rounding keeps every order (x <= b gives x f <= b f), so the ceiling is the
// rating's own where every factor is of 0 or more; where one could fall below 0 it gives up.
int MANAGER_MANAGER::manager_rating_ceiling(const STAFF& person, const JOB_RATING_VIEW& view) const
{
    constexpr int unsuitable = -10000, unknown = INT_MAX;
    if (!view.ceiling_) return unknown;
    DATABASE_TABLES& tables = database_tables();
    const NON_PLAYER* data = tables.non_players.get(person.non_player);
    if (!data) return unsuitable;
    if (person.id >= view.first_human_slot_ && person.id < view.staff_count_) return unknown;
    const CLUB& club = view.club_;
    const int s = person.club_job != 0 ? person.club_job : person.national_job != 0 ? person.national_job : static_cast<int>(job_player);
    const bool own = person.club == club.id || person.national_side == club.id;
    const int r = club.reputation;
    const MANAGER_JOB_ROW row = manager_job_row(s);
    if (row.unsuitable_above && r > row.unsuitable_above && (row.also_own || !own)) return unsuitable;
    const int home = data->home_reputation, current = data->current_reputation, world = data->world_reputation;
    if (home < 0 || current < 0 || world < 0) return unknown;

    double b = std::max({home, current, world});
    if (person.club == club.id) b += staff_job_rating_loyalty(person) * staff_job_rating_loyalty(person);
    const auto lift = [](double v) { return std::max(1.1 * v, v + 2000); };
    if (view.club_likes_.favoured_id(person.id)) b = lift(b);
    if (view.viewer_ && view.viewer_likes_.favourite_id(person.id)) b = lift(b);
    b *= own ? row.own : row.other;
    const auto times = [&b](double f) {
        if (!(f >= 0)) return false;
        b *= f;
        return true;
    };
    if (view.viewer_) {
        b *= 1.5;
        for (std::size_t i = 0; i < std::size(match_rows); ++i) {
            const int offset = match_rows[i].offset;
            const int gap = std::abs(attribute(*view.viewer_data_, offset) - attribute(*data, offset));
            if (!times(1.0 - gap / view.match_divisors_[i])) return unknown;
        }
    }
    for (std::size_t i = 0; i < view.factors_; ++i)
        if (!times(1.0 + attribute(*data, view.factor_offsets_[i]) * view.factor_weights_[i])) return unknown;
    for (const int value : {staff_job_rating_loyalty(person), determination(person), staff_job_rating_pressure(person),
                            professionalism(person)})
        if (!times(1.0 + (value - 10) * 0.005)) return unknown;

    const bool manager_job = s == job_manager || s == job_player_manager;
    // The world reputation's factor for a man of a manager's job, a foreigner or not.
    const double manager_factor = std::max(world * 0.00005 + 0.5, world * 0.000025 + 0.75);
    if (view.national_) {
        if (person.nation == club.nation) b = std::max(1.2 * b, b + 2000);
        if (r > 6250) b *= manager_job ? manager_factor : world * 0.000025 + 0.5;
    } else if (view.big_club_) {
        const CLUB* his_club = tables.clubs.get(person.club);
        const double gain = 0.15 * ((his_club ? his_club->reputation : world) - r);
        b = std::max(0.0, b + (gain >= 0 ? gain : gain + 1));
        b *= manager_job ? manager_factor : world * 0.000025 + 0.5;
    } else {
        b *= std::max(1.0, world * 0.00005 + 0.5);
    }
    return b < unknown - 2.0 ? static_cast<int>(b) + 1 : unknown;
}

// Every term of the rating is bounded for a person rated at a club not his own nor a national side, from above by a
// term that reads nothing of the club or the viewer but the club's reputation band: his reputation in a viewer's
// eyes by the largest of his three, the two favourite lifts where a club or a person lists him, the viewer match by
// its first factor (each gap at most the divisor for every viewer's byte, so each further factor lies in [0, 1]),
// his own attribute and personality factors as they stand (none below 0, so that each is monotone), the nation
// factor and the last quarter by 1, the big clubs' reputation term at a club of 7,251 and the world reputation's
// factor at its largest. Each bounding step is monotone on figures of 0 or more, and the rating's own below 0 stay
// below the ceiling.
void MANAGER_MANAGER::rate_staff_for_job_ceilings(std::span<const std::int32_t> people, std::vector<STAFF_JOB_CEILINGS>& ceilings) const
{
    STAFF_JOB_CEILINGS unknown;
    unknown.fill(INT32_MAX);
    ceilings.assign(people.size(), unknown);
    DATABASE_TABLES& tables = database_tables();
    if (tables.non_players.size() == 0) return;
    // The least and most of each byte the viewer match compares, over every record a viewer may have.
    std::array<std::array<int, 2>, std::size(match_rows)> range{};
    bool first = true;
    for (const NON_PLAYER& record : tables.non_players) {
        for (std::size_t i = 0; i < range.size(); ++i) {
            const int a = attribute(record, match_rows[i].offset);
            range[i][0] = first ? a : std::min(range[i][0], a);
            range[i][1] = first ? a : std::max(range[i][1], a);
        }
        first = false;
    }
    // Who is on a club's favoured staff list (1) or on someone's favourite staff list (2).
    const auto staff_count = static_cast<std::size_t>(std::max(tables.staff.size(), 0));
    std::vector<std::uint8_t> favoured(staff_count, 0);
    const auto mark = [&](const void* links, std::uint8_t bit) {
        for (std::size_t i = 0; i < 3; ++i) {
            const std::int32_t id = load_le<RECORD_LINK>(static_cast<const std::uint8_t*>(links) + i * sizeof(RECORD_LINK));
            if (id >= 0 && static_cast<std::size_t>(id) < staff_count) favoured[static_cast<std::size_t>(id)] |= bit;
        }
    };
    for (const CLUB& club : tables.clubs) mark(club.favoured_staff, 1);
    for (const STAFF_PREFERENCES& preferences : tables.preferences) mark(preferences.favourite_staff, 2);

    static constexpr COLUMN columns[] = {column_others, column_coach, column_scout, column_physio};
    for (std::size_t at = 0; at < people.size(); ++at) {
        const STAFF* person = tables.staff.get(people[at]);
        const NON_PLAYER* data = person ? tables.non_players.get(person->non_player) : nullptr;
        if (!data || is_human_manager_slot(person->id) || static_cast<std::size_t>(person->id) >= staff_count) continue;
        const int world = data->world_reputation;
        if (world < 0) continue;
        int x = std::max({0, int{data->home_reputation}, int{data->current_reputation}, world});
        const auto lift = [](int v) { return std::max(staff_job_rating_t(1.1 * v), v + 2000); };
        if (favoured[static_cast<std::size_t>(person->id)] & 1) x = lift(x);
        if (favoured[static_cast<std::size_t>(person->id)] & 2) x = lift(x);
        const CLUB* his_club = tables.clubs.get(person->club);
        const int big_club_lift =
            std::max(0, staff_job_rating_t(0.15 * ((his_club ? his_club->reputation : world) - 7250)));
        const double most = std::max(1.0, world * 0.00005 + 0.5);
        for (std::size_t c = 0; c < std::size(columns); ++c) {
            const COLUMN column = columns[c];
            bool bounded = true;
            int y = x;
            if (column != column_physio) {
                for (std::size_t i = 0; i < range.size(); ++i) {
                    const MATCH_ROW& row = match_rows[i];
                    const double divisor = column == column_coach ? row.coach : column == column_scout ? row.scout : row.others;
                    const int a = attribute(*data, row.offset);
                    if (std::max(a - range[i][0], range[i][1] - a) > divisor) bounded = false;
                }
                y = staff_job_rating_t(1.5 * y);
            }
            for (const FACTOR_ROW& row : factor_rows) {
                const double w = column == column_coach ? row.coach : column == column_scout ? row.scout : column == column_physio ? row.physio : row.others;
                if (1.0 + attribute(*data, row.offset) * w < 0) bounded = false;
            }
            const double m = column == column_coach || column == column_physio ? 0.02 : column == column_scout ? 0.002 : 0.005;
            for (const int value : {staff_job_rating_loyalty(*person), determination(*person),
                                    staff_job_rating_pressure(*person), professionalism(*person)})
                if (1.0 + (value - 10) * m < 0) bounded = false;
            if (!bounded) continue;
            y = personality_factors(attribute_factors(y, column, *data, 0), column, *person);
            ceilings[at][2 * c] = staff_job_rating_t(most * y);
            ceilings[at][2 * c + 1] = staff_job_rating_t(most * (y + big_club_lift));
        }
    }
}

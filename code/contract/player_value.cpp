// The one market value of a player, and the small answers the contract screens and dates need: the job to
// offer a person, the month his club's season ends, whether he states his demands.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

#include "base/random.h"
#include "base/report.h"
#include "platform/little_endian.h"
#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/managers.h"
#include "code/services/matches.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

using namespace contract_detail;

namespace {

constexpr int peak_age_percent[20] = {10, 15, 20, 35, 50, 70, 80, 90, 95, 100, 100, 98, 96, 92, 88, 84, 79, 75, 70, 65};

constexpr float one_third = 1.0f / 3.0f;

// What the new transfer rules leave of a value by the whole days left on the contract: under 350 days the
// share days / 700, from 350 days a division by 2.5 - days / 700 (kept within 1 and 2). Worked out for the
// days below 1,050 with the same arithmetic, so that the evening pass does no division for them.
struct REMAINING_TERMS {
    double fraction = 0;
    double divisor = 1;
};
constexpr int remaining_days_terms = 1050;
constexpr std::array<REMAINING_TERMS, remaining_days_terms> remaining_terms = [] {
    std::array<REMAINING_TERMS, remaining_days_terms> terms{};
    for (int days = 0; days < remaining_days_terms; ++days) {
        const double fraction = days / 700.0;
        terms[static_cast<std::size_t>(days)] = {fraction, std::min(std::max(2.5 - fraction, 1.0), 2.0)};
    }
    return terms;
}();

bool is_nation(std::int32_t id, std::int32_t global) { return global >= 0 && id == global; }

// The position ratings as a player's own value reads them: the first of striker (1), attacking midfielder
// (2), midfielder (3) and defensive midfielder (4) rated 15 or more, a keeper's rating of 20 (8) and one
// under 15 (16).
std::uint8_t position_code(const PLAYER& p)
{
    int code = p.striker_rating >= 15                 ? 1
               : p.attacking_midfielder_rating >= 15 ? 2
               : p.midfielder_rating >= 15           ? 3
               : p.defensive_midfielder_rating >= 15 ? 4
                                                      : 0;
    if (p.goalkeeper_rating == 20) code |= 8;
    if (p.goalkeeper_rating < 15) code |= 16;
    return static_cast<std::uint8_t>(code);
}

// Portuguese clubs sell below the formula: a tenth off big values, more off small ones.
double portuguese_price(double v)
{
    return v >= 6000000.0 ? v * 0.9 : std::max(5000.0, v * (v * 1e-7 + 0.3));
}

}  // namespace

// The club factor g lifts a small value and caps a large one.
CONTRACT_MANAGER::CLUB_SCALE CONTRACT_MANAGER::club_scale(double g)
{
    CLUB_SCALE scale;
    scale.keep = std::clamp(1 - (20 - g) * (20 - g) * 0.2 * 0.02, 0.1, 1.1);
    scale.cap = 65000.0 * g * g;
    scale.cap_base = 32500.0 * g * g;
    scale.least = 5000.0 * g;
    return scale;
}

std::int32_t CONTRACT_MANAGER::get_player_value(const STAFF& person, const CLUB* club, int mode, int judged,
                                                int /*unused*/)
{
    const PLAYER* player = player_of(person);
    if (!player) return staff_value(person);
    const STAFF* manager = club ? db().staff.get(club->manager) : nullptr;
    const int seen = club ? get_staff_reputation_for_viewer(&person, manager, 0) : 0;
    return finish_player_value(person, club, mode, player_base_value(person, *player, club, manager, judged, seen));
}

std::int32_t CONTRACT_MANAGER::staff_value(const STAFF& person) const
{
    const CLUB* own = club_of(person.club);
    return own ? service<TRANSFER_CONTRACT_CALLS>().get_compensation_fee(person, own, 1) : 0;
}

std::int32_t CONTRACT_MANAGER::staff_value(const STAFF& person, const STAFF_CONTRACT& main) const
{
    const CLUB* own = club_of(person.club);
    return own ? service<TRANSFER_CONTRACT_CALLS>().get_compensation_fee_under(person, &main, own, 1) : 0;
}

// The asking price of the evening pass: get_player_value (person, club, 0, -1, ...) with the part that his
// record and his club's manager decide kept between evenings, worked out again only when one of the inputs
// it was worked out from has changed. The club's league and size (which move with every result) and the
// date's part (the contract's remaining length) are applied every time. `main`, when given, is his main
// contract, held with `club`.
std::int32_t CONTRACT_MANAGER::kept_player_value(const STAFF& person, const CLUB& club, const STAFF_CONTRACT* main)
{
    return kept_value(person, club, club.id, main, false, nullptr);
}

// The same in the evening pass: the game the kept values belong to was checked, and the date and the nations
// of the price customs read, as the pass began.
std::int32_t CONTRACT_MANAGER::pass_player_value(const STAFF& person, const CLUB& club, std::int32_t id, const STAFF_CONTRACT& main,
                                                 bool capped)
{
    return kept_value(person, club, id, &main, capped, &pass_prices_);
}

void CONTRACT_MANAGER::keep_values_of_running_game()
{
    if (const std::int32_t game = game_state().unique_game_id; game != kept_game_) {
        kept_values_.clear();
        view_stamps_.clear();
        kept_game_ = game;
    }
}

CONTRACT_MANAGER::PRICE_CONTEXT CONTRACT_MANAGER::price_context()
{
    return PRICE_CONTEXT{game_state().today, PORTUGAL, FRANCE, SOUTH_KOREA};
}

// Mode 0's part worked out: the days left under the new transfer rules, then the customs of the club's nation.
[[gnu::always_inline]] inline std::int32_t CONTRACT_MANAGER::contract_part(const STAFF& person, bool has_club, std::int32_t club,
                                                                           std::uint8_t customs, const STAFF_CONTRACT& current,
                                                                           bool new_rules, double value, const DATE& today)
{
    if (new_rules) {
        const DATE now = today;
        const DATE end = current.end_date;
        // Whole days, counted in an int: every figure of the sum is a whole number far inside a double's exact range.
        int days = (end.year - now.year) * 365 + end.day - now.day;
        if (days < 1) return 0;
        const int satisfaction = current.playing_time_satisfaction;
        if (has_club && person.club == club && satisfaction > 0) {
            if (current.get_type() == contract_fixed_term) days += satisfaction * 7 + 200;
            else value *= 0.5;
        }
        // From 1,050 days on the divisor is 1 and the value stays as it is.
        if (days < remaining_days_terms) {
            const REMAINING_TERMS& terms = remaining_terms[static_cast<std::size_t>(days)];
            if (days >= 350) value = value / terms.divisor;
            else value *= terms.fraction;
        }
    }
    if (value != 0 && (customs & 1) != 0) {
        value = portuguese_price(value);
    } else if ((customs & 2) != 0) {
        value *= 0.8;
    } else if ((customs & 4) != 0) {
        // South Korean prices stay small: a quarter, with the excess over 125,000 and then over 250,000 halved.
        value *= 0.25;
        if (value > 125000) value = 125000 + std::trunc((value - 125000) / 2);
        if (value > 250000) value = 250000 + std::trunc((value - 250000) / 2);
    }
    std::int32_t result = static_cast<std::int32_t>(value);
    return capped_by_clause(current, result);
}

// The kept value with the club's id given (`id` is club.id), capped by `main`'s active release clause when asked;
// `prices` the pass's figures, none outside the pass.
[[gnu::always_inline]] inline std::int32_t CONTRACT_MANAGER::kept_value(const STAFF& person, const CLUB& club, std::int32_t id,
                                                                        const STAFF_CONTRACT* main, bool capped,
                                                                        const PRICE_CONTEXT* prices)
{
    const auto cap = [&](std::int32_t value) { return capped && main ? capped_by_clause(*main, value) : value; };
    const PLAYER* player = player_of(person);
    if (!player) return main ? cap(staff_value(person, *main)) : staff_value(person);
    // The kept values and the clubs' view stamps belong to one game.
    if (!prices) keep_values_of_running_game();
    FRESH_VIEW fresh;
    const CLUB_VIEW& view = club_view(club, id, fresh);
    const auto judge = [&] { return db().staff.get(view.manager); };
    // The usual case first: a manager sees a player of his own club at the player's current reputation.
    const int seen = view.judge_at_club && person.club == view.judge_club ? player->current_reputation
                                                                          : get_staff_reputation_for_viewer(&person, judge(), 0);
    if (person.id < 0) return cap(finish_player_value(person, &club, 0, player_base_value(person, *player, &club, judge(), -1, seen)));
    const double own = view.stamp != 0 ? kept_own_value(person, *player, club, view, seen)
                                       : player_own_value(person, *player, &club, judge(), -1, seen);
    const double value = scaled_by_club(own, view.scale);
    if (!main) return finish_player_value(person, &club, 0, value);
    // The contract's part caps the value itself, except the 0 of a contract that has run out.
    const std::int32_t result = contract_part(person, true, id, view.customs, *main, new_rules_in_pass(person.club, person), value,
                                              prices ? prices->today : price_context().today);
    return result == 0 ? cap(result) : result;
}

// His own part as kept for him, worked out again when anything it reads differs from what it was worked out
// from. Where the record's figures lie side by side they are taken as they lie, eight bytes at a time, with
// the bytes of figures the value does not read replaced by others it does.
[[gnu::always_inline]] inline double CONTRACT_MANAGER::kept_own_value(const STAFF& person, const PLAYER& player, const CLUB& club,
                                                                      const CLUB_VIEW& view, int seen)
{
    const std::size_t at = static_cast<std::size_t>(person.id);
    if (at >= kept_values_.size()) kept_values_.resize(std::max<std::size_t>(at + 1, static_cast<std::size_t>(db().staff.count)));
    KEPT_VALUE& kept = kept_values_[at];
    const auto field = [](auto value, int shift) {
        return static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<decltype(value)>>(value)) << shift;
    };
    std::int16_t nation_reputation = 0;
    std::uint8_t position = 0;
    if (person.international_caps != 0)
        if (const NATION* own = nation_of(person.nation)) nation_reputation = own->reputation, position = 0x20;
    const PLAYER& p = player;
    position |= position_code(p);
    const unsigned char* record = reinterpret_cast<const unsigned char*>(&p);
    // The potential, home, current and world reputations, the current one's place taken by the nation's.
    const std::uint64_t reputations = load_le<std::uint64_t>(record + offsetof(PLAYER, potential_ability));
    // Finishing, flair, two figures not read, heading, the hidden figures and jumping: finishing, flair and the
    // second hidden figure kept, the others' places taken by creativity, pace, influence, caps and the position.
    const std::uint64_t figures = load_le<std::uint64_t>(record + offsetof(PLAYER, finishing));
    const VALUE_INPUTS inputs = {
        field(view.stamp, 0) | field(static_cast<std::int16_t>(seen), 32) | field(std::int16_t{person.age}, 48),
        (reputations & ~(std::uint64_t{0xFFFF} << 32)) | field(nation_reputation, 32),
        (figures & 0x00FF00000000FFFFull) | field(std::int8_t{p.creativity}, 16) | field(std::int8_t{p.pace}, 24) |
            field(std::int8_t{p.influence}, 32) | field(std::uint8_t{person.international_caps}, 40) | field(position, 56)};
    if (((kept.inputs[0] ^ inputs[0]) | (kept.inputs[1] ^ inputs[1]) | (kept.inputs[2] ^ inputs[2])) != 0)
        work_out_own_value(kept, inputs, person, player, club, view, seen);
    return kept.value;
}

[[gnu::noinline]] void CONTRACT_MANAGER::work_out_own_value(KEPT_VALUE& kept, const VALUE_INPUTS& inputs, const STAFF& person, const PLAYER& player,
                                          const CLUB& club, const CLUB_VIEW& view, int seen)
{
    kept.inputs = inputs;
    kept.value = player_own_value(person, player, &club, db().staff.get(view.manager), judged_by_view(view, person, seen), seen);
}
static_assert(offsetof(PLAYER, home_reputation) == offsetof(PLAYER, potential_ability) + 2 &&
              offsetof(PLAYER, current_reputation) == offsetof(PLAYER, potential_ability) + 4 &&
              offsetof(PLAYER, world_reputation) == offsetof(PLAYER, potential_ability) + 6);
static_assert(offsetof(PLAYER, flair) == offsetof(PLAYER, finishing) + 1 && offsetof(PLAYER, hidden_44) == offsetof(PLAYER, finishing) + 5);

// The potential the club's manager sees in him, as player_own_value asks for it, from the manager's figures the
// view holds (the manager's records are seldom in the cache by the time a player's value is worked out again);
// -1, for player_own_value to ask, with a negative reputation seen.
int CONTRACT_MANAGER::judged_by_view(const CLUB_VIEW& view, const STAFF& person, int seen)
{
    const std::int16_t base = static_cast<std::int16_t>(seen);
    if (base < 0) return -1;
    JUDGE_OF_POTENTIAL judge;
    judge.id = view.has_judge ? static_cast<std::uint32_t>(view.judge) : 0u;
    judge.has_record = view.judge_record != 0;
    judge.judging = view.scaled_judging;
    return service<MATCH_SERVICES>().get_judged_potential(judge, person, base);
}

// The stamp of a club's view for its players' own values: the one it had while the view is the same, a new one
// when the view has changed (or the club had none). 0 for a club out of range, whose values are not kept.
std::uint32_t CONTRACT_MANAGER::view_stamp(std::int32_t club, const CLUB_VIEW& view)
{
    if (club < 0 || club >= db().clubs.allocated()) return 0;
    const std::size_t at = static_cast<std::size_t>(club);
    if (at >= view_stamps_.size()) view_stamps_.resize(std::max<std::size_t>(at + 1, static_cast<std::size_t>(db().clubs.count)));
    VIEW_STAMP& kept = view_stamps_[at];
    if (kept.stamp != 0 && kept.judge == view.judge && kept.judge_ability == view.judge_ability && kept.judging == view.judging &&
        kept.judge_record == view.judge_record)
        return kept.stamp;
    if (last_view_stamp_ == UINT32_MAX) {
        // Every stamp has been given: the kept values start again (views kept by a pass are read anew).
        kept_values_.clear();
        view_stamps_.assign(view_stamps_.size(), VIEW_STAMP{});
        for (PASS_VIEW& pass_view : pass_views_) pass_view.view.read_at = 0;
        last_view_stamp_ = 0;
    }
    kept = VIEW_STAMP{view.judge, view.judge_ability, view.judging, view.judge_record, ++last_view_stamp_};
    return kept.stamp;
}

// The value before the contract's part: the player's own value scaled by the club's league and size.
double CONTRACT_MANAGER::player_base_value(const STAFF& person, const PLAYER& record, const CLUB* club, const STAFF* manager,
                                           int judged, int seen)
{
    const double own = player_own_value(person, record, club, manager, judged, seen);
    return scaled_by_club(own, club_scale(club_factor(club, 2.0)));
}

// The player's own part: his position, age, flair and fame as his club's manager judges them (the world's
// view without a club). `seen` is the reputation the manager sees.
double CONTRACT_MANAGER::player_own_value(const STAFF& person, const PLAYER& record, const CLUB* club, const STAFF* manager,
                                          int judged, int seen)
{
    const PLAYER* player = &record;
    double f = 8000000.0;
    int d = 29;
    if (player->striker_rating >= 15) f = 13000000.0, d = 28;
    else if (player->attacking_midfielder_rating >= 15) f = 11000000.0;
    else if (player->midfielder_rating >= 15) f = 10000000.0;
    else if (player->defensive_midfielder_rating >= 15) f = 9000000.0;
    else if (player->goalkeeper_rating == 20) f = 6000000.0, d = 33;

    const int age = person.age;
    const int diff = d - age;
    const double l = diff > 5 ? 8 - diff * 0.5 : diff;
    const double a = 1 + l * std::abs(std::trunc(l)) * static_cast<double>(one_third) * 0.083333333;

    double m = a;
    if (player->goalkeeper_rating < 15) {
        m = a * (1 + (player->flair - 15) * 0.013333333) * (1 + player->finishing * 0.005) *
            (1 + player->creativity / 300.0) * (1 + (player->pace - 15) * 0.013333333) *
            (1 + (player->influence - 15) * 0.013333333);
    }
    const int o = player->hidden_44[1];
    const float u = static_cast<float>(m * (1.33 - o * o * 0.05 * 0.034));
    const double t = std::max(player->home_reputation / 3000.0 + 0.17, 1.1);
    const double r = u < 0.01f ? 0.01 : std::min(t, static_cast<double>(u));

    double e;
    if (club) {
        const int v = seen;
        if (judged == -1)
            judged = service<MATCH_SERVICES>().get_judged_ability(manager, person, club, 1, static_cast<std::int16_t>(v));
        int k = static_cast<std::int16_t>(judged * 50);
        if (k < 0) k = 0;
        e = std::trunc((v + k + std::min(v, 5000) * r) * static_cast<double>(one_third));
        e = std::clamp(e, 1.0, 12000.0);
        if (e <= 1) e = 1;
    } else {
        e = player->current_reputation;
    }
    const int w = player->world_reputation;
    if (w > 5000 && age < d + 4) {
        const int half = static_cast<int>(e) / 2;
        e = std::max(e, static_cast<double>(half + w - 2500));
        if (w > 8000 && age <= d) e = std::trunc(std::max(e, w * 2.25 + half - 12500));
    }
    double value = e * e * f * 1e-8;

    int effective_age = age;
    if (person.international_caps != 0) {
        if (const NATION* own = nation_of(person.nation)) {
            const int k = static_cast<std::int16_t>(std::trunc(own->reputation * person.international_caps / 18.0));
            effective_age = age + std::max(0, std::min(k, diff));
        }
    }
    const int index = std::clamp(d - effective_age + 10, 0, 19);
    return value * peak_age_percent[index] * 0.01;
}

// The contract's part of a value: mode 1 the price alone; otherwise what his contract at his main club leaves
// of it under the new transfer rules, and the nations' own price customs. Capped by an active release clause.
// His contract with his main club is his main contract itself.
std::int32_t CONTRACT_MANAGER::finish_player_value(const STAFF& person, const CLUB* club, int mode, double value)
{
    const STAFF_CONTRACT* main = get_contract(person.id);
    const STAFF_CONTRACT* current = main && club_of(main->club) ? main : nullptr;
    if (mode == 1) {
        if (club && is_nation(club->nation, PORTUGAL)) value = portuguese_price(value);
        std::int32_t result = static_cast<std::int32_t>(value);
        if (current && current->has_active_release_clause())
            result = std::min<std::int32_t>(result, std::int32_t{current->minimum_release_fee});
        return result;
    }
    if (!current) return 0;
    const bool new_rules = service<TRANSFER_CONTRACT_CALLS>().uses_new_transfer_rules(person);
    return club ? contract_part_of_value(person, true, club->id, club->nation, *current, new_rules, value, price_context())
                : contract_part_of_value(person, false, -1, -1, *current, new_rules, value, price_context());
}

std::uint8_t CONTRACT_MANAGER::price_customs(std::int32_t nation, const PRICE_CONTEXT& prices)
{
    return static_cast<std::uint8_t>((is_nation(nation, prices.portugal) ? 1 : 0) | (is_nation(nation, prices.france) ? 2 : 0) |
                                     (is_nation(nation, prices.south_korea) ? 4 : 0));
}

std::int32_t CONTRACT_MANAGER::contract_part_of_value(const STAFF& person, bool has_club, std::int32_t club,
                                                      std::int32_t nation_id, const STAFF_CONTRACT& current, bool new_rules,
                                                      double value, const PRICE_CONTEXT& prices) const
{
    const std::uint8_t customs = has_club ? price_customs(nation_id, prices) : 0;
    return contract_part(person, has_club, club, customs, current, new_rules, value, prices.today);
}

// The club factor g: how much the club's league and size lift a player's price.
double contract_detail::club_factor(const CLUB* club, double professional_factor)
{
    if (!club) return random_number(3) + 1;
    const NATION* nation = nation_of(club->nation);
    if (!nation) return 1.0;
    int d = nation->economy_class;
    if (d < 1 || d > 3) d = 3;
    double f = (d + 1) * 0.5;
    const int status = club->professional_status;
    if (const CLUB_COMP* division = db().comps.get(club->division)) {
        if (status == 2) f *= professional_factor;
        else if (status == 3) f *= 7.5;
        const double rep = division->reputation;
        return (25.0 * rep * rep + club->reputation) / (f * 1000.0);
    }
    double dd = d;
    if (status == 2) dd *= 2;
    else if (status == 3) dd *= 7.5;
    const double standing = nation->standing;
    return (25.0 * standing * standing + club->reputation) / (dd * 1000.0);
}

int CONTRACT_MANAGER::get_offer_job(const STAFF& person)
{
    const NON_PLAYER* staff = non_player_of(person);
    const auto coaching = [staff] { return std::max<int>(staff->coaching_outfield, staff->coaching_goalkeepers); };
    if (player_of(person)) return staff && coaching() >= 10 ? 15 : 11;
    if (!staff) return 9;
    const int club_job = person.club_job;
    const int national_job = person.national_job;
    if (club_job == 5 || club_job == 12 || national_job == 5 || national_job == 12) return 6;
    if (club_of(person.club) && can_do_job(club_job, person)) return club_job;
    if (club_of(person.national_side) && can_do_job(national_job, person)) return national_job;
    if (can_do_job(club_job, person)) return club_job;
    return coaching() >= 15 ? 8 : 9;
}

int get_season_end_month(const CLUB& club)
{
    DATE end = DATE::DATE_from_dmy(31, 4, today().year);
    service<LEAGUE_SERVICES>().get_club_season_end(club, &end);
    return end.add_days(10).get_month();
}

int CONTRACT_MANAGER::is_willing_to_negotiate(const STAFF_CONTRACT& proposed)
{
    const STAFF* person = db().staff.get(proposed.person);
    if (!person) return 0;
    STAFF_CONTRACT* own = get_contract(person->id);
    if (!own) return 1;
    const std::uint32_t grievances = static_cast<std::uint32_t>(std::int32_t{own->grievances});
    const bool has_player = player_of(*person) != nullptr;
    if ((grievances & 0x2) != 0 || proposed.club != person->club || (non_player_of(*person) && !has_player)) return 1;
    const CLUB* club = club_of(person->club);
    if (proposed.get_type() == 0 || own->leaving_agreed != 0 || (club && is_transfer_listed(person, club)) ||
        own->get_squad_status() == 7)
        return 0;
    const std::vector<STAFF_RUNTIME_INFO>& runtime = game_state().staff_runtime;
    const int run_bits = static_cast<std::size_t>(person->id) < runtime.size()
                             ? runtime[static_cast<std::size_t>(person->id)].flags & 0x0F
                             : 0;
    if (person->age < 25 && run_bits == 0 && (grievances & 0xFD) == 0 && (grievances & 0x100) == 0) return 1;
    if (own->is_unsettled() || (own->listing_flags & contract_transfer_requested) != 0) return 0;
    if (person->age <= 23 || own->played_match_run >= 3 || own->playing_time_satisfaction >= -50) return 1;
    const STAFF* manager = club ? db().staff.get(club->manager) : nullptr;
    if (!manager) return 1;
    const DATE joined = manager->club_joined;
    return joined < today().add_days(-150) ? 0 : 1;
}

std::int32_t CONTRACT_MANAGER::value_at_club(const STAFF& person, const CLUB* club, int mode) const
{
    return const_cast<CONTRACT_MANAGER*>(this)->get_player_value(person, club, mode, -1, 1);
}

std::int32_t CONTRACT_MANAGER::get_asking_price(const CLUB* seller, const CLUB* buyer, const STAFF& person)
{
    const std::int32_t stored = person.value;
    const STAFF_CONTRACT* main = get_contract(person.id);
    const CLUB* own = main ? club_of(main->club) : nullptr;
    if (!own || !service<MANAGER_SERVICES>().is_human_managed_club(*own, 0, 1, nullptr, 0)) {
        REPORT_ERROR();
        return stored;
    }
    const STAFF_CONTRACT* c = get_contract_with_club(person, *own);
    if (!c || c->get_type() != contract_fixed_term || c->leaving_agreed != 0) return 0;
    const auto capped = [c](std::int32_t price) {
        return c->has_active_release_clause() ? std::min(price, std::int32_t{c->minimum_release_fee}) : price;
    };
    const std::int32_t set = capped(stored);
    const std::int32_t val = capped(std::max(get_club_valuation(seller, buyer, person, nullptr, 1, 1), set));
    if (is_transfer_listed(&person, own) || (c->listing_flags & contract_automatic_price) == 0) return set;
    switch (c->get_squad_status()) {
    case 1:
    case 5: return val;
    case 2:
    case 3: return static_cast<std::int32_t>((static_cast<std::int64_t>(set) + val) / 2);
    default: return set;
    }
}

void CONTRACT_MANAGER::match_offer_worth(STAFF_CONTRACT& edited)
{
    const STAFF* person = db().staff.get(edited.person);
    if (!person || !offers_) return;
    const CONTRACT_OFFER* standing = nullptr;
    for (const BLOB_NODE* node = offers_->head; node; node = node->next) {
        const auto* offer = static_cast<const CONTRACT_OFFER*>(node->item());
        if (offer->terms.person == edited.person && offer->terms.club == edited.club) {
            standing = offer;
            break;
        }
    }
    if (!standing || standing->state != contract_offer_negotiating) return;
    const CLUB* club = club_of(edited.club);
    STAFF_CONTRACT reference;
    reference.set_to_desired_contract(*person, club, -1, -1, 11, nullptr, nullptr);
    const double w0 = edited.get_contract_worth(*person, reference);
    // A contract worth nothing to him has no worth to keep.
    if (w0 <= 0) return;
    const STAFF_CONTRACT terms = standing->terms;
    for (int type = 0; type < bonus_count; ++type) edited.bonuses[type] = terms.bonuses[type];
    for (int type = 0; type < clause_count; ++type) edited.release_clauses[type] = terms.release_clauses[type];
    edited.minimum_release_fee = terms.minimum_release_fee;
    edited.start_date = terms.start_date;
    edited.end_date = terms.end_date;
    // Halving steps towards the old worth, until it is near enough, the step small or the wage unmoved.
    float step = 100000.0f;
    for (int round = 0; round < 64; ++round) {
        const double w = edited.get_contract_worth(*person, reference);
        if ((w / w0 >= 0.97 && w / w0 <= 1.03) || step <= 10) return;
        step = static_cast<float>((w0 - w) * 0.5);
        const std::int32_t before = edited.wage;
        edited.wage = static_cast<std::int32_t>(std::trunc(before + static_cast<double>(step)));
        if (std::int32_t{edited.wage} == before) return;
    }
}

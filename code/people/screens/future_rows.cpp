// The transfer panel's "Future" rows: the topics in their fixed order, each adding at most one sentence
// (the team-mate walks one a team-mate), from the person's values, his main contract and his club.
#include "code/people/screens/future_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/date.h"
#include "base/langlib.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/positions.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/database/squad_checks.h"
#include "code/people/injury.h"
#include "code/people/player_regen.h"
#include "code/people/player_stats.h"
#include "code/services/competitions.h"
#include "code/services/contract_lookups.h"
#include "code/services/contracts.h"
#include "code/services/dressing_room.h"
#include "code/services/finance.h"
#include "code/services/manager_pressure.h"
#include "code/services/media.h"
#include "code/services/national_teams.h"
#include "code/services/service_slot.h"
#include "code/services/squad_status.h"
#include "code/services/transfers.h"

namespace {

// Turns one person's situation into the ordered sentences of the "Future" panel. get_future_rows
// makes a FUTURE and calls build once. That writes the offer and retirement rows, stops early for
// a retired or retiring person or one without a main contract, and otherwise has gather copy
// contract, club and personal values into the fields. The topic methods then run in a fixed order,
// reading those shared fields and appending to rows. Order matters, because the closing rows and
// the last fallback look at whether rows is still empty.
constexpr std::int32_t link_club = 2005, link_person = 2007, link_disliked = 2011, action_transfer_status = 5;

// The shift is done on an unsigned value so that n = 31 is well defined; a signed 1 << 31 would
// not be in older C++. n must lie in 0..31. Flags 30 and 31 are also passed on as signed keys to
// look up the linked person, hence the casts there.
constexpr std::uint32_t bit(int n) { return 1u << n; }

// A text through the message formatter: every '{' and '[' of the format takes a grammar attribute, the first
// `grammar`, the rest unknown; then the strings.
template <typename... STRINGS>
std::string say(const char* format, int grammar, STRINGS... strings)
{
    // The formatter takes its grammar arguments before the strings, so their number must match the
    // placeholders or the strings land in the wrong slots. A format like "from {}<%s>{}" has two
    // openings and gets grammar, GRAMMAR_UNKNOWN, then the name. Keep formats to three
    // placeholders at most, as the default case supplies exactly three however many more there
    // are.
    int braces = 0;
    for (const char* c = format; *c; ++c) braces += *c == '{' || *c == '[';
    char out[600] = "";
    switch (braces) {
    case 0: format_message(out, format, strings...); break;
    case 1: format_message(out, format, grammar, strings...); break;
    case 2: format_message(out, format, grammar, GRAMMAR_UNKNOWN, strings...); break;
    default: format_message(out, format, grammar, GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, strings...); break;
    }
    return out;
}

// A null person yields an empty name, so callers need no test of their own. The form is narrowed
// to eight bits for get_staff_name; the callers here use 1 and 5.
std::string name_of(const STAFF* person, int form)
{
    char text[200] = "";
    if (person) get_staff_name(person, text, sizeof text, static_cast<std::uint8_t>(form));
    return text;
}

// Works on a single person and is meant for a single build. It holds references to the person and
// the database tables, so both must outlive it. The fields start at zero, false or null and keep
// those values wherever gather finds nothing, which the topics must allow for.
struct FUTURE {
    const DATABASE_TABLES& t = database_tables();
    const STAFF& p;
    // May be null; it is tested before each use. It decides whether the open-offer row appears and
    // whether the "Wants clarification" row carries an action.
    const CLUB* viewer_club;
    int interested;
    // Compared with 0 in one place only, the last choice of topic 69, where other languages get no
    // row.
    int language;
    std::vector<FUTURE_ROW> rows;

    // Null for someone without a player record. build sets it before calling gather, because
    // gather reads the reputations and abilities through it.
    const PLAYER* pl = nullptr;
    // A copy of the main contract, so the topics don't depend on the pointer the contract service
    // returned.
    STAFF_CONTRACT ct;
    // The club of the main contract, not p.club; the two are told apart again in closing_rows. It
    // can be null, so topics that dereference it test it or are only called when it is set.
    const CLUB* k = nullptr;
    int ambition = 0, determination = 0, loyalty = 0, pressure = 0, professionalism = 0, temperament = 0;
    // All four but age are day counts against today's game date. days_to_end counts forward and
    // goes negative once the end date has passed.
    int age = 0, days_at_club = 0, days_in_contract = 0, days_to_end = 0;
    // g holds the grievance bits and u the upset bits of the contract, read by number through
    // has_g and has_u. Some topics compare g with a single bit to learn whether that grievance is
    // the only one.
    std::uint32_t g = 0, u = 0;
    int happiness = 0, mood = 0, played = 0, missed = 0, status = 0;
    bool arranged = false, listed = false, listed_by_club = false, loan_listed = false, on_loan = false;
    bool in_dispute = false;
    // These stay 0 without a player record. Tests for a high reputation then fail by themselves,
    // but tests for a low one pass, so such topics also check pl.
    int rep = 0, world_rep = 0, ability = 0, potential = 0;
    // form here is the club's league_shift from the runtime data, not the player's own form, and
    // is negative when things go badly for the club. unhappy is the club's count of unsettled
    // people.
    int k_rep = 0, form = 0, unhappy = 0;
    // The last four are copied from the league table only after enough games and are 0 before
    // that, so 0 means "not known yet" as well as a real zero.
    int league_games = 0, pos = 0, oc = 0, c3 = 0, c4 = 0;
    const STAFF* manager = nullptr;
    const NON_PLAYER* manager_np = nullptr;
    // Stays 0 without a club, which reads as very low in tests such as confidence < 4000. The rows
    // that name the manager therefore check manager or manager_np as well.
    int confidence = 0;

    FUTURE(const STAFF& person, const CLUB* viewer, int interested_clubs, int game_language)
        : p(person), viewer_club(viewer), interested(interested_clubs), language(game_language)
    {
    }

    // Every row goes through here. Action 0 makes a plain sentence; otherwise the parameter is the
    // id that the action applies to. The braces rely on FUTURE_ROW declaring text, action and
    // parameter in that order.
    void add(std::string text, std::int32_t action = 0, std::int32_t parameter = 0)
    {
        rows.push_back({std::move(text), action, parameter});
    }
    // Only for formats without a %s, since no string is passed. Placeholders for grammar are still
    // allowed because say counts and fills them.
    void add_text(const char* format) { add(say(format, GRAMMAR_UNKNOWN)); }
    // For formats with exactly one %s, the name. The row's parameter is the other person's id only
    // when an action is given: with link_disliked it is that id, while a call without an action
    // stores 0 for both.
    void add_name(const char* format, const STAFF* other, int form, std::int32_t action = 0)
    {
        add(say(format, GRAMMAR_UNKNOWN, name_of(other, form).c_str()), action, action && other ? other->id : 0);
    }
    // The COMMENT formats contain a %s and so need a string argument, which this supplies. Sending
    // one of them through add_text would leave the %s without its argument.
    void add_comment(const char* format) { add(say(format, GRAMMAR_UNKNOWN, "")); }

    bool has_g(int n) const { return (g & bit(n)) != 0; }
    bool has_u(int n) const { return (u & bit(n)) != 0; }
    // True when at least one of the listed grievances is set; an empty list gives false.
    bool g_any(std::initializer_list<int> bits) const
    {
        return std::any_of(bits.begin(), bits.end(), [this](int n) { return has_g(n); });
    }
    // Returns 0 for someone without a player record. That passes any "below" test, which is why
    // callers comparing with an upper limit check pl first.
    int player_attribute(const STAFF& who, int id) const
    {
        const PLAYER* player = t.players.get(who.player);
        return player ? get_player_record_attribute(&who, player, id) : 0;
    }
    static int reputation_of(const DATABASE_TABLES& t, const STAFF* who)
    {
        if (!who) return 0;
        if (const PLAYER* player = t.players.get(who->player)) return player->current_reputation;
        return 0;
    }

    // Fills the shared fields in one go, so that the topics all judge the same state. It expects
    // pl to be set already. Personal values and contract facts come first because they need no
    // club; the club facts follow the early return.
    void gather(const STAFF_CONTRACT& contract)
    {
        ct = contract;
        k = t.clubs.get(ct.club);
        ambition = p.personal_87, determination = p.determination;
        loyalty = p.personal_89[0], pressure = p.personal_89[1], professionalism = p.personal_89[2];
        temperament = p.personal_89[4];
        const DATE today = game_state().today;
        // Time at the club and time in the contract are kept apart so that a renewal can be told
        // from a signing. Someone who joined 400 days ago and signed 10 days ago gets 400 and 10,
        // which topic 12 reads as a new contract; a fresh arrival has two similar numbers.
        days_at_club = today.days_since(p.club_joined);
        days_in_contract = today.days_since(ct.start_date);
        // The subtraction runs the other way round from the two above: end date against today, so
        // a contract with 30 days left gives 30.
        days_to_end = static_cast<DATE>(ct.end_date).days_since(today);
        g = ct.get_grievance_flags(), u = ct.get_upset_flags();
        happiness = ct.get_happiness(), mood = ct.get_selection_mood();
        played = ct.get_played_run(), missed = ct.get_missed_run(), status = ct.get_squad_status();
        arranged = service<TRANSFER_SERVICES>().is_transfer_arranged(p);
        // listed is the general transfer-list test, while listed_by_club on the next line is the
        // club's own decision. Topics use the second where the sentence is about the manager
        // wanting him out, and a request by the player is asked for separately.
        listed = is_transfer_listed(&p, k) != 0;
        listed_by_club = is_transfer_listed_by_club(&p, k) != 0;
        loan_listed = is_listed_for_loan(&p, k) != 0;
        on_loan = service<CONTRACT_LOOKUP_CALLS>().get_loan_contract(p) != nullptr;
        // The service answers with a club id, or a negative number for no dispute. Id 0 therefore
        // counts as a dispute, and topic 7 compares the value with the id of his own club.
        const std::int32_t dispute = service<DISPUTE_SERVICES>().get_dispute(p);
        in_dispute = dispute >= 0;
        if (pl) {
            rep = pl->current_reputation, world_rep = pl->world_reputation;
            ability = pl->current_ability, potential = pl->potential_ability;
        }
        // Without a club the fields below keep 0 or null. A comparison such as k_rep < 4750 would
        // then hold by accident, so a topic for which that matters must test k itself.
        if (!k) return;
        k_rep = k->reputation;
        const auto& runtime = game_state().club_runtime;
        // The club id indexes the runtime vector directly. An id outside it leaves form and
        // unhappy at 0, which the topics treat as neutral, instead of reading past the end.
        if (k->id >= 0 && static_cast<std::size_t>(k->id) < runtime.size()) {
            form = runtime[static_cast<std::size_t>(k->id)].league_shift;
            unhappy = runtime[static_cast<std::size_t>(k->id)].unsettled_count;
        }
        CLUB_STANDING standing;
        if (k->division >= 0 && service<STANDING_SERVICES>().get_club_standing(k->division, k->id, &standing)) {
            league_games = standing.games_played;
            // The table is trusted only from the ninth game. After eight games league_games is 8
            // but position and outcome are still 0, so league_position can't yet call the standing
            // bad; topic 20, which needs only six games, still works.
            if (league_games > 8) pos = standing.position, oc = standing.outcome[0], c3 = standing.stat7, c4 = standing.stat6;
        }
        // Manager and his non-playing record are looked up separately because the second can be
        // missing while the first exists. A non-null manager_np implies a non-null manager, which
        // topic 41 relies on.
        manager = t.staff.get(k->manager);
        manager_np = manager ? t.non_players.get(manager->non_player) : nullptr;
        confidence = service<MANAGER_PRESSURE_CALLS>().get_manager_confidence(k);
    }

    void build()
    {
        // Has to come before gather and before topic 2, which both read it. The age on the next
        // line is likewise needed by the retirement rows, which are written before gather runs.
        pl = t.players.get(p.player);
        age = p.age;
        const STAFF_CONTRACT* main = service<CONTRACT_MANAGER_SERVICES>().get_contract(p);
        // 1. An open offer of a new fixed-term contract from the viewer's club.
        if (main && viewer_club && main->club == viewer_club->id) {
            // Filled by the offer lookup. Its type is read only after the lookup has succeeded,
            // through the order of the && operands; job is there because the call wants it and is
            // not read.
            STAFF_CONTRACT terms;
            int job = 0;
            if (service<CONTRACT_OFFER_CALLS>().find_contract_offer(p.id, viewer_club->id, &terms, &job) &&
                terms.get_type() == contract_fixed_term)
                add(say("  Currently considering new contract offer from {}<%s - Club Name(e.g.Falkirk)>{}",
                        viewer_club->name_attribute, viewer_club->name));
        }
        // 2, 3. International and professional retirement.
        if (pl && service<NATIONAL_DUTY_SERVICES>().has_retired_from_internationals(p))
            add_text("  Retired from international football");
        // Status 2 and status 1 both end the list at once, so a retired or retiring person gets no
        // contract, club or closing rows. The row about international retirement may already stand
        // before them.
        const int retirement = get_player_regen().get_retirement_status(p);
        if (retirement == 2) {
            add_text("  Retired from professional football");
            return;
        }
        if (retirement == 1) {
            // At 30 or over it reads as a normal retirement, at 29 or under as giving up. A player
            // who also has a non-playing record is said to leave only the playing staff.
            if (age >= 30)
                add_text(pl && t.non_players.get(p.non_player) ? "  Retiring from the playing staff at the end of the season"
                                                                : "  Retiring at the end of the season");
            else
                add_text("  Believes he has no future in professional football");
            return;
        }
        // 4. Nothing more without a main contract.
        if (!main) {
            add("  -");
            return;
        }
        // main is known to be non-null here. No topic method may run before this call, as they
        // would see only the initial zeros.
        gather(*main);  // 5. the league facts come with the club
        topics_6_to_12();
        topics_13_to_24();
        topics_25_to_35();
        topics_36_to_45();
        topics_46_to_58();
        topics_59_to_70();
        // The many early returns in the closing rows end that method only, so topic 73 and the
        // fallback below are still reached.
        closing_rows();
        // 73.
        if (k && pl && !arranged && ambition > 15 && loyalty < 6 && professionalism < 6 && k_rep < 5750 && rep > 3250 &&
            rep > k_rep + 750)
            add_comment("  Sure he will soon move to a bigger club<%s - COMMENT - Boasting about moving to a bigger club>");
        // Must stay last: it fires only when no topic at all has added a sentence, so the panel is
        // never empty after this point.
        if (rows.empty()) add_comment("  Unknown<%s - COMMENT - Unknown>");
    }

    // Topic 12 tries the stronger sentence first: over 300 days at the club, a contract younger
    // than 30 days, loyalty above 15 and neither grievance nor upset. Otherwise the milder one
    // needs over 180 days, loyalty and professionalism above 10 and no grievance, but allows upset
    // flags. With 200 days, a contract 10 days old and both values at 12, the second applies. The
    // long stay keeps a new signing from counting as a renewal.
    void topics_6_to_12()
    {
        if (person_has_name(&p, "Euan Tallisker") && k && potential > 100 && age >= 18 && age <= 21)
            add_text("  Wants to finish his university course before moving clubs");
        // The sentence needs the dispute to be with the club of his contract. A dispute with
        // another club shows nothing here but still sets in_dispute, which changes the closing
        // rows.
        if (k && in_dispute && service<DISPUTE_SERVICES>().get_dispute(p) == k->id)
            add_text("  Is attempting to leave the club under the 'Sporting Just Cause' clause");
        if (k) topics_8_to_11();
        // 12. A new contract.
        if (k && days_at_club > 300 && days_in_contract < 30 && u == 0 && g == 0 && loyalty > 15)
            add_text("  Is pleased to have signed a new contract");
        else if (g == 0 && days_at_club > 180 && days_in_contract < 30 && loyalty > 10 && professionalism > 10)
            add_text("  Is very happy with his new contract");
    }

    // Called only when k is set; admired_team_mate dereferences it on that promise.
    void topics_8_to_11()
    {
        // 8. Interest from other clubs.
        if (!listed && !arranged && interested > 0 && days_at_club > 150) {
            // The order of this chain carries meaning. The empty branch stops it for anyone
            // without grievances 2 and 4 at a club of reputation 4250 or more, so such a player
            // gets no row however ambitious he is. The branches after it are for smaller clubs or
            // for players with one of those two grievances.
            if (has_g(0) || has_g(8)) add_text("  Is hoping to impress the visiting scouts");
            else if (!has_g(2) && !has_g(4) && k_rep >= 4250) {
            } else if (ambition > 15 && loyalty < 6) add_text("  Is hoping to impress the visiting scouts");
            else if (pressure < 6) add_text("  Feels pressured by the interest being shown in him");
            else if (k_rep < 4250 && ambition > 15 && pressure > 15) add_text("  Flattered by the interest being shown in him");
        }
        admired_team_mate();
        // 10. The sale of a youngster.
        if (has_g(30)) {
            // The grievance bit doubles as the key for finding the person it is about. The link
            // may be missing although the flag is set, so there is a wording without a name; in
            // both, pressure below 6 picks the harsher sentence.
            if (const STAFF* y = get_staff_linked_person(&p, static_cast<std::int32_t>(bit(30))))
                add_name(pressure < 6 ? "  Thinks selling youngster <%s - Youngster Name (eg. Birkett)> was a very short-sighted move"
                                      : "  Is disappointed that the club sold promising youngster <%s - Youngster Name (eg. Birkett)>",
                         y, 5);
            else
                add_text(pressure < 6 ? "  Is upset by the sale of one of the club's most promising youngsters"
                                      : "  Is disappointed that the club sold one of its most promising youngsters");
        }
        // 11. The sale of a star.
        if (has_g(29)) {
            const STAFF* s = get_staff_linked_person(&p, static_cast<std::int32_t>(bit(29)));
            // This array and the next are indexed by the same choice, so their entries must stay
            // in matching order: the sentence with a name and its counterpart without.
            const char* with[4] = {
                "  Believes the club will never turn things around while they sell players like <%s - Star Player Name (eg. Teodoro)>",
                "  Disappointed by the sale of <%s - Star Player Name (eg. Teodoro)>",
                "  Thinks the club's lack of ambition is shown by the sale of <%s - Star Player Name (eg. Teodoro)>",
                "  Is unhappy at the sale of <%s - Star Player Name (eg. Teodoro)>"};
            const char* without[4] = {"  Believes the club will never turn things around while they sell their best players",
                                      "  Hopes the club can hold onto its star players in the future",
                                      "  Thinks the club's lack of ambition is shown by the sale of its star players",
                                      "  Is unhappy at the sale of one of the club's star players"};
            // Poor club form is looked at first and then only loyalty matters; otherwise ambition
            // and loyalty decide. Form -3 with loyalty 16 gives 1, form 0 with ambition 17 and
            // loyalty 4 gives 2, and form 0 with ambition 10 gives 3.
            const int choice = form <= -2 ? (loyalty <= 15 ? 0 : 1) : (ambition > 15 && loyalty < 6 ? 2 : 3);
            if (s) add_name(with[choice], s, 5);
            else add_text(without[choice]);
        }
    }

    // 9. The team-mate he admires.
    void admired_team_mate()
    {
        // Someone on the way out, or with one of these four grievances, says nothing about his
        // team-mates.
        if (on_loan || listed || arranged || g_any({0, 7, 8, 16})) return;
        const STAFF* a = choose_admired_team_mate(&p, k);
        const PLAYER* ap = a ? t.players.get(a->player) : nullptr;
        // Covers both no choice and a chosen person without a player record, so a and ap are
        // non-null from here on.
        if (!ap) return;
        // May be null when the team-mate has no contract with this club. Branches placed before
        // the !ca test must check it themselves, as the one for those aged 35 and over does.
        const STAFF_CONTRACT* ca = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(*a, *k);
        const int a_rep = ap->current_reputation;
        const int a_influence = player_attribute(*a, 16);
        const std::string name = name_of(a, 1);
        // For formats with one %s, the team-mate's name, which was fetched once above. Each such
        // row links to his page by id.
        const auto admire = [&](const char* format) { add(say(format, GRAMMAR_UNKNOWN, name.c_str()), link_person, a->id); };
        const NATION* nation = t.nations.get(a->nation);
        if (nation && a->nation == p.nation && (has_g(5) || has_g(17))) {
            // Written out rather than sent through admire because it needs two strings,
            // nationality and name. The three unknown grammar values match the three placeholders.
            char text[600] = "";
            format_message(text,
                           "  Is finding the presence of fellow {}<%s - Nationality (eg. Norwegian)>{} player <%s - Admired Staff Name (eg. Colin Tarbet>{} helpful",
                           GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, nation->nationality, name.c_str());
            add(text, link_person, a->id);
        } else if (a->age >= 35 && ca && ca->get_happiness() < 20) {
            // Without a contract with the club there is no happiness to read: the rule is passed over.
            admire(a->personal_89[2] >= 16 && a_influence >= 16
                       ? "  Thinks <%s - Admired Staff name (eg. Colin Tarbet> is a good influence on youngsters at the club"
                       : "  Thinks <%s - Admired Staff name (eg. Colin Tarbet>{s} experience is useful to the team");
        } else if (a->age <= 20) {
            // For team-mates of 20 or under a listing is looked at first, then proven talent.
            // Without caps he needs a reputation above both 3750 and the club's less 750: at a
            // club of 5000 that means over 4250, at a club of 4000 the fixed 3750 decides.
            if (is_transfer_listed(a, k))
                admire("  Thinks <%s - Admired Staff Name (eg. Colin Tarbet> should be given the chance to develop as a player");
            else if (a->international_caps > 0 || (a_rep > 3750 && a_rep > k_rep - 750))
                admire("  Thinks <%s - Admired Player (eg. Colin Tarbet)> is a talented player");
            else
                admire("  Thinks <%s - Admired Staff Name (eg. Colin Tarbet> is a hot prospect");
        } else if (is_transfer_listed(a, k)) {
            admire("  Thinks the club should retain the services of <%s - Admired Staff Name (eg. Colin Tarbet>{}");
        } else if (!ca) {
            // The !ca branch has to stay ahead of the ones below it, since they read happiness and
            // runs from ca without testing it.
            admire("  Thinks the club should try everything possible to renew <%s - Admired Staff Name (eg. Colin Tarbet>{s} contract");
        } else if (age < 24 && pressure > 10 && get_player_position_flags(&p) == get_player_position_flags(a)) {
            admire("  Thinks he can learn a lot from <%s - Admired Staff Name (eg. Colin Tarbet>");
        } else if (ca->get_missed_run() > 2 && ca->get_happiness() < 50) {
            admire("  Thinks that <%s - Admired Staff Name (eg. Colin Tarbet> should play a more important role at the club");
        } else if ((a->age >= 29 || (a->age >= 25 && a->international_caps > 10)) && a_rep > 7250 && age < 25 &&
                   ca->get_happiness() > 0 && ca->get_played_run() > 0 && happiness < 0 && rep < 4750) {
            // The training groups are not kept, so nobody counts as training beside him.
            admire(played != 0 ? "  Honoured to be playing alongside <%s - Admired Staff Name (eg. Colin Tarbet>"
                               : "  Honoured to be at the same club as <%s - Admired Staff Name (eg. Colin Tarbet>");
        } else if (a->age < 29 && a_rep > 7250 && k_rep < 6750) {
            admire("  Hopes the club can hang onto <%s - Admired Player (eg. Colin Tarbet)>");
        } else if (pl && a->age >= 27 && ca->get_happiness() > 0 && a_influence >= 16 && a_rep > 3750 &&
                   (a_rep > k_rep - 1250 || ap->world_reputation > 5750) && player_attribute(p, 16) < 14) {
            // The pl test in this condition is needed because player_attribute gives 0 without a
            // record, which would pass the "below 14" test. The admiring player must have less of
            // the attribute than the limit, while the team-mate has at least 16.
            admire("  Thinks <%s - Admired Player (eg. Colin Tarbet)> is an inspired leader");
        } else if (ca->get_happiness() > 20) {
            admire("  Thinks <%s - Admired Player (eg. Colin Tarbet)> is an essential squad member");
        } else {
            admire("  Thinks <%s - Admired Player (eg. Colin Tarbet)> has a lot to offer the club");
        }
    }

    void topics_13_to_24()
    {
        if (pl && has_u(9)) add_text("  Feels there is too much competition for a first team place");
        // 14. A rival signed.
        if (pl && has_u(31)) {
            char position[100] = "";
            // Writes the position name into the buffer and returns its grammar attribute, which
            // say then gives to the first placeholder of the sentence.
            const int gender = get_position_flags_name(get_player_position_flags(&p), position, 1);
            if (const STAFF* r = get_staff_linked_person(&p, static_cast<std::int32_t>(bit(31)))) {
                const std::string rival = name_of(r, 5);
                // Three placeholders here: the first gets the gender of the position, the other
                // two unknown, followed by the two strings in the order position, rival. The
                // unnamed version below has two placeholders and one string.
                add(say(pressure < 6 ? "  Is upset that his manager has signed rival {}<%s - Position>{} <%s - Rival Name>{}"
                                     : "  Is unhappy that the manager has signed rival {}<%s - Player Position (eg. Striker)>{} <%s - Rival Name>{}",
                        gender, position, rival.c_str()));
            } else {
                add(say(pressure < 6 ? "  Is upset that his manager has signed a rival {}<%s - Position>{}"
                                     : "  Is unhappy that the manager has signed another {}<%s - Player Position (eg. Striker)>{}",
                        gender, position));
            }
        }
        if (pl && has_u(11)) add_text("  Worried by rumours that the club is signing a replacement for him");
        // 16, 17. The dressing room.
        bool harmony = false;
        if (pl && days_at_club > 30 && has_u(2)) {
            add_text(pressure < 6 ? "  Worried by the lack of harmony at the club"
                     : pressure > 15 ? "  Disappointed by the lack of harmony at the club"
                                     : "  Dismayed by the lack of harmony at the club");
            // Remembers that the bad dressing-room row was written. Topic 17 tests the grievances
            // but not the upset flags, so without this the same player could complain about
            // harmony and praise the atmosphere.
            harmony = true;
        }
        if (!harmony && k && pl && g == 0 && !listed && unhappy == 0 && professionalism > 14)
            add_text("  Thinks that the club has a good dressing room atmosphere");
        // 18. Squad depth.
        if (k && has_u(10)) {
            // Up to form 2 the club's reputation chooses the wording, with 5750 still counting as
            // the smaller club. Above that the sentence mentions league form only while the club
            // is in season.
            if (form <= 2)
                add_text(k_rep <= 5750 ? "  Is worried by the lack of competition for places in the team"
                                       : "  Believes the club needs more squad depth");
            else
                add_text(service<STATS_SEASON_CALLS>().is_in_season(*k)
                             ? "  Feels the club needs more squad depth to sustain its league form"
                             : "  Feels the club needs more squad depth");
        }
        league_position();
        // Topic 19 needs upset flag 4 and this one needs its absence, so the two never both
        // appear. The six games needed here are fewer than the nine the table position waits for,
        // so this test uses form alone.
        if (!has_u(4) && league_games >= 6 && pl && form <= -3 && loyalty > 10 && professionalism > 10)
            add_text(pressure > 15 ? "  Feels the team has more potential than it is showing"
                                   : "  Will strive to help the club improve its league position");
        // 21. A new manager.
        if (has_g(28) && manager) {
            // A manager without non-playing data counts his reputation as 0.
            const int m_rep = manager_np ? manager_np->current_reputation : 0;
            // After 89 days the manager no longer counts as new, whatever his reputation. Before
            // that, with manager 4000, club 5000, form -1 and loyalty 5, 4000 is below 4250 and
            // the player is not convinced. With form 1 the next test asks for less than 3750,
            // fails, and he waits to see.
            if (game_state().today.days_since(manager->club_joined) > 89) add_text("  Has lost confidence in his manager's ability");
            else if (form < 0 && m_rep < k_rep - 750 && loyalty < 10)
                add_text("  Not convinced the club's new manager can turn the club around");
            else if (m_rep < k_rep - 1250) add_text("  Worried by his manager's lack of experience at this level");
            else add_text("  Waiting to see how the club's new manager changes things");
        }
        club_success();
        // 23. His valuation.
        if (has_u(3) && !arranged) {
            // With one of these four grievances a sentence always follows, chosen by character.
            // Without them, pressure up to 5 gives one wording and age 19 or more another; an
            // 18-year-old with pressure 6 gets no row.
            if (g_any({0, 7, 8, 16})) {
                if (temperament <= 4 && professionalism <= 14) add_text("  Is outraged by the clubs unrealistic valuation of him");
                else if (professionalism >= 16) add_text("  Disappointed by the club's unrealistic valuation of him");
                else if (pressure > 4) add_text("  Thinks the club's valuation of him is unrealistic");
                else add_text("  Is upset by the clubs unrealistic valuation of him");
            } else if (pressure <= 5) {
                add_text("  Feels pressured by the club's high valuation of him");
            } else if (age >= 19) {
                add_text("  Thinks the club's valuation of him is unrealistic");
            }
        }
        // 24. The club's money.
        if (has_g(22)) {
            // The ability needed rises with loyalty: at loyalty 12 it must be over 112. Status
            // must be 1 or 2 as well, so only important players with ambition speak of a club that
            // can't match it.
            if (ambition >= 16 && age >= 22 && (status == 1 || status == 2) && loyalty + 100 < ability && rep >= 3251)
                add_text("  Doesn't think a club in this financial state can fulfill his ambition");
            else if (mood < -75 && pressure < 10) add_text("  Unsettled by the financial upheaval");
            else if (pressure > 5)
                add_text(ct.is_unsettled() ? "  Wants to join a club that has a more secure financial position"
                                           : "  Concerned about the financial stability of the club");
            else add_text("  Worried by the club's financial plight");
        }
    }

    // 19. The league position.
    void league_position()
    {
        // Only a club with form -2 or worse and a player with upset flag 4 get past this line, and
        // then the chain below always ends in a sentence.
        if (!k || !pl || form > -2 || !has_u(4)) return;
        // Both values are 0 until nine games are played, so early in the season bad is false and
        // an ambitious player still talks of topping the table. The later "poor league position"
        // row uses its own limit, an outcome above 8 instead of above 7.
        const bool bad = oc > 7 || pos >= 4;
        const bool regular = status >= 1 && status <= 3;
        if (pressure > 10 && loyalty < 6 && rep > 5750 && k_rep < 6250 && regular) add_text("  Feels he is too good for the club");
        else if (pressure <= 5 && loyalty <= 5 && rep > 5750)
            add_text("  Worried that the club's poor league position will affect his reputation");
        else if (!bad && ambition >= 11) add_text("  Thinks the club should be topping the table");
        else if (c3 >= 3 && loyalty >= 16)
            add_text(bad ? "  Is ashamed of the team's recent dismal league form" : "  Thinks the club should be topping the table");
        else if (loyalty < 6 && (oc > 8 || pos >= 4) && regular) add_text("  Disappointed by the club's poor league position");
        else if (get_injury().get_injury_status(p) != 2 && c4 == 0 && loyalty > 15 && pressure > 10 && happiness > 10 &&
                 get_player_stats().get_form(pl) < 30 && (status == 1 || status == 2))
            add_text("  Admits he is partially responsible for the team's slump in form");
        else add_text("  Thinks the club is underachieving");
    }

    // 22. The club's success, or the side's style of play.
    void club_success()
    {
        if (!pl) return;
        const PLAYER_STATS& stats = get_player_stats();
        // The sentences about style need a5 above 5, so that r rests on enough of the season. r is
        // then compared with the overall average m: with m at 6.75, above 7.0 he enjoys the style,
        // and below 6.4 he may dislike it. Between the two nothing is said about style.
        const double a5 = stats.get_stat(pl, stats_scope_senior, 1, 6.5f);
        const double r = stats.get_stat(pl, stats_scope_senior, 17, 6.5f);
        const double m = stats.get_average_rating(0);
        if (g == 0 && happiness >= 26 && form >= 3 && loyalty >= 11) {
            // The stay at the club is split at 29 and 89 days, so a newcomer speaks of joining and
            // only a settled player of style or pride. The other branch can't apply to the same
            // person, as it needs loyalty below 10 and this one at least 11.
            if (days_at_club <= 29) add_text("  Is pleased to have joined a successful club");
            else if (days_at_club <= 89) add_text("  Is pleased to be at a successful club");
            else if (a5 > 5 && played >= 2 && r > m + 0.25) add_text("  Enjoys the team's style of play");
            else if (played >= 2 && loyalty > 15) add_text("  Proud of the club's league position");
            else add_text("  Is happy to see the club performing well in the league");
        } else if (happiness > 25 && loyalty < 10 && pressure < 10 && ambition > 15 && professionalism < 6 &&
                   pl->striker_rating == 20 && rep > 4750 && rep > k_rep - 750 && a5 > 5 && played >= 2 && r < m - 0.35) {
            add_text("  Doesn't like the team's style of play");
        }
    }

    void topics_25_to_35()
    {
        // Read once here and handed to transfer_listing, because leaving on a free contract
        // silences several rows about being listed or moving.
        const bool leaving_free = ct.get_leaving_on_free() != 0;
        if (has_u(12)) {
            if (arranged) add_text("  Hopes he is joining a club which respects his style of play");
            else if (!leaving_free && !has_requested_transfer(&p, k)) add_text("  Thinks the manager should accept his style of play");
            else add_text("  Wants to join a club which respects his style of play");
        }
        transfer_listing(leaving_free);
        if (k && pl && !leaving_free && days_to_end < 210 && loyalty < 6 && professionalism < 10 && age < 32 && rep > k_rep &&
            rep > 4250)
            add_text("  Has been told by his agent that it is time to move on");
        // Half of the weight is ambition: with ambition 15 potential must exceed 90, with ambition
        // 18 it must exceed 84. Status 7 turns the same facts into a complaint about the manager's
        // judgement.
        if (k_rep < 4750 && pl && age < 26 && potential + 2 * ambition > 120 && loyalty < 6 && professionalism < 10 && ambition > 10)
            add_text(status == 7 ? "  Thinks his manager is misjudging his ability" : "  Thinks this club is a stepping stone towards his future");
        // Also switches off topic 30, so someone absent without leave doesn't complain about a
        // lost place.
        const bool absent = service<ABSENCE_SERVICES>().is_awol(p);
        if (absent) add_text("  Absent without permission");
        // 30. A lost place.
        if (pl && !absent && missed > loyalty / 5 + 1 && (status == 1 || status == 2) && age >= 21 && age <= 33 &&
            get_injury().get_injury_status(p) != 2) {
            // The patience in the test above is integer arithmetic: loyalty 12 gives 12 / 5 + 1 =
            // 3, so the fourth missed game counts; loyalty 20 needs six. Inside, a low
            // professionalism or a low attribute 31 leads to a sentence only for the least
            // professional and hot-tempered; the others in that group say nothing.
            if (professionalism < 11 || player_attribute(p, 31) < 11) {
                if (professionalism <= 5 && temperament <= 9) add_text("  Upset at losing his place in the team");
            } else if (loyalty > 10 && age > 28 && rep > 5250 && k_rep > 6750) {
                add_text("  Wants to be more involved in the first team");
            } else {
                add_text(ct.is_unsettled() ? "  Eager to move in order to find regular first team football"
                                           : "  Is willing to fight for his place in the team");
            }
        }
        // 31. Pay.
        if (k && !is_national_team(k) && has_g(24)) {
            // A highest wage of 0 must not count, or any wage would exceed nine tenths of it. With
            // a top wage of 10000, someone on 9500 is above 9000 and feels he deserves more;
            // someone on 8000 goes on to the rows about matching the top players.
            const std::int32_t top = service<FINANCE_SERVICES>().get_highest_wage(*k);
            if (top > 0 && ct.wage > 0.9 * top) add_text("  Feels he deserves to be paid more");
            else if (loyalty < 10 && professionalism < 5 && world_rep > 4750)
                add_text("  Feels that his pay must be on a par with the highest at the club if he is to stay");
            else if (ambition >= 16 && loyalty <= 5) add_text("  Demands that his pay matches the top players at the club");
            else add_text("  Feels his pay should match the top players at the club");
        }
        if (has_g(17)) {
            // From 33 on, homesickness becomes a wish to end his career at home, which needs the
            // nation's name; if the nation can't be found, the plain sentence is used at any age.
            const NATION* home = t.nations.get(p.nation);
            if (age < 33 || !home) add_text("  Is homesick ");
            else add(say("  Wants to end career in {}<%s - Home Nation (eg. England)>{}", home->name_attribute, home->name));
        }
        if (has_g(16) && !arranged)
            add_text(professionalism > 9 || temperament > 4 ? "  Wants to be transfer listed " : "  Wants to leave the club immediately");
        if (has_g(19)) add_text("  Feels he has no support from his manager");
        // The ambitious wording sets ability plus ambition against professionalism plus 90. With
        // professionalism 10 and ambition 15, ability must be above 85. Every other holder of the
        // grievance gets the milder wording.
        if (has_g(14))
            add_text(temperament < 6 && ambition > 10 && pl && professionalism + 90 < ability + ambition && k_rep < rep
                         ? "  Expects a more important role in the team"
                         : "  Feels he deserves a more important role in the team");
    }

    // 26. His place on the transfer list.
    void transfer_listing(bool leaving_free)
    {
        const bool requested = has_requested_transfer(&p, k) != 0;
        // Three exclusive cases: listed by the club and otherwise content, listed or asking to go
        // with grievance 0 and little loyalty, and having asked to go although no grievance is
        // left. Other combinations, such as a loyal player with grievance 0, give no row.
        if (listed_by_club && !leaving_free && !arranged && g == 0 && !ct.is_unsettled()) {
            // A fresh judgement of his squad status, used beside the stored one. Either can show
            // him to be surplus, which leads to milder sentences than for someone still rated.
            const int assessed = service<SQUAD_STATUS_CALLS>().assess_squad_status(p, ct);
            if (status == 0 || status == 8 || assessed == 5 || assessed == 6) {
                if (ambition > 15) add_text("  Believes he can force his way back into the manager's plans");
                else if (pressure < 10 && loyalty > 15) add_text("  Doesn't want to leave the club");
                else add_text("  Disappointed at being transfer listed");
            } else {
                // Stands apart from the chain that follows, so two rows are possible. With 700
                // days at the club, loyalty 16, temperament 12 and professionalism 12 he doesn't
                // want to leave and is also shocked.
                if (days_at_club > 650 && loyalty > 15 && professionalism > 10) add_text("  Doesn't want to leave the club");
                if (loyalty > 10 && temperament > 10 && professionalism > 10) add_text("  Shocked at being transfer listed");
                else if (temperament < 6) add_text("  Angry at being transfer listed");
                else if (ambition > 10 && assessed == 1) add_text("  Thinks he is too good to be transfer listed");
                else if (pressure < 6 && assessed == 1) add_text("  Surprised at being transfer listed");
                else add_text("  Disappointed at being transfer listed");
            }
        } else if ((listed_by_club || requested) && loyalty < 6 && professionalism < 10 && has_g(0)) {
            // Loyalty is already below 6 here, and the lowest value, 1, is singled out first. The
            // last wording catches whoever fits neither of the ambition and temperament pairs.
            if (loyalty == 1 && ambition <= 15) add_text("  Pleased at being transfer listed");
            else if (loyalty == 1 && temperament < 10) add_text("  Looking forward to moving to a better club");
            else if (ambition > 15 && temperament < 6) add_text("  Looking forward to moving clubs");
            else add_text("  Pleased at being transfer listed");
        } else if (requested && g == 0 && !ct.is_unsettled()) {
            // The grievance behind his request is gone. Without a deal he would like to stay; with
            // one arranged it is too late, and pressure and then loyalty set the tone.
            if (!arranged) add_text("  Would now like to stay at the club");
            else if (pressure <= 9) add_text("  Nervous about his forthcoming transfer");
            else if (loyalty < 11) add_text("  Feels it is a shame he has to leave the club");
            else add_text("  Feels he is leaving a great club");
        }
    }

    // 36, 38. The team-mates on his disliked list.
    void disliked_team_mates(bool irritating)
    {
        // Starts as null pointers and is filled by the lookup together with the count; entries are
        // still tested for null in the loop.
        STAFF* list[3] = {};
        std::uint8_t count = 0;
        get_disliked_staff_list(&p, list, count);
        // The flag says he dislikes someone but the list names nobody, so one general sentence
        // replaces the walk.
        if (count == 0) {
            add_text("  Unsettled");
            return;
        }
        // The limit of 3 guards the array should the count be larger.
        for (int i = 0; i < count && i < 3; ++i) {
            const STAFF* d = list[i];
            // Only players at his present club are of interest. The list may hold staff or people
            // who have left, so the walk can end without any row.
            if (!d || d->club_job != job_player || d->club != p.club) continue;
            const PLAYER* dp = t.players.get(d->player);
            const int d_prof = d->personal_89[2];
            const char* format;
            if (irritating) {
                if (!dp) format = "  Irritated by <%s - Disliked Staff name (eg. Gavin Pettigrew)>";
                else if (professionalism >= 16 && d_prof <= 5 && d->age <= 23)
                    format = "  Thinks <%s - Disliked Staff name (eg. Gavin Pettigrew)> is immature";
                else format = "  Hopes <%s - Disliked Staff name (eg. Gavin Pettigrew)> will learn from his mistakes";
            } else if (!dp) {
                format = "  Dislikes <%s - Disliked Staff name (eg. Gavin Pettigrew)>";
            } else if (professionalism >= 16 && d_prof <= 5) {
                format = "  Thinks <%s - Disliked Staff name (eg. Gavin Pettigrew)> is a disruptive influence on the team";
            } else {
                // The other player's ability must exceed 100 less the speaker's ambition: for
                // ambition 15, more than 85. personal_87 is the same field gather reads as
                // ambition, so the last two tests ask for high ambition and low professionalism in
                // the disliked player.
                const bool arrogant = 100 - ambition < dp->current_ability && d->personal_87 > 15 && d_prof < 6;
                // Being called selfish is kept from goalkeepers and from those with more than 5 in
                // attribute 29; they are called arrogant or simply disliked.
                if (dp->goalkeeper_rating == 20 || player_attribute(*d, 29) > 5)
                    format = arrogant ? "  Feels <%s - Disliked Staff name (eg. Gavin Pettigrew)> is arrogant"
                                      : "  Dislikes <%s - Disliked Staff name (eg. Gavin Pettigrew)>";
                else
                    format = arrogant ? "  Feels <%s - Disliked Staff name (eg. Gavin Pettigrew)> is selfish and arrogant"
                                      : "  Feels <%s - Disliked Staff name (eg. Gavin Pettigrew)> is a selfish player";
            }
            add_name(format, d, 1, link_disliked);
            // The second sentence about the same man appears only when the club has listed him, so
            // it directly follows the first.
            if (!is_transfer_listed_by_club(d, t.clubs.get(d->club))) continue;
            // Low temperament and professionalism come first; for the rest the speaker's own id
            // picks the wording. Id 9 divides by 3 and talks of harmony, id 10 is glad of the
            // manager's action, and the same person keeps his sentence each time the panel is
            // built.
            if (temperament <= 5 && professionalism <= 9)
                add_name("  Will be glad to see the back of <%s - Disliked Staff name (eg. Gavin Pettigrew)>", d, 1, link_disliked);
            else if (p.id % 3 == 0)
                add_name("  Thinks that <%s - Disliked Staff name (eg. Gavin Pettigrew)>{} leaving the club will restore dressing-room harmony",
                         d, 1, link_disliked);
            else
                add_name("  Is glad to see the manager taking action against <%s - Disliked Staff name (eg. Gavin Pettigrew)>", d, 1,
                         link_disliked);
        }
    }

    void topics_36_to_45()
    {
        // The waiting time varies by person from 4 to 10 days: id 15 gives 15 % 7 + 4 = 5, so he
        // speaks from the sixth day. Newcomers thus don't dislike their team-mates at once.
        const bool settled_in = days_at_club > p.id % 7 + 4;
        if (has_g(11) && settled_in) disliked_team_mates(false);
        if (has_g(12) && k && t.staff.get(k->assistant_manager)) add_text("  Dislikes the club's Assistant Manager");
        // Grievance 11 has already walked the same list, so this milder version is skipped then to
        // avoid two rows about the same man.
        if (has_u(0) && !has_g(11) && settled_in) disliked_team_mates(true);
        // 39. Referees abroad.
        const NATION* k_nation = k ? t.nations.get(k->nation) : nullptr;
        const NATION* home = t.nations.get(p.nation);
        // A different nation isn't enough: the regions must differ too, so a player from a
        // neighbouring country in the same region doesn't complain. Both nations have to be found
        // before their regions are read.
        if (k_nation && k->nation != p.nation && home && k_nation->region != home->region && has_u(5))
            add(say("  Feels that referees in {}<%s - Nation Name (eg. England)>{} are victimising him", k_nation->name_attribute,
                    k_nation->name));
        // 40. Proud of his club.
        if (k && g == 0 && u == 0 && loyalty > 15 && is_favourite_club_of(&p, k))
            add(say(played == 0 ? "  Proud to be at {}<%s - Club Name Short (eg. Brighton)>{}"
                                : "  Proud to be playing at {}<%s - Club Name Short (eg. Brighton)>{}",
                    k->short_name_attribute, k->short_name),
                link_club, k->id);
        // 41. Praise of the manager.
        if (g == 0 && u == 0 && p.club_job != 5 && p.club_job != 13 && p.club_job != 15 && loyalty >= 16 && professionalism >= 16 &&
            manager_np && confidence > 6250 && form > 0 && happiness > 0) {
            // c4 is set only after nine league games, so this praise from a teenager can't appear
            // earlier in the season. The test for manager_np above also makes the manager's name
            // available.
            if (age < 20 && c4 != 0 && manager_np->current_reputation > 7250)
                add_name("  Thinks <%s - Manager Name (eg. Tarbet)> is a tactical genius", manager, 5);
            else if (is_favourite_staff_of(manager, &p))
                add_name(played != 0 && ambition > 15 ? "  Proud to be playing for <%s - Manager Name (eg. Tarbet)>"
                                                      : "  Hopes that <%s - Manager Name (eg. Tarbet)> will remain manager for a very long time",
                         manager, 5);
            else
                add_name("  Thinks <%s - Manager Name (eg. Tarbet)> is extremely competent", manager, 5);
        }
        // 42. Dislike of the manager.
        if (has_g(13)) {
            // The reasons are tried in turn: scaled tactical knowledge below 10 first, then
            // judging ability, where a value above 9 leaves only plain dislike. With tactics 12
            // and judging 7 the row blames team selection.
            if (manager_np && temperament < 5 && confidence <= 4249) {
                if (scale_non_player_attribute(*manager_np, manager_np->tactical_knowledge) < 10)
                    add_text("  Thinks the manager is tactically incompetant");
                else if (scale_non_player_attribute(*manager_np, manager_np->judging_ability) > 9)
                    add_text("  Dislikes the club's Manager");
                else
                    add_text("  Thinks the manager's team selection is poor");
            } else {
                add_text("  Dislikes the club's Manager");
            }
        }
        squad_status_topic();
        if (manager && is_favourite_staff_of(manager, &p) && g == 0 && loyalty > 10 && confidence < 4000)
            add_name("  Is unhappy at rumours that <%s - Manager Name (eg. Tarbet)> may leave the club", manager, 5);
        // 45. The board and the manager.
        if (u == 0 && g == 0 && manager && pl && confidence < 4250 && loyalty > 15) {
            if (form < 0) add_text("  Is sure his manager will turn the club around");
            else if (rep > k_rep + 1250 && ambition > 10 && professionalism < 10)
                add_name("  Thinks the board would be foolish to dismiss <%s - Manager Name (eg. Tarbet)>", manager, 5);
            else
                add_name("  Thinks the board would be wrong to dismiss <%s - Manager Name (eg. Tarbet)>", manager, 5);
        }
    }

    // 43. His squad status.
    void squad_status_topic()
    {
        if (has_g(0) || listed_by_club) return;
        const int assessed = service<SQUAD_STATUS_CALLS>().assess_squad_status(p, ct);
        const int s = status;
        // A smaller number is the more important status, so assessed < s means he is worth more
        // than the club says: stored 4 and assessed 2 goes on. Stored 3 also needs ambition above
        // 12 and both professionalism and temperament below 15. Stored 0 and 8, and assessed 5 and
        // 6, are left out. The chain below can still end without a row, for instance for a high
        // wage.
        if (!(assessed < s && s != 0 && s != 8 && (s != 3 || (ambition > 12 && professionalism < 15 && temperament < 15)) &&
              assessed != 5 && assessed != 6))
            return;
        if (assessed == 1 && pl && rep > 3250 && professionalism < 10 && temperament < 6)
            add_text("  Believes he is indispensable to the club");
        else if (s == 3 && missed >= 2) add_text("  Is not happy with the squad rotation system");
        else if (professionalism > 14 && rep > 4750 && s != 2 && s != 3 && ct.wage < 10000)
            add_text("  Hopes the manager will reassess his value to the team");
        else if (professionalism < 6 && rep > 3750 && ct.wage < 10000)
            add_text("  Believes the manager should acknowledge his contribution to the team");
        else if (pressure <= 9 && rep >= 4251 && s != 2 && s != 3 && ct.wage <= 9999)
            add_text("  Believes he is more important to the team than the manager indicates");
    }

    // 46 to 48. His contract and his career.
    void contract_and_career()
    {
        // True when grievance 1 is the only one, that is when g equals 2. Any further grievance,
        // say g = 3, makes it false and turns a contract matter into talk of leaving.
        const bool contract_alone = g == bit(1);
        if (has_g(1) && !contract_alone && !arranged) {
            // A separate row that may precede the one below. The potential needed falls with
            // ambition: at ambition 17 it must be above 63.
            if ((ct.type_flags & contract_part_time) && !has_g(0) && ambition > 15 && loyalty < 15 && pl &&
                potential > 80 - ambition && age < 25)
                add_text(loyalty > 9 ? "  Would like the opportunity to turn professional"
                         : professionalism > 9 ? "  Wants to turn professional"
                                               : "  Feels he should be a professional player");
            // A valued player may stand slightly below his club: at a club of 5000, a reputation
            // above 4725 is enough, while the floor of 4250 holds at small clubs.
            if (k && pl && loyalty > 10 && rep > 4250 && rep > k_rep - 275) {
                if (professionalism > 5 && days_at_club > 400) add_text("  Thinks his loyalty to the club should be rewarded");
                else if (manager && temperament > 4) add_text("  Thinking of moving clubs");
                else if (manager && confidence < 4000)
                    add_text("  Hopes that a manager who appreciates his contribution takes over the club soon");
                else if (temperament < 5 && rep > 4500) add_text("  Has instructed his agent to look for a more suitable club to join");
                else add_text("  Thinking of moving clubs");
            } else if (temperament > 5 || professionalism > 9) {
                add_text("  Thinking of moving clubs");
            } else {
                add_text(loyalty < 10 && rep > 4500 ? "  Has instructed his agent to look for a more suitable club to join"
                                                    : "  Thinking of moving clubs");
            }
            // Ends the topic, so neither the rows for grievance 0 nor the contract rows repeat
            // what was just said. With a move arranged this block is skipped, and the parts below
            // can each add a row.
            return;
        }
        if (has_g(0)) {
            if (rep > 4500 && professionalism < 10 && temperament < 5)
                add_text(arranged ? "  Relieved to be moving to a bigger club soon" : "  Wants to move to a bigger club as soon as possible");
            else if (arranged)
                add_text(destination_reputation() > k_rep + 750 ? "  Looking forward to his big move" : "  Looking forward to moving clubs");
            else
                add_text(age < 28 && professionalism > 15 ? "  Feels that he needs to leave to further his career"
                                                          : "  Wants to move to a bigger club");
        }
        if (!has_g(1)) return;
        // The last two choices separate wanting a new contract from merely extending it. If this
        // is his only grievance, his mood is 26 or more, and fewer days are left than loyalty * 10
        // + 125, he would like to extend; for loyalty 12 that limit is 245 days. From there on, or
        // with a lower mood, he wants new terms. A man of 33 or more with under 90 days left also
        // only asks to extend.
        if (loyalty < 10 && professionalism < 5 && world_rep > 4750) add_text("  His agent believes he can get a better contract elsewhere");
        else if (temperament <= 4 && rep > 4750) add_text("  Wants to be paid what he deserves");
        else if (arranged)
            add_text(loyalty <= 5 && professionalism <= 9 ? "  Glad to be moving clubs"
                     : loyalty < 16                         ? "  Looking to the future"
                                                            : "  Sad to be leaving the club");
        else if (is_disliked_club_of(&p, k) && age < 32)
            add_text(loyalty > 9 || professionalism > 9
                         ? (contract_alone ? "  Considering moving clubs at the end of his contract" : "  Considering his options")
                         : "  His agent believes he can get a better contract elsewhere");
        else if ((age < 33 || days_to_end > 89) && (mood < 26 || !contract_alone || days_to_end >= loyalty * 10 + 125))
            add_text(loyalty < 11 || professionalism < 11 ? "  Wants a new contract" : "  Would like to negotiate a new contract");
        else
            add_text("  Would like to extend his contract");
    }

    // The reputation of the club his arranged move takes him to (0 when it cannot be told).
    int destination_reputation() const
    {
        // Gives the id of the club whose accepted offer he holds. When no club is found for it the
        // result is 0, which can't exceed k_rep + 750, so the caller uses the plain "moving clubs"
        // instead of "big move".
        const std::int32_t club = service<CONTRACT_OFFER_CALLS>().find_accepted_contract_offer(p.id);
        const CLUB* to = t.clubs.get(club);
        return to ? to->reputation : 0;
    }

    void topics_46_to_58()
    {
        contract_and_career();
        // 49, 50. His position.
        char position[100] = "";
        // One lookup serves topics 49 and 50. Its returned grammar isn't needed, as these
        // sentences pass the position without an article placeholder.
        get_position_flags_name(get_player_position_flags(&p), position, 1);
        if (has_g(25) && !listed) {
            if (days_at_club > 59)
                add(say(temperament > 5 || professionalism > 5
                            ? "  Wants to play as a <%s - tactical position (eg. Defender)>"
                            : "  Wants to move to a club where he can play as a <%s - Playing position (eg. Winger)>",
                        GRAMMAR_UNKNOWN, position));
            else
                add(say(temperament > 5 ? "  Wants to play as a <%s - tactical position (eg. Defender)>"
                                        : "  Wouldn't have joined the club if he'd known he wouldn't play as a <%s - Playing position (eg. Striker)>",
                        GRAMMAR_UNKNOWN, position));
            // An extra row after the one about his position. Grievance 13 excludes it because
            // topic 42 has already dealt with his dislike of the manager.
            if (professionalism < 6 && pressure > 10 && age > 20 && rep > 5750 && !has_g(13))
                add_text("  Thinks the manager is tactically inept");
        }
        // The softer form of the same wish, left out when grievance 25 has already spoken about
        // his position.
        if (!listed && has_u(6) && !has_g(25))
            add(say(professionalism > 5 ? "  Feels his best position is playing as a <%s - Playing position (eg. Winger)>"
                                        : "  Would like to play as a <%s - tactical position (eg. Defender)>",
                    GRAMMAR_UNKNOWN, position));
        if (has_g(27)) add_text("  Feels he can no longer trust his manager");
        if (has_u(8))
            add_text(temperament <= 5 ? "  Angry that the manager is not putting players in their strongest position"
                     : professionalism < 11 ? "  Upset that the manager doesn't field players in their strongest position"
                                            : "  Thinks the team would perform better if players were in their strongest positions");
        if (has_u(7)) add_text("  Feels the manager doesn't listen to his players");
        if (has_g(26))
            add_text(ambition > 15 && age > 23 && happiness < 0 && status >= 3 && status <= 6 ? "  Wants to be more than just a fringe player"
                                                                                              : "  Unhappy at being substituted");
        // 55. His treatment.
        if (has_g(9)) {
            // The time at the club comes first: up to 13 days he was misled, up to 59 he chose
            // wrongly, and only later do character and reputation decide.
            if (days_at_club <= 13) add_text("  Feels he was brought to the club under false pretences");
            else if (days_at_club <= 59) add_text("  Feels he made the wrong decision in joining the club");
            else if (pressure <= 5 && professionalism <= 14) add_text("  Feels he has been victimised by his manager");
            else if (loyalty > 5 && professionalism < 11 && temperament < 11 && age > 24 && player_attribute(p, 16) > 8 && rep > 4500)
                add_text("  Feels he should be treated with more respect");
            else add_text("  Feels he has been treated unfairly");
        }
        if (has_g(10))
            add_text(temperament >= 11 && pressure >= 11 ? "  Believes the manager should be more patient with his staff"
                     : pressure > 4 || professionalism > 9 ? "  Unhappy at treatment of teammate"
                                                            : "  Believes the manager's treatment of players is affecting the team morale");
        if (has_g(23) && !arranged)
            add_text(listed ? "  Feels he cannot trust the manager as he is obstructing his leaving the club"
                            : "  Feels the manager is obstructing any chance of him leaving the club");
        // 58. Selection.
        if (has_g(2)) {
            // An arranged move is taken as the reason for being left out, but only for a nervous
            // player of some standing: at a club of 5000 he needs more than 4250. Otherwise the
            // next test asks for a reputation above the club's.
            if (arranged && pressure < 10 && rep > 3750 && rep > k_rep - 750)
                add_text("  Thinks the manager is leaving him out of the team because he's leaving the club");
            else if (k && rep > 3750 && rep > k_rep && professionalism < 15) {
                if (temperament <= 5) add_text("  Is angry that his manager doesn't consider him to be a first team regular");
                else if (ambition < 11) add_text("  Feels he should be a first team regular");
                else
                    add_text(p.id % 3 != 0 ? "  Is shocked that his manager doesn't treat him as a first team regular"
                                           : "  Is shocked that his manager doesn't consider him to be a first team regular");
            } else {
                add_text("  Feels he should be a first team regular");
            }
        }
    }

    // 59. The press and the supporters.
    void press()
    {
        if (!pl || !has_g(18)) return;
        // A non-zero code means the press archive knows a cause, and that settles the topic. Only
        // with 0 do the supporters' feelings come into it.
        const int grievance = service<PRESS_ARCHIVE_SERVICES>().get_press_grievance(&p);
        if (grievance == 8) {
            add_text("  Feels the media have been overly critical of him");
            return;
        }
        if (grievance != 0) {
            add_text(grievance == 19 || (loyalty <= 15 && professionalism <= 10) ? "  Has vented his feelings publicly"
                                                                                : "  Feels he has been misquoted by the media");
            return;
        }
        // The k test comes first so that the club lists are read only when there is a club.
        // Someone on both lists is treated as disliked, because that is tested first in both time
        // spans.
        const bool disliked = k && is_club_disliked_staff(&p, k);
        const bool favourite = k && is_club_favourite_staff(&p, k);
        const bool long_time = days_at_club > 89;
        if (long_time && disliked) {
            if (loyalty >= 16) add_text("  Wants to prove the supporters wrong");
            else if (loyalty <= 4) add_text("  Has had enough of the fans' treatment of him");
            else add_text(g == bit(18) ? "  Wants the supporters to give him another chance"
                                       : "  Wants to move to a club with more appreciative supporters");
        } else if (long_time && favourite) {
            // Not joined to the choice below, so loyalty 16 with pressure 6 gives two rows: he
            // cares only about the supporters and aims to prove the media wrong.
            if (loyalty > 15 && pressure > 5) add_text("  Cares only about what the supporters think of him");
            add_text(pressure <= 5 ? "  Just wants the media to leave him alone"
                     : loyalty > 4 ? "  Aims to prove the media wrong for the fans"
                                   : "  Unhappy with the media criticism he has recieved");
        } else if (!long_time && disliked) {
            add_text(loyalty >= 16 ? "  Wants to win over the supporters"
                     : loyalty <= 4 ? "  Is fed up with the sniping from a minority of fans"
                                    : "  Hopes the supporters will give him a chance");
        } else if (!long_time && favourite) {
            add_text(loyalty >= 16 ? "  Cares only about what the supporters think of him"
                     : loyalty <= 4 ? "  Dislikes the media criticism he has recieved"
                                    : "  Wants to prove the media wrong for the fans");
        } else {
            add_text(k && k_rep <= 5000 ? "  Feels the local media have been overly critical of him"
                                        : "  Feels the media have been overly critical of him");
        }
    }

    // 62. First-team football.
    void first_team_football()
    {
        if (!has_g(4)) return;
        // Looks past the present manager and comes in addition to the sentence chosen below.
        if (pl && loyalty < 6 && professionalism < 6 && ability > 80 && rep > 4250 && confidence < 4250)
            add_text("  Hopes the club's next manager will appreciate his talent more");
        const bool alone = g == bit(4);
        // Puts "Unsettled" in front of the sentence when the wish for first-team football is his
        // only grievance. Only some of the wordings go through it, so the panel shows two rows for
        // those.
        const auto starred = [&](const char* text) {
            if (alone) add_text("  Unsettled");
            add_text(text);
        };
        // Fewer than two games in a row counts as out of the team. From two on he is in it, and
        // the sentences turn to whether he will keep his place.
        if (played < 2) {
            if (rep > 6250 && rep > k_rep - 1250 && ambition > 10 && professionalism < 6)
                add_text("  Feels his reputation should guarantee his place in the first team");
            else if (k && pl && ambition > 14 && rep < k_rep) {
                // The id spreads the threshold: id 13 with ambition 16 gives 5 + 16 + 100 = 121,
                // so potential must be at least 122 for the threat to leave. Those below it go on
                // to patience or doubt, chosen by professionalism, age, determination and
                // pressure.
                if (professionalism < 6 && loyalty < 6 && p.id % 8 + ambition + 100 < potential)
                    starred("  May look elsewhere if he doesn't get first team football soon");
                else if (professionalism > 14 || age > 22)
                    starred(has_g(0) || has_g(8) ? "  Fed up waiting for a chance in the first team" : "  Trying to force his way into the first team");
                else if (determination > 9 || pressure > 5)
                    add_text(pressure > 10 || loyalty > 10 ? (mood < 1 ? "  Unsettled" : "  Is happy to wait for his chance in the team")
                                                           : "  Feels he is ready for first team football");
                else
                    add_text("  Worried about his future at the club");
            } else {
                add_text("  Wants first team football");
            }
        } else if (g_any({3, 13, 14, 18, 25, 26}) || listed) {
            starred("  Isn't convinced that he will stay in the manager's plans");
        } else if (professionalism < 11 || pressure < 11) {
            starred(pressure > 5 ? "  Hopes to stay in the manager's plans" : "  Is worried that he may be dropped from the team again");
        } else {
            if (alone) add_text("  Wants a long run in the first team");
            add_text("  Is glad to be back in the team");
        }
    }

    void topics_59_to_70()
    {
        press();
        if (has_g(8)) add_text(arranged ? "  Is looking forward to a new challenge" : "  Wants a new challenge");
        if (manager && has_g(3)) add_text("  Unhappy with his manager");
        first_team_football();
        // 63. Life abroad.
        if (const NATION* k_nation = k ? t.nations.get(k->nation) : nullptr; has_g(5) && k_nation) {
            // Up to 720 days he is still adjusting, with the wording set by temperament or
            // professionalism. After that the same grievance means it is time to go, without
            // naming the country.
            if (days_at_club <= 720) {
                if (temperament > 5 || professionalism > 14) {
                    char adjective[100] = "";
                    // Returns the grammar attribute of the adjective along with its text; the
                    // first placeholder, the article before it, depends on that value.
                    const int grammar = get_nationality_adjective(k_nation, adjective, sizeof adjective, 0);
                    add(say("  Finding it hard to adjust to the {}<%s - Nationality( eg Italian )>{} lifestyle", grammar, adjective));
                } else {
                    add(say("  Feels he may have made a mistake in moving to {}<%s - Nation( eg England )>{}", k_nation->name_attribute,
                            k_nation->name));
                }
            } else {
                add_text("  Feels it is time to move on");
            }
        }
        if (has_g(6))
            add_text(pressure <= 4 && professionalism <= 5 && temperament <= 9 && world_rep >= 4251 ? "  Is being treated for depression"
                                                                                                   : "  Has personal problems");
        if (has_g(21)) add_text(pressure > 5 ? "  Is unhappy about his team-mate's remarks" : "  Feels hurt by his team-mate's remarks");
        if (service<PRESS_ARCHIVE_SERVICES>().player_hurt_by_manager_comments(p) && pressure > 15 && temperament < 6 && rep > 3750 &&
            age > 18 && (status == 1 || status == 2))
            add_text(professionalism < 10 ? "  Outraged by his manager's handling of the media" : "  Upset with his manager's handling of the media");
        if (has_u(1)) add_text("  Worried by the lack of managerial discipline");
        // Needs pl because a missing record would make attribute 31 read as 0 and pass the test
        // for less than 10.
        if (k && pl && mood < -25 && player_attribute(p, 31) < 10 && professionalism < 10 && rep > k_rep + 250)
            add_text("  Is having trouble motivating himself");
        // 69. The pressure of first-team football.
        if (has_g(20)) {
            // The youngest and least professional come first, then tiredness, then pressure split
            // at age 31. A player under 31 with low pressure who holds one of the four listed
            // grievances slips past that step to the language test.
            if (age <= 22 && pressure <= 9 && professionalism <= 5)
                add_text("  Is having trouble handling the pressure of first team football");
            else if (pl && age < 23 && professionalism > 15 && player_attribute(p, 26) < 15) add_text("  Feels that he needs to be rested");
            else if (age < 31 && pressure <= 5 && !g_any({0, 7, 8, 17})) add_text("  Worried about his future at the club");
            else if (age >= 31 && pressure <= 5) add_text("  Believes that he is past his peak");
            else if (language == 0)
                add_text(age < 27 && (played > 4 || happiness > 75) ? "  Feels the club relies upon him too much" : "  Jaded");
        }
        if (has_g(15))
            add_text(pressure > 9 || professionalism > 9 || age > 23 ? "  Unhappy with training"
                                                                     : "  Feels his training regime is harming his development");
    }

    // 71, 72. The closing rows.
    void closing_rows()
    {
        // An arranged move replaces all of the rows below. With a dispute or any grievance nothing
        // is added here, since earlier topics have already spoken.
        if (arranged) {
            if (!in_dispute && g == 0) closing_with_move();
            return;
        }
        // Doesn't end the method: the rows for a free departure or an unclear status may still
        // follow. With neither, the grievance stops it at the test of g.
        if (has_g(7))
            add_text(temperament < 6 && professionalism < 15 ? "  Is angry about not being allowed to move clubs"
                     : professionalism > 14                  ? "  Is frustrated at not being allowed to move clubs"
                                                             : "  Is unhappy at not being allowed to move clubs");
        // Leaving on a free is final, so its date row ends the list and no sentence about staying
        // can follow.
        if (ct.get_leaving_on_free()) {
            char date[100] = "";
            static_cast<DATE>(ct.end_date).format_short_numeric(date, sizeof date, 3);
            add(say("  Leaving the club under the Bosman ruling on {}<%s - date>", GRAMMAR_UNKNOWN, date));
            return;
        }
        if (status == 0 && p.club_job == job_player) {
            // Whether the viewer can act on him: he plays at the viewer's club and isn't there on
            // loan, or his contract is with that club, which covers a player lent elsewhere.
            // Others see the same sentence without the action.
            const bool own = (viewer_club && p.club == viewer_club->id && !on_loan) || (viewer_club && ct.club == viewer_club->id);
            add(say("  Wants clarification on his future", GRAMMAR_UNKNOWN), own ? action_transfer_status : 0, 0);
            return;
        }
        // From here on only contented people are described. The mood allowed falls with loyalty:
        // at loyalty 12, a mood of -13 stops here and -12 goes on. As g is 0 below this line,
        // later branches need to test only u.
        if (g != 0 || mood < -loyalty || ct.get_requested_listing()) return;
        // a.
        if (pressure < 6 && age < 24 && !listed && rep < 3250 && rep < k_rep + 250 && days_to_end < 200 - pressure)
            add_text("  Anxious to sign a new contract");
        // b.
        if (manager && is_favourite_staff_of(manager, &p)) {
            // High ambition lowers the ability needed: ambition 14 asks for more than 86. The row
            // adds to the ones that follow about his future under this manager.
            if (pl && loyalty > 15 && !listed && rep > k_rep - 750 && 100 - ambition < ability && k_rep < 4750)
                add_text("  Wants to help the club fulfill its potential");
            if (pl && !service<PRESS_ARCHIVE_SERVICES>().player_hurt_by_manager_comments(p) && (rep < 3250 || rep < k_rep) && age < 24) {
                // A young player who isn't listed gets both sentences; a listed one gets a single
                // sentence at most.
                if (!listed) {
                    add_text("  Thinks his manager will help him develop as a player");
                    add_text("  Enthusiastic about his future at the club");
                } else if (ct.get_requested_listing()) {
                    add_text("  Enthusiastic about his future at the club");
                } else if (listed_by_club) {
                    // The club listed a youngster who is a favourite of the manager. Ambition is
                    // tried first, then a very young player with little reputation or drive gives
                    // up. If none of the cases fits, no row is added.
                    if (ambition >= 16) add_text("  Determined to prove his manager wrong");
                    else if (age <= 18 && rep <= 2499 && ambition <= 5) add_text("  Believes his ambition for a professional career is over");
                    else if (game_state().today.days_since(manager->club_joined) > 600 && age < 28 && days_at_club > 600 && temperament < 6 &&
                             player_attribute(p, 2) > 15)
                        add_text("  Is angry that his mentor has abandoned him");
                    else if (professionalism >= 16 && k)
                        add(say("  Realises that his career at {}<%s - Club Name (eg. Everton)>{} is over", k->short_name_attribute,
                                k->short_name));
                }
            } else if (listed_by_club && age < 19 && ambition > 15 && rep < 2500) {
                add_text("  Convinced he will still make it as a professional");
            } else if (!listed_by_club) {
                add_text("  Enthusiastic about his future at the club");
            }
        }
        // c.
        if (loan_listed && age < 24 && rep < 4250 && professionalism > 15 && pressure > 10 && !(status >= 1 && status <= 4))
            add_text("  Hoping to gain first team experience from going on loan");
        // d.
        if (listed || in_dispute) {
            // Someone listed or in dispute must not say he is happy to stay, so the branch takes
            // him out of the chain below and fills in only when nothing else was said.
            if (rows.empty()) add_text("  Unknown");
        } else if (k && is_favourite_club_of(&p, k) && loyalty > 5) {
            const bool playing = job_includes_playing(p.club_job) != 0;
            if (p.club_job == job_player_manager) add_text("  Happy in his role as player-manager");
            else if (p.club_job == job_player && age > 32 && pl && t.non_players.get(p.non_player))
                add_text("  Would like to remain at the club after his playing career is over");
            else if (age > 24 && playing) {
                // At his favourite club the first 29 days are about the manager. Then status
                // decides: 1 enjoys it, 2 needs happiness above 25 and more than 45 days, 3 at
                // most one missed game. Status 3 with two missed games, or age over 30, is happy
                // to stay, and the rest are content.
                if (days_at_club <= 29) add_text("  Wants to impress his new manager");
                else if (status == 1 || (status == 2 && happiness > 25 && days_at_club > 45) || (status == 3 && missed <= 1))
                    add_text("  Is enjoying playing for the club");
                else if ((status == 3 && missed > 1) || age > 30) add_text("  Happy to stay at the club");
                else add_text("  Content to stay at the club");
            } else if (age > 24) {
                add_text("  Is enjoying life at the club");
            } else {
                add_text("  Enthusiastic about his future at the club");
            }
        } else if (u != 0) {
            // Grievances have been ruled out above, so these are small worries only; loyalty above
            // 5 or professionalism above 9 keeps him willing to stay.
            add_text(loyalty > 5 ? "  Willing to stay at the club" : professionalism > 9 ? "  Willing to stay at the club currently"
                                                                                        : "  Considering his options");
        } else if (loyalty > 15 && mood > 25 && rep < k_rep && age < 25) {
            add_text("  Happy to commit his future to the club");
        } else if (loyalty < 5 && professionalism < 5 && rep > 4250 && rep > k_rep - 1500 && age < 31) {
            add_text("  Happy with conditions at the club currently");
        } else {
            add_text("  Happy to stay at the club");
        }
    }

    // 71. A move is arranged.
    void closing_with_move()
    {
        // Loyalty widens what he bears: at loyalty 10 the mood must be below -60 to get here.
        // Within this gloomy branch, only someone also listed for loan gets more than "Unsure".
        if (mood < -50 - loyalty) {
            if (!loan_listed) add_text("  Unsure");
            else if (age > 23) {
                if (professionalism > 9) add_comment("  Unknown<%s - COMMENT - unknown future>");
                else if (ambition >= 16 && rep >= 3251) add_text("  Feels a player of his ability shouldn't be listed for loan");
                else if (temperament > 9) add_comment("  Unknown<%s - COMMENT - unknown future>");
                else add_text("  Upset at being listed for loan");
            } else if (professionalism >= 16 && pressure >= 11) {
                add_text("  Hoping to gain first team experience from going on loan");
            } else {
                add_text(loyalty > 5 || professionalism > 9 ? "  Unsure" : "  Not sure what he will gain by going on loan");
            }
        } else if (loan_listed && age > 23) {
            // Professionalism less ambition shifts the limit: with 8 and 17 it is 91, so ability
            // must be at least 92 for him to feel above a loan.
            if (pl && professionalism < 10 && ambition > 15 && professionalism - ambition + 100 < ability && rep > 3250)
                add_text("  Feels a player of his ability shouldn't be listed for loan");
            else if (professionalism > 9 || temperament > 9) add_comment("  Unknown<%s - COMMENT - unknown future>");
            else add_text("  Disappointed at being listed for loan");
        } else if (loan_listed) {
            // The same wish for experience as in closing_rows, but with a lower limit on
            // reputation, 3250. Status 1 to 4 rules it out, since such a player already has a role
            // in the squad.
            if (professionalism > 15 && pressure > 10 && rep < 3250 && !(status >= 1 && status <= 4))
                add_text("  Hoping to gain first team experience from going on loan");
            else if (loyalty <= 5 && professionalism <= 9 && professionalism - ambition + 100 < ability)
                add_text("  Not sure what he will gain by going on loan");
            else add_text("  Unsure");
        } else if (pressure <= 4 && age <= 22) {
            add_comment("  Feels insecure<%s - COMMENT - Insecure future>");
        } else if (loyalty <= 4 && age >= 32) {
            add_comment("  Jaded<%s - COMMENT - Jaded opinion on situation>");
        } else if (pressure < 10 && rep < 3250 && rep < k_rep + 250 && days_to_end < pressure + 30) {
            // The contract has to run out soon, with pressure moving the limit: at 8 it is under
            // 38 days. From 21 on he wants an extension; younger players feel insecure.
            add_comment(age >= 21 ? "  Would like to extend his contract<%s - COMMENT - Insecure future>"
                                  : "  Feels insecure<%s - COMMENT - Insecure future>");
        } else {
            // Looks at rows to avoid saying "Unknown" after other sentences; then he is called
            // unsettled.
            add_comment(rows.empty() ? "  Unknown<%s - COMMENT - unknown future>" : "  Unsettled<%s - COMMENT - Unsettled>");
        }
    }
};

}  // namespace

// The entry point for the panel. viewer_club may be null, which only drops the offer row and the
// action on the clarification row. The result has at least one row, be it a sentence, the dash or
// "Unknown".
std::vector<FUTURE_ROW> get_future_rows(const STAFF& person, const CLUB* viewer_club, int interested_clubs, int language)
{
    FUTURE future(person, viewer_club, interested_clubs, language);
    future.build();
    // rows is a member of a local object, so a plain return would copy it; the move hands over its
    // contents, and the object isn't used again.
    return std::move(future.rows);
}

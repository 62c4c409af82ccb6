// The commentary's combination rules (an event merged with the one before it in the queue) and its weather
// and ground variants. The rules are one table, tried in order; the tail rules a second one.
#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "code/match/match_engine.h"
#include "code/matchday/match_events.h"
#include "code/services/matchday.h"

namespace {

// A set of ids as ranges (first, last); an empty set is any id.
struct ID_RANGE {
    int first;
    int last;
};
struct ID_SET {
    ID_RANGE ranges[4] = {};
    int count = 0;
    constexpr ID_SET() = default;
    constexpr ID_SET(std::initializer_list<ID_RANGE> list)
    {
        for (const ID_RANGE& r : list) ranges[count++] = r;
    }
    bool contains(int id) const
    {
        if (count == 0) return true;
        for (int n = 0; n < count; ++n)
            if (id >= ranges[n].first && id <= ranges[n].last) return true;
        return false;
    }
};

constexpr ID_RANGE one(int id) { return {id, id}; }

// What a rule says once P and N are its own.
enum class OUTCOME : std::uint8_t { go_on, decided, tail };

struct COMBINING {
    MATCH_EVENT& p;
    MATCH_EVENT& n;
    int z;  // ball zone: +1 or -1 in front of a goal, else 0
    int a;  // the side in possession
    COMMENTARY_RANDOM& random;
    int result = 0;

    int p_id() const { return event_id_of(p); }
    int n_id() const { return event_id_of(n); }
    bool same_player() const { return p.first_player == n.first_player && p.side == n.side; }
    void take_p()
    {
        n.first_player = p.first_player;
        n.side = p.side;
        n.second_player = p.second_player;
        n.second_side = p.second_side;
        n.value = p.value;
    }
    // N's player becomes the second player; N takes P's first player, side and value.
    void p_first_n_second()
    {
        n.second_player = n.first_player;
        n.second_side = static_cast<std::int8_t>(n.side);
        n.first_player = p.first_player;
        n.side = p.side;
        n.value = p.value;
    }
    OUTCOME previous_becomes(int id)
    {
        result = id;
        return OUTCOME::decided;
    }
    OUTCOME take_p_previous_becomes(int id)
    {
        take_p();
        return previous_becomes(id);
    }
    OUTCOME n_becomes(int id)
    {
        result = -id;
        return OUTCOME::decided;
    }
    OUTCOME nothing()
    {
        result = 0;
        return OUTCOME::decided;
    }
};

struct COMBINATION_RULE {
    int number;
    ID_SET previous;
    ID_SET next;
    bool else_tail;  // P matches and N does not: on to the tail rules
    OUTCOME (*apply)(COMBINING&);
};

constexpr ID_RANGE shots{8225, 8400};
constexpr ID_RANGE runs{8071, 8125};

const COMBINATION_RULE rules[] = {
    {1, {}, {one(8047)}, false, [](COMBINING& c) { return c.a == c.n.side ? c.previous_becomes(8635) : OUTCOME::go_on; }},
    {2, {one(8044), one(8046)}, {one(8082)}, false, [](COMBINING& c) { return c.n_becomes(8092); }},
    {3, {one(8061)}, {one(8006)}, false,
     [](COMBINING& c) { return c.n.side != c.p.side ? c.n_becomes(8605) : OUTCOME::go_on; }},
    {4, {one(8062)}, {runs, one(8031)}, false,
     [](COMBINING& c) {
         if (c.n_id() == 8031 && c.z == 0) return OUTCOME::go_on;
         c.p.id = 8604;
         c.p.variant = static_cast<std::int16_t>(c.random.number(2));
         return c.nothing();
     }},
    {5, {one(8000)}, {runs}, false,
     [](COMBINING& c) {
         c.p.id = 8603;
         return c.nothing();
     }},
    {6, {one(8004)}, {one(8003)}, true, [](COMBINING& c) { return c.take_p_previous_becomes(8511); }},
    {7, {one(8041)}, {one(8093)}, true,
     [](COMBINING& c) { return c.random.number(3) == 0 ? c.previous_becomes(8600) : c.nothing(); }},
    {8, {shots}, {one(8006), one(8510), one(8032), one(8031)}, false,
     [](COMBINING& c) {
         const bool facing = (c.z == -1 && c.p.side == 1) || (c.z == 1 && c.p.side == 0);
         return c.n.side != c.p.side && facing ? c.n_becomes(8568) : OUTCOME::go_on;
     }},
    {9, {one(8047)}, {one(8006)}, true,
     [](COMBINING& c) {
         if (c.n.side == c.p.side || c.z == 0) return c.nothing();
         c.n.second_player = c.n.first_player;
         c.n.second_side = static_cast<std::int8_t>(c.n.side);
         c.n.first_player = c.p.first_player;
         c.n.side = c.p.side;
         return c.previous_becomes(8567);
     }},
    {10, {one(8465)}, {one(8006)}, true,
     [](COMBINING& c) { return c.same_player() ? c.take_p_previous_becomes(8512) : c.nothing(); }},
    {11, {one(8463)}, {one(8006)}, true,
     [](COMBINING& c) { return c.same_player() ? c.take_p_previous_becomes(8513) : c.nothing(); }},
    {12, {one(8166), one(8167)}, {one(8006)}, true,
     [](COMBINING& c) { return c.same_player() ? c.take_p_previous_becomes(8514) : c.nothing(); }},
    {13, {one(8510), one(8049)}, {one(8006)}, false,
     [](COMBINING& c) { return c.same_player() ? c.take_p_previous_becomes(8006) : OUTCOME::go_on; }},
    {14, {one(8510)}, {one(8001)}, false, [](COMBINING& c) { return c.take_p_previous_becomes(c.p_id()); }},
    {15, {one(8001)}, {one(8006)}, true, [](COMBINING& c) { return c.take_p_previous_becomes(8006); }},
    {16, {one(8467)}, {{8070, 8126}}, false,
     [](COMBINING& c) {
         if (c.random.number(3) != 0 || !c.same_player()) return OUTCOME::go_on;
         const int id = c.n_id();
         return c.take_p_previous_becomes(id);
     }},
    {17, {one(8007)}, {one(8004), one(8003), one(8005), one(8414)}, true,
     [](COMBINING& c) {
         if (c.same_player()) {
             const int id = c.n_id();
             return c.take_p_previous_becomes(id);
         }
         return c.n_id() == 8004 || c.n_id() == 8003 ? c.nothing() : OUTCOME::tail;
     }},
    {18, {one(8013)}, {one(8010)}, true,
     [](COMBINING& c) {
         if (c.random.number(2) == 0) return c.nothing();
         const bool seconds = (c.p.second_player == c.n.second_player && c.p.second_side == c.n.second_side) ||
                              c.p.second_player < 0 || c.n.second_player < 0;
         return c.same_player() && seconds ? c.take_p_previous_becomes(8010) : c.nothing();
     }},
    {19, {one(8003)}, {one(8093)}, true,
     [](COMBINING& c) { return c.random.number(2) == 0 ? c.nothing() : c.take_p_previous_becomes(c.p_id()); }},
    {20, {one(8034), one(8035), one(8528)}, {one(8006)}, false,
     [](COMBINING& c) { return c.same_player() ? c.take_p_previous_becomes(c.p_id()) : OUTCOME::go_on; }},
    {21, {one(8029)}, {one(8047)}, true, [](COMBINING& c) { return c.take_p_previous_becomes(8515); }},
    {22, {shots}, {one(8006)}, false,
     [](COMBINING& c) {
         return c.n.first_player == c.p.second_player && c.n.side == c.p.second_side ? c.take_p_previous_becomes(c.p_id())
                                                                                      : OUTCOME::go_on;
     }},
    {23, {one(8032)}, {one(8047)}, true, [](COMBINING& c) { return c.take_p_previous_becomes(8047); }},
    {24, {one(8006)}, {one(8048)}, true, [](COMBINING& c) { return c.take_p_previous_becomes(8048); }},
    {25, {one(8068)}, {one(8053)}, true,
     [](COMBINING& c) { return c.random.number(3) == 0 ? c.nothing() : c.take_p_previous_becomes(8516); }},
    {26, {one(8069)}, {one(8053)}, true,
     [](COMBINING& c) { return c.random.number(3) == 0 ? c.nothing() : c.take_p_previous_becomes(8517); }},
    {27, {one(8064)}, {one(8006)}, true,
     [](COMBINING& c) {
         if (c.random.number(2) == 0 || c.n.side == c.p.side) return c.take_p_previous_becomes(c.p_id());
         c.p_first_n_second();
         return c.previous_becomes(8518);
     }},
    {28, {one(8030), one(8510)}, {one(8006)}, false,
     [](COMBINING& c) {
         if (c.n.side != c.p.side || c.n.first_player == c.p.first_player || c.random.number(5) == 0) return OUTCOME::go_on;
         c.p_first_n_second();
         return c.previous_becomes(8519);
     }},
    {29, {one(8520)}, {one(8032), one(8031)}, true, [](COMBINING& c) { return c.take_p_previous_becomes(8521); }},
    {30, {one(8522)}, {one(8032), one(8031)}, true, [](COMBINING& c) { return c.take_p_previous_becomes(8523); }},
    {31, {one(8524)}, {one(8032), one(8031)}, true, [](COMBINING& c) { return c.take_p_previous_becomes(8525); }},
    {32, {shots}, {shots}, false,
     [](COMBINING& c) {
         const bool values = c.p.value >= 1 && c.p.value <= 20 && c.n.value >= 1 && c.n.value <= 20;
         const bool crossed = c.n.first_player == c.p.second_player && c.n.second_player == c.p.first_player;
         return values && crossed ? c.take_p_previous_becomes(8526) : OUTCOME::go_on;
     }},
    {33, {shots}, {one(8007)}, false,
     [](COMBINING& c) {
         const int v = c.p.value;
         if (v < 1 || v > 20 || c.n.first_player != c.p.second_player || c.n.side != c.p.second_side) return OUTCOME::go_on;
         return c.random.number(22 - v) != 0 ? c.take_p_previous_becomes(c.p_id()) : OUTCOME::go_on;
     }},
    {34, {one(8527)}, {one(8082)}, true, [](COMBINING& c) { return c.take_p_previous_becomes(c.p_id()); }},
    {35, {one(8510), one(8049), one(8050)}, {one(8053)}, false, [](COMBINING& c) { return c.take_p_previous_becomes(8529); }},
    {36, {one(8000)}, {one(8093)}, true, [](COMBINING& c) { return c.take_p_previous_becomes(8093); }},
    {37, {one(8225)}, {one(8034), one(8035), one(8528)}, false, [](COMBINING& c) { return c.n_becomes(8531); }},
    {38, {one(8021)}, {one(8000)}, true, [](COMBINING& c) { return c.n_becomes(8530); }},
    {39, {one(8467)}, {one(8034), one(8528)}, true, [](COMBINING& c) { return c.n_becomes(8531); }},
    {40, {shots}, {one(8048)}, true,
     [](COMBINING& c) { return c.n.side == c.p.side ? c.n_becomes(8535) : OUTCOME::tail; }},
};

const COMBINATION_RULE tail_rules[] = {
    {101, {one(8467)}, {{8310, 8400}}, false,
     [](COMBINING& c) { return c.same_player() ? c.n_becomes(8537) : c.nothing(); }},
    {102, {{8538, 8543}}, {one(8048)}, false, [](COMBINING& c) { return c.n_becomes(8535); }},
    {103, {one(8048)}, {}, false,
     [](COMBINING& c) { return c.n_id() == 8054 && c.n.side != c.p.side ? c.take_p_previous_becomes(8549) : c.nothing(); }},
    {104, {one(8528)}, {}, false,
     [](COMBINING& c) { return c.n_id() == 8053 ? c.take_p_previous_becomes(8529) : c.nothing(); }},
    {105, {one(8011), one(8012), {8014, 8019}}, {one(8011), one(8012), {8014, 8019}}, false,
     [](COMBINING& c) { return c.random.number(2) != 0 ? c.n_becomes(8553) : OUTCOME::go_on; }},
    {106, {one(8558)}, {}, false,
     [](COMBINING& c) {
         if (c.n_id() != 8004 || !c.same_player()) return c.nothing();
         // P again, with N's second player, second side and value (its first player and side are P's).
         return c.previous_becomes(c.p_id());
     }},
    {107, {one(8064), one(8496), one(8497)}, {one(8006)}, false, [](COMBINING& c) { return c.take_p_previous_becomes(c.p_id()); }},
    {108, {one(8051), {8377, 8388}, one(8400), one(8064)}, {one(8006), one(8007)}, false,
     [](COMBINING& c) { return c.take_p_previous_becomes(c.p_id()); }},
};

// +1 or -1 with the ball in front of one goal or the other (the home side defends rows 0 and 1), else 0.
int ball_zone_indicator(const ZEV_MATCH_ENGINE& engine)
{
    if (engine.ball_cell_y <= 1) return -1;
    if (engine.ball_cell_y >= 10) return 1;
    return 0;
}

}  // namespace

namespace {

// For each id, the rules of each table whose previous event it can be, one bit a rule in the table's order:
// a rule whose previous set leaves the id out is passed over by the walk, so only these are tried.
constexpr int rule_ids = last_match_event - first_match_event + 1;
static_assert(std::size(rules) <= 64 && std::size(tail_rules) <= 64);

struct RULES_BY_PREVIOUS {
    std::array<std::uint64_t, rule_ids> main{};
    std::array<std::uint64_t, rule_ids> tail{};
};

const RULES_BY_PREVIOUS& rules_by_previous()
{
    static const RULES_BY_PREVIOUS table = [] {
        RULES_BY_PREVIOUS made;
        for (int id = first_match_event; id <= last_match_event; ++id) {
            const auto at = static_cast<std::size_t>(id - first_match_event);
            for (std::size_t r = 0; r < std::size(rules); ++r)
                if (rules[r].previous.contains(id)) made.main[at] |= std::uint64_t{1} << r;
            for (std::size_t r = 0; r < std::size(tail_rules); ++r)
                if (tail_rules[r].previous.contains(id)) made.tail[at] |= std::uint64_t{1} << r;
        }
        return made;
    }();
    return table;
}

}  // namespace

int MATCH_EVENT_HANDLER::combine(MATCH_EVENT& previous, MATCH_EVENT& next, const ZEV_MATCH_ENGINE& engine)
{
    COMBINING c{previous, next, ball_zone_indicator(engine), engine.possession_side, post_random};
    const int p = event_id_of(previous);
    const int n = event_id_of(next);
    const bool listed = p >= first_match_event && p <= last_match_event;
    const RULES_BY_PREVIOUS& by_previous = rules_by_previous();
    const auto at = static_cast<std::size_t>(listed ? p - first_match_event : 0);
    const std::uint64_t all = ~std::uint64_t{0};
    for (std::uint64_t left = listed ? by_previous.main[at] : all; left != 0; left &= left - 1) {
        const auto r = static_cast<std::size_t>(std::countr_zero(left));
        if (r >= std::size(rules)) break;
        const COMBINATION_RULE& rule = rules[r];
        if (!rule.previous.contains(p)) continue;
        if (!rule.next.contains(n)) {
            if (rule.else_tail) break;
            continue;
        }
        const OUTCOME outcome = rule.apply(c);
        if (outcome == OUTCOME::decided) return c.result;
        if (outcome == OUTCOME::tail) break;
    }
    for (std::uint64_t left = listed ? by_previous.tail[at] : all; left != 0; left &= left - 1) {
        const auto r = static_cast<std::size_t>(std::countr_zero(left));
        if (r >= std::size(tail_rules)) break;
        const COMBINATION_RULE& rule = tail_rules[r];
        if (!rule.previous.contains(p) || !rule.next.contains(n)) continue;
        if (rule.apply(c) == OUTCOME::decided) return c.result;
    }
    return 0;
}

int MATCH_EVENT_HANDLER::apply_conditions(int id, const ZEV_MATCH_ENGINE& engine)
{
    struct SWAP {
        int from;
        int to;
    };
    auto swap_in = [&id](std::initializer_list<SWAP> swaps) {
        for (const SWAP& s : swaps)
            if (s.from == id) {
                id = s.to;
                return true;
            }
        return false;
    };
    if (post_random.number(3) != 0) return id;
    const int ground = engine.ground_condition;
    const MATCH_WEATHER weather = engine.weather;
    bool replaced = false;
    switch (ground) {
    case 1:
        replaced = swap_in({{8559, 8601}, {8528, 8599}, {8466, 8597}, {8174, 8589}, {8009, 8578}, {8282, 8592}, {8283, 8593},
                            {8313, 8594}});
        break;
    case 2:
        replaced = swap_in({{8559, 8601}, {8528, 8599}, {8466, 8597}, {8166, 8595}, {8174, 8589}, {8008, 8577}, {8001, 8576},
                            {8004, 8583}, {8070, 8585}, {8098, 8586}});
        break;
    case 8:
        replaced = swap_in({{8559, 8601}, {8528, 8599}, {8466, 8597}, {8166, 8595}, {8174, 8589}, {8282, 8590}, {8283, 8591},
                            {8011, 8579}, {8001, 8580}, {8010, 8584}});
        break;
    case 16: replaced = swap_in({{8008, 8581}}); break;
    case 32:
        if (post_random.number(3) == 0)
            replaced = swap_in({{8559, 8601}, {8174, 8589}, {8002, 8572}, {8011, 8573}, {8008, 8582}});
        break;
    default: break;
    }
    if (!replaced && weather.wind >= 2 && weather.wind <= 4)
        replaced = swap_in({{8466, 8598}, {8102, 8596}, {8075, 8587}, {8127, 8588}, {8479, 8575}});
    if (!replaced && weather.precipitation >= 3 && weather.precipitation <= 5) swap_in({{8011, 8574}});
    return id;
}

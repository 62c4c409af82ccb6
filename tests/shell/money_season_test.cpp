// Two seasons of the England game as the automatic set-up file makes it, watched through the accounts: the
// season end tells the money the clubs' accounts hold; every club pays the wages of its contracts week by
// week, gate and season-ticket money follow the crowds (a top-division club takes many times what a club of
// the fourth level does), national sides book nothing, and the computer managers meet crucial league matches.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <tuple>
#include <type_traits>
#include <vector>

#include "code/finance/finance.h"
#include "code/services/competitions.h"
#include "code/services/finance_calls.h"
#include "code/shell/auto_setup.h"
#include "code/shell/main_loop.h"
#include "code/shell/season_summary.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

// What each club's accounts took in and paid out, and what its contracts said it owed on each pay day.
class MONEY_WATCH : public FINANCE_OBSERVER {
public:
    struct CLUB_MONEY {
        std::int64_t wages = 0;
        std::int64_t contracts = 0;
        std::int64_t payroll_cap = 0;  // the most the club's standing can add to the contracts' wages, squad still whole
        std::int64_t gate = 0;
        std::int64_t season_tickets = 0;
        std::int64_t tv = 0;
        int gate_bookings = 0;
        // The same two sums over the weekly pay days before the squad first fell below its size at the start
        // (a smaller squad means players let go). The rest of a released man's contract, paid off as wages when
        // he goes, is no week's pay and is kept out of them.
        std::int64_t full_squad_wages = 0;
        std::int64_t full_squad_contracts = 0;
        int first_squad = -1;
        bool squad_shrank = false;
        int pay_days = 0;
        int pay_offs = 0;
    };
    explicit MONEY_WATCH(FINANCE& finance) : finance_(finance) { finance.set_observer(this); }
    ~MONEY_WATCH() override { finance_.set_observer(nullptr); }

    void booked(const CLUB_FINANCE& record, FINANCE_CATEGORY category, std::int64_t amount) override
    {
        const std::int32_t id = record.club_id;
        // The weekly pay day books a club's wages and at once its merchandising; a wage booked otherwise is a
        // released man's pay-off.
        if (pending_.club >= 0) {
            CLUB_MONEY& paid = clubs[pending_.club];
            if (category == FINANCE_CATEGORY::merchandising && id == pending_.club) {
                ++paid.pay_days;
                if (pending_.full_squad) {
                    paid.full_squad_wages += pending_.wages;
                    paid.full_squad_contracts += pending_.contracts;
                    paid.payroll_cap += pending_.cap;
                }
            } else {
                ++paid.pay_offs;
            }
            pending_ = PENDING{};
        }
        const CLUB* club = database_tables().clubs.get(id);
        if (club && is_national_team(club)) ++national_bookings;
        CLUB_MONEY& money = clubs[id];
        switch (category) {
        case FINANCE_CATEGORY::wages:
            money.wages += amount;
            if (club) {
                const std::int64_t owed = contract_wages(*club);
                money.contracts += owed;
                // The wider payroll grows with the square of the club's reputation: 0.001 r^2 a week at most
                // for an English professional club.
                const std::int64_t r = club->reputation;
                const std::int64_t cap = r * r / 1000;
                const int squad = squad_size(*club);
                if (money.first_squad < 0) money.first_squad = squad;
                if (squad < money.first_squad) money.squad_shrank = true;
                pending_ = PENDING{id, !money.squad_shrank, amount, owed, cap};
            }
            break;
        case FINANCE_CATEGORY::gate_receipts:
            money.gate += amount;
            ++money.gate_bookings;
            break;
        case FINANCE_CATEGORY::season_tickets: money.season_tickets += amount; break;
        case FINANCE_CATEGORY::tv_revenue: money.tv += amount; break;
        default: break;
        }
    }
    void balance_set(const CLUB_FINANCE&, std::int64_t) override {}
    void month_rolled(const CLUB_FINANCE&) override {}
    void year_rolled(const CLUB_FINANCE&) override {}

    std::map<std::int32_t, CLUB_MONEY> clubs;
    int national_bookings = 0;

private:
    static int squad_size(const CLUB& club)
    {
        int n = 0;
        for (std::size_t k = 0; k < std::extent_v<decltype(CLUB::squad)>; ++k) n += database_tables().staff.get(std::int32_t{club.squad[k]}) != nullptr;
        return n;
    }
    // The week's wages of the club's players and staff as their contracts set them.
    static std::int64_t contract_wages(const CLUB& club)
    {
        const FINANCE_CONTRACT_SERVICES& contracts = service<FINANCE_CONTRACT_SERVICES>();
        const DATABASE_TABLES& t = database_tables();
        std::int64_t sum = 0;
        for (std::size_t k = 0; k < sizeof club.squad / sizeof club.squad[0]; ++k) {
            const STAFF* person = t.staff.get(std::int32_t{club.squad[k]});
            std::int32_t wage = 0;
            if (!person || !contracts.get_wage_with_club(*person, club, &wage)) continue;
            if (wage == -1) wage = contracts.estimate_wage_demand(*person, club);
            sum += wage - contracts.get_loan_wage(*person, club);
        }
        auto staff = [&](std::int32_t id) {
            const STAFF* person = t.staff.get(id);
            std::int32_t wage = 0;
            if (person && contracts.get_main_contract_wage(*person, &wage)) sum += wage;
        };
        for (std::size_t k = 0; k < std::extent_v<decltype(CLUB::coaches)>; ++k) staff(std::int32_t{club.coaches[k]});
        for (std::size_t k = 0; k < std::extent_v<decltype(CLUB::scouts)>; ++k) staff(std::int32_t{club.scouts[k]});
        for (std::size_t k = 0; k < std::extent_v<decltype(CLUB::physios)>; ++k) staff(std::int32_t{club.physios[k]});
        return sum;
    }
    struct PENDING {
        std::int32_t club = -1;
        bool full_squad = false;
        std::int64_t wages = 0, contracts = 0, cap = 0;
    };
    PENDING pending_;
    FINANCE& finance_;
};

// The running game's answers, with each league match a computer manager found crucial counted once.
class CRUCIAL_WATCH : public COMPETITION_STANDING_SERVICES {
public:
    explicit CRUCIAL_WATCH(const COMPETITION_STANDING_SERVICES& real) : real_(real) {}
    bool team_still_competing(std::int32_t comp, const CLUB& club) const override
    {
        return real_.team_still_competing(comp, club);
    }
    bool is_crucial_league_match(const CLUB& a, const CLUB& b) const override
    {
        const bool crucial = real_.is_crucial_league_match(a, b);
        if (crucial) matches.insert({std::min(+a.id, +b.id), std::max(+a.id, +b.id), game_state().today.days_since(DATE::DATE_from_dmy(1, 1, 2000))});
        return crucial;
    }
    mutable std::set<std::tuple<std::int32_t, std::int32_t, int>> matches;

private:
    const COMPETITION_STANDING_SERVICES& real_;
};

class MONEY_SEASON : public ENGLAND_GAME {
protected:
    GAME_DATA_FOLDERS data;
    test_support::TEMP_FOLDER files;
};

TEST_F(MONEY_SEASON, an_england_season_pays_the_contracts_and_takes_gate_money_by_crowd)
{
    seed_random_numbers(1234);
    const std::string path = files.file("auto_setup.cfg");
    std::ofstream(path) << "FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = YES\n";
    ASSERT_EQ(read_auto_setup_file(path.c_str(), nullptr), 1) << get_debug_text();
    FINANCE* finance = get_finance();
    ASSERT_NE(finance, nullptr);
    CRUCIAL_WATCH crucial(service<COMPETITION_STANDING_SERVICES>());
    SCOPED_SERVICE<COMPETITION_STANDING_SERVICES> counting(&crucial);
    // The first season's tickets are in the opening balance: the watch takes the second season, from the
    // day after the English season change to the day before the next.
    run_game_days(350);
    // The season end's line tells the nation's money as its clubs' accounts hold it on the last day.
    SEASON_END_WATCH season_end;
    season_end.note_day();
    std::vector<std::string> ends;
    std::int64_t english_money = 0;
    for (int day = 0; day < 60 && ends.empty(); ++day) {
        english_money = 0;
        for (const CLUB& club : database_tables().clubs.counted())
            if (club.nation == ENGLAND && !is_national_team(&club)) english_money += finance->get_club_finance(&club)->balance;
        run_game_days(1);
        ends = season_end.note_day();
    }
    ASSERT_FALSE(ends.empty());
    for (const std::string& line : ends) {
        if (line.rfind("season end", 0) != 0 || line.find(" English ") == std::string::npos) continue;
        const std::size_t at = line.find("nation money ");
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_EQ(std::stoll(line.substr(at + 13)), english_money) << line;
    }
    const std::size_t first_season_crucial = crucial.matches.size();
    // Each club's division of the watched season.
    std::map<std::int32_t, std::int32_t> division_of;
    for (const CLUB& club : database_tables().clubs.counted()) division_of[+club.id] = club.division;
    MONEY_WATCH money(*finance);
    run_game_days(363);

    const DATABASE_TABLES& t = database_tables();
    // The season's receipts at the gate and from season tickets, by division.
    std::map<std::int32_t, std::vector<std::int64_t>> receipts;
    for (const CLUB& club : t.clubs.counted()) {
        if (is_national_team(&club)) continue;  // the English divisions hold the Welsh clubs too
        const MONEY_WATCH::CLUB_MONEY& m = money.clubs[+club.id];
        const std::int32_t division = division_of[+club.id];
        receipts[division].push_back(m.gate + m.season_tickets);
        // A full year of weekly wages: the contracts' wages, with the club's wider payroll (which its standing
        // sets) on top. The wider payroll follows the club's standing, not its squad, so it is weighed against the
        // contracts only while the club still has its squad. (A Welsh club keeps full accounts only when its own
        // nation is played.)
        if (club.nation == ENGLAND && (division == ENGLISH_PREMIER_DIVISION || division == ENGLISH_FIRST_DIVISION ||
                                       division == ENGLISH_SECOND_DIVISION || division == ENGLISH_THIRD_DIVISION)) {
            EXPECT_GT(m.contracts, 0) << club.short_name;
            EXPECT_GE(m.wages, m.contracts) << club.short_name;
            EXPECT_GE(m.pay_days, 50) << club.short_name;
            EXPECT_GT(m.full_squad_contracts, 0) << club.short_name;
            EXPECT_LE(m.full_squad_wages, m.full_squad_contracts + m.payroll_cap) << club.short_name;
        }
    }
    auto median = [](std::vector<std::int64_t> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    };
    const std::vector<std::int64_t>& top = receipts[ENGLISH_PREMIER_DIVISION];
    const std::vector<std::int64_t>& fourth = receipts[ENGLISH_THIRD_DIVISION];
    ASSERT_EQ(top.size(), 20u);
    ASSERT_EQ(fourth.size(), 24u);
    EXPECT_GT(*std::max_element(top.begin(), top.end()), 10 * median(fourth));
    EXPECT_GT(median(top), 4 * median(fourth));
    EXPECT_GT(median(fourth), 0);
    EXPECT_EQ(money.national_bookings, 0);
    // Releases are paid off within the watched season.
    int pay_offs = 0;
    for (const auto& [id, m] : money.clubs) pay_offs += m.pay_offs;
    EXPECT_GT(pay_offs, 0);
    EXPECT_GT(first_season_crucial, 0u);
}

}  // namespace

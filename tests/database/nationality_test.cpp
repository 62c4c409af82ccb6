/*
 * Checks the rules that decide who counts as an EU citizen or a foreigner, which nations follow
 * the European transfer rules and which clubs are Basque only, plus two lookups for language names
 * and sorted regions. The fixture swaps the tiny database's nations for ten real ones, then builds
 * the index globals from the finished names. The nation ids, the name array and the short enum
 * share one order, so the case tables can use the enum as ids. The transfer flag and the contract
 * service are global, so teardown puts both back.
 */
#include "code/database/names/nationality.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"

#include <string>

#include "tests/database/names_fixture.h"

namespace database_test {
namespace {

// Nations 0..9 named after the globals the rules test.
class NATIONALITY_TEST : public NAMES_TEST {
protected:
    // The base setup must run first: it fills the tables that are renamed here and clears the
    // index globals. Building those globals comes last, so that they are looked up from the new
    // names.
    void SetUp() override
    {
        NAMES_TEST::SetUp();
        DATABASE_TABLES& tables = database_tables();
        const char* names[] = {"France", "Italy", "Brazil", "Portugal", "Ukraine",
                               "England", "Republic Of Ireland", "Russia", "Germany", "Spain"};
        tables.nations.allocate(10, 10);
        for (std::int32_t i = 0; i < 10; ++i) {
            NATION& nation = tables.nations[i];
            nation.id = i;
            set_text(nation.name, names[i]);
            nation.continent = 0;
            // Status 2 goes to France, Italy, Portugal, England, Ireland, Germany and Spain;
            // Brazil, Ukraine and Russia get 0.
            nation.eu_status = (i == 0 || i == 1 || i == 3 || i == 5 || i == 6 || i == 8 || i == 9) ? 2 : 0;
        }
        tables.nations.records[2].continent = 1;
        set_text(tables.continents.records[0].name, "Europe");
        set_text(tables.continents.records[1].name, "South America");
        set_text(tables.clubs.records[0].name, "Athletic Club de Bilbao");
        set_text(tables.clubs.records[1].name, "S.D. \xC9ibar");
        // Nation 9 is Spain. With all clubs there, the two Basque checks on clubs 0 and 1 first
        // differ by the club alone.
        for (CLUB& club : tables.clubs.records) club.nation = 9;
        build_index_globals();
        new_fifa_rules_flag = 0;
    }
    void TearDown() override
    {
        new_fifa_rules_flag = 0;
        // The installed service is a local object of the test body and is gone by now, so the slot
        // must be emptied before anything else asks for a contract.
        install_service<CONTRACT_MANAGER_SERVICES>(nullptr);
        NAMES_TEST::TearDown();
    }
    static STAFF person(std::int32_t nation, std::int32_t second = -1)
    {
        STAFF staff{};
        staff.nation = nation;
        // The default of -1 matters: a value-initialised 0 would be a link to nation 0 and make
        // everyone French as well.
        staff.second_nation = second;
        return staff;
    }
    static const NATION* nation(int id) { return &database_tables().nations[id]; }
    test_support::RECORDING_REPORTS reports_;
};

// Must keep the order of the names array in SetUp, since each value is used directly as a nation
// id.
enum { FR, IT, BR, PT, UA, EN, IE, RU, DE, ES };

TEST_F(NATIONALITY_TEST, EuStatusAndForeigners)
{
    // A destination of -1 is passed as a null nation. The Brazilian rows show that the answer
    // depends on more than the passport: 0 with no destination, 1 for Italy, 0 for Germany, and 1
    // with Portugal as second nation.
    const struct {
        STAFF person;
        int destination;
        int eu;
    } eu_cases[] = {
        {person(FR), IT, 1}, {person(BR, PT), -1, 1}, {person(BR), -1, 0}, {person(BR), IT, 1},
        {person(RU), DE, 1}, {person(BR), DE, 0},     {person(UA), ES, 0},
    };
    for (const auto& c : eu_cases) {
        EXPECT_EQ(has_eu_status_for_nation(&c.person, c.destination < 0 ? nullptr : nation(c.destination)), c.eu)
            << +c.person.nation << " to " << c.destination;
    }
    // The Ukrainian in Italy changes from 0 to 1 with the rules argument alone, and the Brazilian
    // in Ireland passes through his English second nationality. EU status is not enough by itself:
    // the Frenchman in Spain is still a foreigner.
    const struct {
        STAFF person;
        int in;
        int rules;
        int foreigner;
    } foreign_cases[] = {
        {person(UA), IT, 1, 0}, {person(UA), IT, 0, 1}, {person(IE), EN, 1, 0}, {person(BR, EN), IE, 1, 0},
        {person(FR), FR, 0, 0}, {person(FR), ES, 1, 1}, {person(BR), PT, 1, 1},
    };
    for (const auto& c : foreign_cases) {
        EXPECT_EQ(is_foreigner_for_nation(&c.person, nation(c.in), c.rules), c.foreigner) << +c.person.nation << " in " << c.in;
    }
    EXPECT_EQ(is_foreigner_for_nation(nullptr, nullptr, 1), 1);

    // Portugal: a non-EU player under a contract that began before 1998 is not a foreigner.
    struct CONTRACTS_FROM_1997 : CONTRACT_MANAGER_SERVICES {
        STAFF_CONTRACT contract;
        CONTRACTS_FROM_1997() { contract.start_date = DATE::DATE_from_dmy(1, 0, 1997); }
        const STAFF_CONTRACT* get_contract(const STAFF&) const override { return &contract; }
        const STAFF_CONTRACT* get_contract_with_club(const STAFF&, const CLUB&) const override { return &contract; }
        bool has_loan_contract(const STAFF&) const override { return false; }
    } contracts;
    // Installed only after the tables above, where the same Brazilian in Portugal was a foreigner;
    // the contract is what turns the answer to 0.
    install_service<CONTRACT_MANAGER_SERVICES>(&contracts);
    const STAFF brazilian = person(BR);
    EXPECT_EQ(is_foreigner_for_nation(&brazilian, nation(PT), 1), 0);
}

TEST_F(NATIONALITY_TEST, TransferRulesGroupsAndClubs)
{
    EXPECT_EQ(nation_uses_european_transfer_rules(nation(RU)), 0);
    EXPECT_EQ(nation_uses_european_transfer_rules(nation(BR)), 1);
    EXPECT_EQ(nation_uses_european_transfer_rules(nation(FR)), 1);
    // Russia is the nation that shows the flag: 0 while it is clear, 1 once it is set.
    new_fifa_rules_flag = 1;
    EXPECT_EQ(nation_uses_european_transfer_rules(nation(RU)), 1);

    EXPECT_EQ(is_british_isles_nation(nation(IE)), 1);
    EXPECT_EQ(is_british_isles_nation(nation(FR)), 0);
    EXPECT_EQ(is_melanesian_nation(nation(FR)), 0);
    EXPECT_EQ(is_basque_only_club(&database_tables().clubs.records[0]), 1);
    EXPECT_EQ(is_basque_only_club(&database_tables().clubs.records[1]), 0);
    // The name stays the same and only the nation moves to France, which shows that the name alone
    // does not make a club Basque only.
    database_tables().clubs.records[0].nation = FR;
    EXPECT_EQ(is_basque_only_club(&database_tables().clubs.records[0]), 0);
    EXPECT_EQ(club_nation_is_eu(&database_tables().clubs.records[1]), 1);
}

TEST(LANGUAGE_NAMES, CodesAndUnknowns)
{
    // Codes 1 and 64 are known while 0, 65 and -3 fall outside and give a fixed text, not null.
    // Two codes may share a name, as 1 and 34 do.
    const std::pair<int, const char*> cases[] = {{1, "Albanian"}, {34, "Albanian"}, {8, "English"}, {64, "Zulu"},
                                                 {0, "Unknown"},  {65, "Unknown"},  {-3, "Unknown"}};
    for (auto [code, name] : cases) EXPECT_STREQ(get_language_name(code), name) << code;
}

// Runs without the database fixture, so no tables are filled for it. Comparing all 14 positions
// with the distinct ids 1 to 14 proves both the order and that no region is missing or repeated.
TEST(SORTED_REGIONS, ListHoldsEveryRegionOnceInNameOrder)
{
    const std::int8_t* regions = get_sorted_region_list(-1);
    const std::int8_t expected[14] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    // Names: Africa, Asia, Caribbean, Central America, Central Europe, Eastern Europe, Middle East, North Africa,
    // North America, Oceania, Scandinavia, South America, Southern Europe, UK & Ireland: already in order.
    for (int k = 0; k < 14; ++k) EXPECT_EQ(regions[k], expected[k]);
}

}  // namespace
}  // namespace database_test

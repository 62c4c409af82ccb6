/*
 * Loads the world's source files into WORLD_SOURCES and answers a few questions about nations by
 * name. load_world_sources hands each CSV table to read_table, which parses it, checks its header
 * and lets a small lambda fill one struct per row through ROW_READER. Name lists follow the same
 * steps but sort their rows by kind, and weather.cfg has a line parser of its own. They all append
 * to one shared errors vector, and a load succeeds when that vector has not grown, so a fault in
 * one file does not keep the others from being read.
 */
#include "tools/worldgen/world_sources.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tools/worldgen/world_csv.h"

namespace world {

namespace {

// Reads the named columns of one table; every fault becomes a message with file and line.
class ROW_READER {
public:
    // Only references are kept, so the table and the errors vector must outlive the reader. The
    // order of use is check_header, then select for a row, then the getters.
    ROW_READER(const CSV_TABLE& table, std::vector<std::string>& errors) : table_(table), errors_(errors) {}

    // False (with a message) when a column of the list is missing or the header has one more.
    bool check_header(const std::vector<std::string>& expected) {
        // Both directions are checked to the end, so one run names all the missing and unknown
        // columns. The order of columns in the file does not matter, because fields are looked up
        // by name.
        bool ok = true;
        for (const std::string& name : expected) {
            if (table_.column(name) < 0) {
                errors_.push_back(table_.source + ": no column '" + name + "'");
                ok = false;
            }
        }
        for (const std::string& name : table_.header) {
            bool known = false;
            for (const std::string& e : expected) known = known || e == name;
            if (!known) {
                errors_.push_back(table_.source + ": unknown column '" + name + "'");
                ok = false;
            }
        }
        return ok;
    }

    void select(const CSV_ROW& row) { row_ = &row; }
    int line() const { return row_->line; }

    // column() gives a negative number for a name it does not find, which the cast would turn into
    // a huge index, so only names that check_header has confirmed may be passed.
    std::string text(const char* name) const { return row_->fields[static_cast<std::size_t>(table_.column(name))]; }

    long long integer(const char* name) {
        const std::string value = text(name);
        if (value.empty()) return 0;
        long long result = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), result);
        // from_chars stops at the first character that does not belong to the number, so the end
        // must be compared too: "12x" parses as 12 but leaves end short of the text. A leading
        // blank or plus sign fails as well, and a value too big for long long is caught through
        // ec.
        if (ec != std::errc{} || end != value.data() + value.size()) {
            fault(name, "'" + value + "' is not a whole number");
            return 0;
        }
        return result;
    }

    int small_integer(const char* name) {
        const long long value = integer(name);
        // The lower bound is one above the smallest 32-bit int, so -2147483648 is refused, and
        // 3000000000 is reported instead of being cut down by the cast. A cell already faulted by
        // integer() arrives as 0 and gets no second message.
        if (value < -2147483647LL || value > 2147483647LL) {
            fault(name, "number out of range");
            return 0;
        }
        return static_cast<int>(value);
    }

    double real(const char* name) {
        const std::string value = text(name);
        if (value.empty()) return 0;
        char* end = nullptr;
        const double result = std::strtod(value.c_str(), &end);
        // strtod does not complain about trailing text, it just stops: "1.5x" gives 1.5 with end
        // on the x. Text with no number at all leaves end at the start, so this one comparison
        // catches both.
        if (end != value.c_str() + value.size()) {
            fault(name, "'" + value + "' is not a number");
            return 0;
        }
        return result;
    }

    bool flag(const char* name) {
        const std::string value = text(name);
        // The words are compared exactly, so "Yes" ends as a fault. An empty cell means no, which
        // also overrides a struct default of true, as with the reported field of a named record.
        if (value.empty() || value == "no" || value == "0") return false;
        if (value == "yes" || value == "1") return true;
        fault(name, "'" + value + "' is not yes or no");
        return false;
    }

private:
    // The getters return 0 or false after calling this, so a bad cell costs a message but the rest
    // of its row is still read. The line comes from the selected row.
    void fault(const char* column, const std::string& what) {
        errors_.push_back(table_.source + ":" + std::to_string(row_->line) + ": " + column + ": " + what);
    }

    const CSV_TABLE& table_;
    std::vector<std::string>& errors_;
    // Points into the table's rows and owns nothing. It is null until select is called, so the
    // getters and line() must not run before that.
    const CSV_ROW* row_ = nullptr;
};

// The order is the index order of KIT_COLOURS: read_kit stores column i in kit[i], so
// third_colour_1 lands in kit[4]. with_kit adds the same names to the expected header, so one list
// serves both.
const char* const kit_columns[6] = {"home_colour_1", "home_colour_2", "away_colour_1",
                                    "away_colour_2", "third_colour_1", "third_colour_2"};

// Reads one file into rows of T through fill(reader, T&); returns false when anything failed.
template <typename T, typename FILL>
bool read_table(const std::filesystem::path& path, const std::vector<std::string>& columns, std::vector<T>& out,
                std::vector<std::string>& errors, FILL fill) {
    // The errors vector may already hold messages from other files, so success is judged by growth
    // from this count and not by the vector being empty.
    const std::size_t before = errors.size();
    CSV_TABLE table;
    // A failed read ends the table only when not even a header came back. With a header, the rows
    // that did arrive are still converted.
    if (!read_csv_file(path, table, errors) && table.header.empty()) return false;
    ROW_READER reader(table, errors);
    // Without the full set of columns, fill would index fields that do not exist, so a bad header
    // yields no rows at all.
    if (!reader.check_header(columns)) return false;
    for (const CSV_ROW& row : table.rows) {
        reader.select(row);
        T item;
        item.line = row.line;
        fill(reader, item);
        // A row is added even when some of its cells were faulted, with 0 or false in their place.
        // A caller that gets false can therefore still find rows in out.
        out.push_back(std::move(item));
    }
    return errors.size() == before;
}

// The list is taken by value, extended and returned, so a braced list can be passed straight in
// where a table has kit columns.
std::vector<std::string> with_kit(std::vector<std::string> columns) {
    for (const char* c : kit_columns) columns.emplace_back(c);
    return columns;
}

void read_kit(ROW_READER& r, KIT_COLOURS& kit) {
    for (int i = 0; i < 6; ++i) kit[i] = r.text(kit_columns[i]);
}

// Repeats the steps of read_table because each row goes to one of three vectors instead of a
// single one. The stem is not touched here; the caller sets it.
bool read_name_list(const std::filesystem::path& path, NAME_LIST_SOURCE& list, std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    CSV_TABLE table;
    if (!read_csv_file(path, table, errors) && table.header.empty()) return false;
    ROW_READER reader(table, errors);
    if (!reader.check_header({"kind", "name", "weight"})) return false;
    for (const CSV_ROW& row : table.rows) {
        reader.select(row);
        // The weight is converted before the kind is looked at, so a row with both faults reports
        // the weight first.
        PERSON_NAME_SOURCE name{row.line, reader.text("name"), reader.small_integer("weight")};
        const std::string kind = reader.text("kind");
        if (kind == "first") {
            list.first_names.push_back(name);
        } else if (kind == "second") {
            list.second_names.push_back(name);
        } else if (kind == "common") {
            list.common_names.push_back(name);
        } else {
            // A row of unknown kind is dropped, since there is no vector it belongs to. Its
            // message still makes the result false.
            errors.push_back(table.source + ":" + std::to_string(row.line) + ": kind '" + kind +
                             "' is not first, second or common");
        }
    }
    return errors.size() == before;
}

bool read_named_records(const std::filesystem::path& path, std::vector<NAMED_RECORD_ENTRY>& out,
                        std::vector<std::string>& errors) {
    static const std::pair<const char*, NAMED_FAMILY> families[] = {
        {"colour", NAMED_FAMILY::colour}, {"continent", NAMED_FAMILY::continent},
        {"nation", NAMED_FAMILY::nation}, {"competition", NAMED_FAMILY::competition},
        {"award", NAMED_FAMILY::award},   {"club", NAMED_FAMILY::club}};
    return read_table(path, {"family", "global", "lookup_names", "reported", "fatal_nation", "also_sets"}, out,
                      errors, [&](ROW_READER& r, NAMED_RECORD_ENTRY& e) {
                          const std::string family = r.text("family");
                          bool known = false;
                          for (const auto& [name, value] : families) {
                              if (family == name) {
                                  e.family = value;
                                  known = true;
                              }
                          }
                          // The entry stays in out with its default family, colour. The message
                          // goes into the same vector that read_table counts, and that is what
                          // turns the result false.
                          if (!known) {
                              errors.push_back(path.filename().string() + ":" + std::to_string(r.line()) +
                                               ": unknown family '" + family + "'");
                          }
                          e.global = r.text("global");
                          const std::string names = r.text("lookup_names");
                          std::size_t start = 0;
                          // Splits at each bar. For "A|B" the bar is found at 1, "A" is stored,
                          // the search restarts at 2, finds nothing and stores "B". In that last
                          // round bar - start is a huge count, which substr cuts to the rest of
                          // the text. An empty cell gives one empty name, not an empty list.
                          for (;;) {
                              const std::size_t bar = names.find('|', start);
                              e.lookup_names.push_back(names.substr(start, bar - start));
                              if (bar == std::string::npos) break;
                              start = bar + 1;
                          }
                          e.reported = r.flag("reported");
                          e.fatal_nation = r.text("fatal_nation");
                          e.also_sets = r.text("also_sets");
                      });
}

}  // namespace

// Keeps only the id and name of a region; the numbers of its period lines are checked and then
// dropped. It stops at the first fault, and since regions is appended to and never cleared, the
// regions completed before the fault stay in it.
bool parse_weather_regions(const std::string& text, const std::string& source,
                           std::vector<WEATHER_REGION_SOURCE>& regions, std::vector<std::string>& errors) {
    // The game's reader skips blank lines, leading blanks and lines starting with '#'.
    std::vector<std::pair<int, std::string>> lines;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines are counted too, so the number in a message is the one an editor shows.
        ++number;
        // The file is opened in binary mode, so a CR LF ending leaves its CR here. It must go
        // before the blank test, which knows only spaces and tabs and would take a lone CR for
        // text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        lines.emplace_back(number, line.substr(first));
    }
    // Returns false so that each check can report and leave in one statement.
    auto fail = [&](int at, const std::string& what) {
        errors.push_back(source + ":" + std::to_string(at) + ": " + what);
        return false;
    };
    if (lines.empty()) return fail(0, "no region count");
    int count = 0;
    if (std::sscanf(lines[0].second.c_str(), "%d", &count) != 1 || count < 1) return fail(lines[0].first, "bad region count");
    std::size_t at = 1;
    for (int r = 0; r < count; ++r) {
        // Each region takes five lines, its own and four periods. With a count of 2 and only 10
        // lines kept, the second round starts at 6, and 6 + 5 is more than 10, so the check fails
        // before anything past the end is read.
        if (at + 5 > lines.size()) return fail(lines.back().first, "fewer regions than the count says");
        WEATHER_REGION_SOURCE region;
        char name[64] = {};
        // The width 63 leaves room for the closing zero in the buffer. A name over 25 characters
        // is read past that limit and then refused, not silently shortened. Since %s ends at a
        // blank, a name is a single word.
        if (std::sscanf(lines[at].second.c_str(), "%d %63s", &region.id, name) != 2 || std::strlen(name) > 25) {
            return fail(lines[at].first, "bad region line");
        }
        region.name = name;
        for (int p = 1; p <= 4; ++p) {
            const auto& [period_line, period] = lines[at + static_cast<std::size_t>(p)];
            char period_name[64] = {};
            int v[18] = {};
            // One name and 18 numbers are expected: the start day in v[0], five W values in v[1]
            // to v[5], five P values in v[6] to v[10] and seven H values in v[11] to v[17]. The
            // letters and commas must match as well, because sscanf stops at the first difference
            // and returns the count so far.
            const int got = std::sscanf(period.c_str(),
                                        "%63s %d, W%d, W%d, W%d, W%d, W%d, P%d, P%d, P%d, P%d, P%d, H%d, H%d, H%d, "
                                        "H%d, H%d, H%d, H%d",
                                        period_name, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                                        &v[9], &v[10], &v[11], &v[12], &v[13], &v[14], &v[15], &v[16], &v[17]);
            if (got != 19) return fail(period_line, "bad period line");
            for (int k = 1; k < 18; ++k) {
                // The limits are those of a signed 8-bit number. v[0] is left out of the loop
                // because the start day has its own range, 0 to 365.
                if (v[k] < -128 || v[k] > 127) return fail(period_line, "threshold out of range");
            }
            if (v[0] < 0 || v[0] > 365) return fail(period_line, "start day out of range");
        }
        // Reached only when all four period lines have passed, so a region with a bad period is
        // never stored.
        regions.push_back(region);
        at += 5;
    }
    return true;
}

bool load_world_sources(const std::filesystem::path& data_folder, WORLD_SOURCES& out,
                        std::vector<std::string>& errors) {
    // Nothing of an earlier load survives in out, whereas errors keeps its old messages, which do
    // not count against this load.
    out = WORLD_SOURCES{};
    const std::size_t before = errors.size();
    const std::filesystem::path folder = data_folder / "world";

    // The results of these calls are not used; the verdict comes from the error count at the end.
    // In each call the column list and the names in the lambda must change together: a listed
    // column missing from the file stops the table, but a name used only in the lambda is checked
    // by nobody.
    read_table(folder / "colours.csv", {"name", "red", "green", "blue"}, out.colours, errors,
               [](ROW_READER& r, COLOUR_SOURCE& c) {
                   c.name = r.text("name");
                   c.red = r.small_integer("red");
                   c.green = r.small_integer("green");
                   c.blue = r.small_integer("blue");
               });
    read_table(folder / "continents.csv",
               {"name", "abbreviation", "adjective", "alternative_name", "second_alternative_name", "club_strength"},
               out.continents, errors, [](ROW_READER& r, CONTINENT_SOURCE& c) {
                   c.name = r.text("name");
                   c.abbreviation = r.text("abbreviation");
                   c.adjective = r.text("adjective");
                   c.alternative_name = r.text("alternative_name");
                   c.second_alternative_name = r.text("second_alternative_name");
                   c.club_strength = r.real("club_strength");
               });
    // with_kit here and read_kit in the lambda belong together: the first demands the six colour
    // columns, the second reads them.
    read_table(folder / "nations.csv",
               with_kit({"name", "short_name", "abbreviation", "nationality", "continent", "zone", "region",
                         "name_group", "name_list", "first_language", "second_language", "capital", "economy_class",
                         "eu_status", "national_stadium", "tour_rank", "standing", "tour_weight", "reputation"}),
               out.nations, errors, [](ROW_READER& r, NATION_SOURCE& n) {
                   n.name = r.text("name");
                   n.short_name = r.text("short_name");
                   n.abbreviation = r.text("abbreviation");
                   n.nationality = r.text("nationality");
                   n.continent = r.text("continent");
                   n.zone = r.small_integer("zone");
                   n.region = r.small_integer("region");
                   n.name_group = r.small_integer("name_group");
                   n.name_list = r.text("name_list");
                   n.first_language = r.small_integer("first_language");
                   n.second_language = r.small_integer("second_language");
                   n.capital = r.text("capital");
                   n.economy_class = r.small_integer("economy_class");
                   n.eu_status = r.small_integer("eu_status");
                   n.national_stadium = r.text("national_stadium");
                   n.tour_rank = r.small_integer("tour_rank");
                   n.standing = r.small_integer("standing");
                   n.tour_weight = r.small_integer("tour_weight");
                   n.reputation = r.small_integer("reputation");
                   read_kit(r, n.colours);
               });
    read_table(folder / "cities.csv", {"name", "nation", "latitude", "longitude", "attraction", "weather_region"},
               out.cities, errors, [](ROW_READER& r, CITY_SOURCE& c) {
                   c.name = r.text("name");
                   c.nation = r.text("nation");
                   // The raw texts are tested because real() gives 0 for an empty cell, and 0 is
                   // also a valid coordinate. A city with only one of the two filled in counts as
                   // having no position.
                   c.has_position = !r.text("latitude").empty() && !r.text("longitude").empty();
                   c.latitude = r.real("latitude");
                   c.longitude = r.real("longitude");
                   c.attraction = r.small_integer("attraction");
                   c.weather_region = r.text("weather_region");
               });
    read_table(folder / "stadiums.csv",
               {"name", "city", "nation", "capacity", "seated_capacity", "expansion_capacity", "retractable_roof",
                "undersoil_heating"},
               out.stadiums, errors, [](ROW_READER& r, STADIUM_SOURCE& s) {
                   s.name = r.text("name");
                   s.city = r.text("city");
                   s.nation = r.text("nation");
                   s.capacity = r.small_integer("capacity");
                   s.seated_capacity = r.small_integer("seated_capacity");
                   s.expansion_capacity = r.small_integer("expansion_capacity");
                   s.retractable_roof = r.flag("retractable_roof");
                   s.undersoil_heating = r.flag("undersoil_heating");
               });
    read_table(folder / "competitions.csv",
               {"name", "short_name", "abbreviation", "kind", "continent", "nation", "colour_1", "colour_2",
                "reputation", "level", "teams"},
               out.competitions, errors, [&](ROW_READER& r, COMPETITION_SOURCE& c) {
                   c.name = r.text("name");
                   c.short_name = r.text("short_name");
                   c.abbreviation = r.text("abbreviation");
                   const std::string kind = r.text("kind");
                   // A wrong kind is reported but the row is kept, and for_nations then comes out
                   // false, as for a club competition.
                   if (kind != "club" && kind != "nation") {
                       errors.push_back("competitions.csv:" + std::to_string(r.line()) + ": kind '" + kind +
                                        "' is not club or nation");
                   }
                   c.for_nations = kind == "nation";
                   c.continent = r.text("continent");
                   c.nation = r.text("nation");
                   c.colour_1 = r.text("colour_1");
                   c.colour_2 = r.text("colour_2");
                   c.reputation = r.small_integer("reputation");
                   c.level = r.small_integer("level");
                   c.teams = r.small_integer("teams");
               });
    read_table(folder / "clubs.csv",
               with_kit({"name", "short_name", "nation", "city", "stadium", "division", "group",
                         "professional_status", "reputation", "cash"}),
               out.clubs, errors, [](ROW_READER& r, CLUB_SOURCE& c) {
                   c.name = r.text("name");
                   c.short_name = r.text("short_name");
                   c.nation = r.text("nation");
                   c.city = r.text("city");
                   c.stadium = r.text("stadium");
                   c.division = r.text("division");
                   c.group = r.text("group");
                   c.professional_status = r.small_integer("professional_status");
                   c.reputation = r.small_integer("reputation");
                   // Read at full width, so amounts above 2147483647 are accepted here, unlike in
                   // the small_integer fields.
                   c.cash = r.integer("cash");
                   read_kit(r, c.colours);
               });
    read_table(folder / "awards.csv", {"name", "short_name", "continent", "nation", "colour_1", "colour_2"},
               out.awards, errors, [](ROW_READER& r, AWARD_SOURCE& a) {
                   a.name = r.text("name");
                   a.short_name = r.text("short_name");
                   a.continent = r.text("continent");
                   a.nation = r.text("nation");
                   a.colour_1 = r.text("colour_1");
                   a.colour_2 = r.text("colour_2");
               });
    read_table(folder / "rivals.csv", {"club", "rival"}, out.rivalries, errors, [](ROW_READER& r, RIVALRY_SOURCE& v) {
        v.club = r.text("club");
        v.rival = r.text("rival");
    });
    read_table(folder / "last_season.csv", {"club", "last_division", "last_position"}, out.last_season, errors,
               [](ROW_READER& r, LAST_SEASON_SOURCE& v) {
                   v.club = r.text("club");
                   v.last_division = r.text("last_division");
                   v.last_position = r.small_integer("last_position");
               });
    read_table(folder / "last_season_cups.csv", {"cup", "year", "winner", "runner_up"}, out.last_cups, errors,
               [](ROW_READER& r, LAST_CUP_SOURCE& v) {
                   v.cup = r.text("cup");
                   v.year = r.small_integer("year");
                   v.winner = r.text("winner");
                   v.runner_up = r.text("runner_up");
               });
    read_table(folder / "foreign_shares.csv", {"nation", "low", "high"}, out.foreign_shares, errors,
               [](ROW_READER& r, FOREIGN_SHARE_SOURCE& v) {
                   v.nation = r.text("nation");
                   v.low = r.small_integer("low");
                   v.high = r.small_integer("high");
               });
    read_table(folder / "wages.csv", {"division", "weekly_wage"}, out.wages, errors, [](ROW_READER& r, WAGE_SOURCE& v) {
        v.division = r.text("division");
        v.weekly_wage = r.small_integer("weekly_wage");
    });
    read_table(folder / "coefficients.csv",
               {"nation", "season_1", "season_2", "season_3", "season_4", "season_5", "season_6"}, out.coefficients,
               errors, [](ROW_READER& r, COEFFICIENT_SOURCE& v) {
                   v.nation = r.text("nation");
                   const char* const seasons[6] = {"season_1", "season_2", "season_3", "season_4", "season_5", "season_6"};
                   // Columns count from 1 and the array from 0, so season_1 lands in seasons[0].
                   for (int k = 0; k < 6; ++k) v.seasons[k] = r.real(seasons[k]);
               });
    read_table(folder / "foreign_players.csv", {"nation", "source", "weight"}, out.foreign_players, errors,
               [](ROW_READER& r, FOREIGN_SOURCE& v) {
                   v.nation = r.text("nation");
                   v.source = r.text("source");
                   v.weight = r.small_integer("weight");
               });
    read_named_records(folder / "named_records.csv", out.named_records, errors);

    {
        // Read whole and in binary mode, so the parser sees the line endings as they are in the
        // file.
        std::ifstream file(folder / "weather.cfg", std::ios::binary);
        if (!file) {
            errors.push_back("weather.cfg: cannot be read");
        } else {
            std::ostringstream text;
            text << file.rdbuf();
            parse_weather_regions(text.str(), "weather.cfg", out.weather_regions, errors);
        }
    }

    std::error_code ec;
    // With ec passed, a folder that cannot be opened gives an end iterator instead of an
    // exception. The loop then runs zero times and the message follows below it.
    for (const auto& entry : std::filesystem::directory_iterator(data_folder / "names", ec)) {
        // The comparison is exact, so a file ending in ".CSV" is passed over.
        if (entry.path().extension() != ".csv") continue;
        NAME_LIST_SOURCE list;
        list.stem = entry.path().stem().string();
        read_name_list(entry.path(), list, errors);
        // The list is stored even if some of its rows were faulted. The key is copied from
        // list.stem before the list itself is moved, because a pair builds its first member before
        // its second.
        out.name_lists.emplace(list.stem, std::move(list));
    }
    if (ec) errors.push_back("names: folder cannot be read");

    return errors.size() == before;
}

namespace {

struct SUCCESSOR {
    const char* former;
    const char* present;
};
// A row added here changes is_former_nation, is_nation_of_no_continent and present_nation_of
// together. Several former nations may share one successor, as Russia does. No successor appears
// as a former nation too, so a single lookup is enough.
constexpr SUCCESSOR successors[] = {
    {"Commonwealth of Soviet States", "Russia"}, {"Czechoslovakia", "Czech Republic"}, {"East Germany", "Germany"},
    {"Soviet Union", "Russia"},                  {"West Germany", "Germany"},          {"Zaire", "Democratic Republic of Congo"},
};

}  // namespace

bool is_former_nation(const std::string& name)
{
    for (const SUCCESSOR& s : successors)
        if (name == s.former) return true;
    return false;
}

bool plays_calendar_year_seasons(const std::string& name)
{
    // Compared exactly, including case, so these must be spelled the way callers spell the nation.
    static const char* const nations[] = {"Brazil", "Finland", "Japan", "South Korea", "Norway", "Russia", "Sweden", "United States"};
    for (const char* nation : nations)
        if (name == nation) return true;
    return false;
}

// Pays Basque is named apart because it has no successor: is_former_nation is false for it, and
// present_nation_of returns it unchanged.
bool is_nation_of_no_continent(const std::string& name) { return is_former_nation(name) || name == "Pays Basque"; }

std::string present_nation_of(const std::string& name)
{
    for (const SUCCESSOR& s : successors)
        if (name == s.former) return s.present;
    return name;
}

}  // namespace world

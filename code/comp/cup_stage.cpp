/*
 * Builds the knock-out stages of a staged competition and moves them to and from the bytes of the
 * stage record. A new stage copies what it needs from its parent and maps its fixture tree at
 * once, whereas a loaded one takes two steps: make_for_load sizes the tables, then load_stage
 * fills them. Saving and loading run through the same field list and the same describing function,
 * which keeps the byte order equal in both directions. Both pass through a STAGE_IMAGE, so a
 * record that fails its checks leaves the stage's fields as they were.
 */
#include "code/comp/cup_stage.h"

#include <algorithm>
#include <cstring>

#include "base/report.h"
#include "base/state_stream.h"
#include "code/comp/cup_bytes.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"

CUP_STAGE::CUP_STAGE(const COMP& parent, std::span<const std::int32_t> clubs, const CLUB_COMP* stage_record,
                     std::span<const CUP_ROUND> rounds, std::int16_t season, std::int8_t index, std::uint8_t stage_scope,
                     std::int16_t stage_round_code, std::uint8_t stage_importance, int own_tree, int seed_by_index,
                     std::int32_t stage_prize_fund, const std::int8_t* seeds)
{
    // The parent hands over a const record while the inherited member is not const; the stage
    // shares the record and makes no copy.
    record = const_cast<CLUB_COMP*>(stage_record);
    season_year = season;
    scope = stage_scope;
    stage_index = index;
    importance = stage_importance;
    round_count = static_cast<std::int16_t>(rounds.size());
    round_code = stage_round_code;
    prize_fund = stage_prize_fund;
    // A stage has no stages of its own, and the -1 also makes CUP::update_staff_records return
    // early for it.
    stage_count = -1;
    last_stage = -1;
    kind = comp_kind_cup;
    substitutes = parent.substitutes;
    substitutions = parent.substitutions;
    round_table.assign(rounds.begin(), rounds.end());
    team_count = static_cast<std::int16_t>(clubs.size());
    entrants.resize(clubs.size());
    for (std::size_t j = 0; j < clubs.size(); ++j) {
        entrants[j].team = clubs[j];
        entrants[j].place = 0;
        // A given `seeds` array needs at least as many elements as `clubs`, because the pointer
        // carries no length. Index seeds stop at 127, the most an int8 holds, so entrants 127 and
        // 130 both get 127.
        entrants[j].seed = seeds ? seeds[j] : seed_by_index ? static_cast<std::int8_t>(std::min<std::size_t>(j, 127)) : 0;
    }
    // The qualified names pick the version. A plain call would run the CUP_STAGE override here
    // even with own_tree 0. The mapping comes last, once the round table and entrants are in
    // place, and a failure is reported but still leaves a constructed stage.
    const int result = own_tree ? CUP_STAGE::map_fixture_tree() : CUP::map_fixture_tree();
    if (result < 0) REPORT_ERROR();
}

std::unique_ptr<CUP_STAGE> CUP_STAGE::make_for_load(int teams, int rounds, std::span<const std::int16_t> tie_counts)
{
    // The default constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<CUP_STAGE> stage(new CUP_STAGE());
    stage->stage_count = -1;
    stage->last_stage = -1;
    stage->kind = comp_kind_cup;
    stage->team_count = static_cast<std::int16_t>(std::max(teams, 0));
    stage->round_count = static_cast<std::int16_t>(std::max(rounds, 0));
    stage->entrants.assign(static_cast<std::size_t>(std::max(teams, 0)), CUP_ENTRANT{-1, 0, 0});
    stage->round_table.assign(static_cast<std::size_t>(std::max(rounds, 0)), CUP_ROUND{});
    stage->tie_table.resize(static_cast<std::size_t>(std::max(rounds, 0)));
    // Rows beyond the end of tie_counts keep no ties, surplus counts are ignored, and negative
    // ones become 0.
    for (std::size_t r = 0; r < stage->tie_table.size() && r < tie_counts.size(); ++r)
        stage->tie_table[r].assign(static_cast<std::size_t>(std::max<int>(tie_counts[r], 0)), CUP_TIE{});
    return stage;
}

int CUP_STAGE::map_fixture_tree() { return build_tree(true); }

bool CUP_STAGE::can_save() const
{
    if (round_table.empty() || entrants.empty() || tie_table.size() != round_table.size()) return false;
    // The record's head is written from the two counts and its tables from the vectors, so a
    // disagreement would give a head that does not describe what follows it. A negative count
    // turns into a huge size_t and fails the test as well.
    return static_cast<std::size_t>(round_count) == round_table.size() &&
           static_cast<std::size_t>(team_count) == entrants.size();
}

namespace {

// A stage record: its head, then its tables (none behind a head of 0 rows and 0 entrants).
struct STAGE_IMAGE {
    std::int32_t prize_fund = 0;
    std::uint8_t importance = 0;
    std::uint8_t substitutes = 0;
    std::uint8_t substitutions = 0;
    std::uint8_t all_rounds_played = 0;
    // Takes the stage's round_count, as `teams` takes its team_count.
    std::int16_t rows = 0;
    std::int16_t teams = 0;
    std::int16_t season_year = 0;
    std::int8_t current_round = 0;
    std::int8_t draw_round = 0;
    std::int8_t stage_index = 0;
    std::uint8_t scope = 0;
    std::int16_t round_code = 0;
    std::int32_t parent_id = -1;
    std::int32_t next_id = -1;
    // Kept out of stage_fields, because the stage holds a record pointer and not an id.
    std::int32_t comp_id = -1;
    std::vector<CUP_ROUND> round_table;
    std::vector<CUP_ENTRANT> entrants;
    std::vector<std::vector<CUP_TIE>> tie_table;
};

// The stage's fields from its prize fund to its next competition, in the order of their bytes, each beside the
// image's: `each(stage's field, image's field)`. Saving copies the stage's into the image (the counts are then
// 0 for a stage without its tables), loading the other way; the stream reads and writes the image's.
template <class EACH>
void stage_fields(CUP_STAGE& stage, STAGE_IMAGE& g, EACH each)
{
    // The order of these lines is the file format: moving one changes the layout of every record.
    // The fields add up to 28 bytes, which with the 4 of the competition id is the fixed part of
    // cup_stage_record_size.
    each(stage.prize_fund, g.prize_fund);
    each(stage.importance, g.importance);
    each(stage.substitutes, g.substitutes);
    each(stage.substitutions, g.substitutions);
    each(stage.all_rounds_played, g.all_rounds_played);
    each(stage.round_count, g.rows);
    each(stage.team_count, g.teams);
    each(stage.season_year, g.season_year);
    each(stage.current_round, g.current_round);
    each(stage.draw_round, g.draw_round);
    each(stage.stage_index, g.stage_index);
    each(stage.scope, g.scope);
    each(stage.round_code, g.round_code);
    each(stage.parent_id, g.parent_id);
    each(stage.next_id, g.next_id);
}

// Reading, the ties of each row must number `tie_counts`.
void cup_stage_describe(STATE_STREAM& s, CUP_STAGE& stage, STAGE_IMAGE& g, const std::vector<std::int16_t>& tie_counts)
{
    // Only the image's fields reach the stream, so reading changes nothing in the stage itself.
    stage_fields(stage, g, [&s](auto&, auto& field) { s.value(field); });
    s.value(g.comp_id);
    cup_tables(s, g.round_table, g.entrants, g.tie_table, g.rows, g.teams, tie_counts);
}

}  // namespace

void CUP_STAGE::save_stage(std::vector<std::uint8_t>& out)
{
    const bool whole = can_save();
    if (!whole) {
        debug_text("CUP_STAGE::save_stage: stage %d of competition %d has no tables", static_cast<int>(stage_index),
                   static_cast<int>(id()));
        REPORT_ERROR();
    }
    if (!record) {
        debug_text("CUP_STAGE::save_stage: a stage without a competition record");
        REPORT_ERROR();
    }
    STAGE_IMAGE g;
    // Must come before the counts are cleared, since it copies round_count and team_count into the
    // image.
    stage_fields(*this, g, [](auto& field, auto& image) { image = field; });
    g.comp_id = record ? record->id : static_cast<std::int32_t>(-1);
    // The zero counts tell a reader that no tables follow the head.
    if (!whole) g.rows = g.teams = 0;
    if (whole) {
        g.round_table = round_table;
        g.entrants = entrants;
        g.tie_table = tie_table;
    }
    STATE_STREAM stream;
    // The tie counts matter only when reading, so an empty list is enough here.
    cup_stage_describe(stream, *this, g, {});
    out.insert(out.end(), stream.bytes().begin(), stream.bytes().end());
}

// `rest` moves on only when the record has been accepted; after a failure it still points at the
// start of this record.
int CUP_STAGE::load_stage(std::span<const std::uint8_t>& rest)
{
    STATE_STREAM in(rest, "cup stage record");
    STAGE_IMAGE g;
    std::vector<std::int16_t> tie_counts;
    // The expected number of ties in each row comes from the tables make_for_load laid out, so the
    // two calls must be made with matching sizes.
    for (const auto& row : tie_table) tie_counts.push_back(static_cast<std::int16_t>(row.size()));
    cup_stage_describe(in, *this, g, tie_counts);
    // An empty record from save_stage therefore loads only into a stage made with 0 rows and 0
    // entrants.
    if (in.ok() &&
        (g.rows != static_cast<std::int16_t>(round_table.size()) || g.teams != static_cast<std::int16_t>(entrants.size())))
        in.fail("stage sizes that differ from the parent's", g.rows);
    // Both rounds may equal the number of rows: with 3 rows, 0 to 3 are accepted and 4 is refused.
    if (in.ok() && (g.current_round < 0 || g.current_round > g.rows || g.draw_round < 0 || g.draw_round > g.rows))
        in.fail("a current or drawn round outside the rows", g.current_round);
    // A negative index marks a whole competition elsewhere, for instance in CUP::is_completed, so
    // a stage may not carry one.
    if (in.ok() && g.stage_index < 0) in.fail("a stage index", g.stage_index);
    if (in.ok() && g.comp_id != -1 && !database_tables().comps.get(g.comp_id)) in.fail("a competition id", g.comp_id);
    if (!in.ok()) {
        debug_text("CUP_STAGE::load_stage: %s", in.error().c_str());
        REPORT_ERROR();
        return 0;
    }
    // Steps past exactly the bytes read, so the caller can go on with whatever follows this
    // record.
    rest = rest.subspan(in.position());
    // The counts were checked against the tables the stage was made with.
    stage_fields(*this, g, [](auto& field, auto& image) { field = image; });
    record = database_tables().comps.get(g.comp_id);
    round_table = std::move(g.round_table);
    entrants = std::move(g.entrants);
    tie_table = std::move(g.tie_table);
    return 1;
}

// The transfer news headlines: one hundred stored items of the bid, refusal, acceptance, decision, agreed and
// completed types over the default world's players and clubs, each headline rebuilt from its fields as the
// news screen's list does on every drawing.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/comp_text.h"
#include "bench/bench_world.h"
#include "code/news/news_item.h"
#include "code/transfer/transfer_manager.h"

namespace {

using RENDER = int (*)(const NEWS_ITEM&, int, COMP_TEXT&);

// Pairs a news type with the function that writes its headline, so the timed loop can call it
// without looking up the type.
struct KIND {
    std::int32_t type;
    RENDER render;
};

// Items take these rows in turn: with eight rows and 100 items, the first four rows get 13 items
// each and the last four 12.
const KIND kinds[] = {{4000, &TRANSFER_MANAGER::get_bid_news_text},         {4001, &TRANSFER_MANAGER::get_offer_refused_news_text},
                      {4003, &TRANSFER_MANAGER::get_offer_accepted_news_text}, {4004, &TRANSFER_MANAGER::get_terms_decision_news_text},
                      {4005, &TRANSFER_MANAGER::get_deal_agreed_news_text},    {4008, &TRANSFER_MANAGER::get_transfer_completed_news_text},
                      {4014, &TRANSFER_MANAGER::get_move_refused_news_text},   {4012, &TRANSFER_MANAGER::get_contract_talks_news_text}};

std::vector<std::pair<NEWS_ITEM, RENDER>> make_items()
{
    bench::build_default_world(false);
    const DATABASE_TABLES& t = database_tables();
    std::vector<std::pair<NEWS_ITEM, RENDER>> items;
    std::int32_t person = 0;
    for (int i = 0; i < 100; ++i) {
        const KIND& kind = kinds[i % std::size(kinds)];
        NEWS_ITEM item(kind.type);
        while (person < t.staff.size() && t.staff[person].player < 0) ++person;
        // The index moves on after each pick, so successive items name different people until the
        // table runs out; the modulo then wraps it to the first rows.
        const STAFF& who = t.staff[person++ % t.staff.size()];
        item.set_field(0, who.id);
        item.set_field(1, who.first_name);
        item.set_field(2, who.second_name);
        item.set_field(3, who.common_name);
        item.set_field(4, i % 200);
        // Multiplying by 7 keeps this field apart from field 4 in every item but the first, where
        // both are 0: item 30 gets 30 and 10.
        item.set_field(5, (i * 7) % 200);
        item.set_field(6, -1);
        item.set_field(7, 2);
        item.set_field(9, 2);
        item.set_field(16, -1);
        items.emplace_back(item, kind.render);
    }
    return items;
}

void transfer_news_headlines(benchmark::State& state)
{
    // Built on the first call and kept, so the repeated calls that settle the iteration count do
    // not build the world again.
    static const std::vector<std::pair<NEWS_ITEM, RENDER>> items = make_items();
    for (auto _ : state) {
        for (const auto& [item, render] : items) {
            // A fresh buffer for each headline, so its construction is part of the measured time.
            COMP_TEXT text;
            render(item, 0, text);
            benchmark::DoNotOptimize(text.text());
        }
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(transfer_news_headlines)->Unit(benchmark::kMicrosecond);

}  // namespace

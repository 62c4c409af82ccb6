// The index globals and their lookup lists, from the one list in index_global_list.def.
#include "code/database/names/index_global_names.h"

#include <array>
#include <iterator>
#include <utility>

#include "code/database/names/index_globals.h"

// Every global starts as "not found". A name listed twice is defined twice here, which the compiler refuses.
#define INDEX_GLOBAL(family, global, ...) std::int32_t global = -1;
#include "code/database/names/index_global_list.def"
#undef INDEX_GLOBAL

namespace {

#define INDEX_REPORT_as_is(global) #global
#define INDEX_REPORT_with_the(global) "the " #global
#define INDEX_REPORT_with_space(global) #global " "

const INDEX_ENTRY all_entries[] = {
#define INDEX_GLOBAL(family, global, check, report, second, ...) \
    {&global, second, INDEX_REPORT_##report(global), INDEX_CHECK::check, {__VA_ARGS__}},
#include "code/database/names/index_global_list.def"
#undef INDEX_GLOBAL
};

constexpr INDEX_FAMILY entry_families[] = {
#define INDEX_GLOBAL(family, ...) INDEX_FAMILY::family,
#include "code/database/names/index_global_list.def"
#undef INDEX_GLOBAL
};
static_assert(std::size(entry_families) == std::size(all_entries));

constexpr std::size_t family_count = 6;

// Where each family's entries begin and end in the list; every family stands in one run.
constexpr auto family_ranges = [] {
    std::array<std::pair<std::size_t, std::size_t>, family_count> ranges{};
    std::array<bool, family_count> seen{};
    for (std::size_t i = 0; i < std::size(entry_families); ++i) {
        const auto f = static_cast<std::size_t>(entry_families[i]);
        if (!seen[f]) ranges[f].first = i;
        seen[f] = true;
        ranges[f].second = i + 1;
    }
    return ranges;
}();

constexpr bool families_stand_together()
{
    std::size_t entries = 0;
    for (const auto& [first, last] : family_ranges) {
        for (std::size_t i = first; i < last; ++i)
            if (entry_families[i] != entry_families[first]) return false;
        entries += last - first;
    }
    return entries == std::size(entry_families);
}
static_assert(families_stand_together(), "the index globals of a family are listed together");

}  // namespace

std::span<const INDEX_ENTRY> index_entries(INDEX_FAMILY family)
{
    const auto f = static_cast<std::size_t>(family);
    if (f >= family_count) return {};
    const auto [first, last] = family_ranges[f];
    return {all_entries + first, last - first};
}

#undef INDEX_REPORT_as_is
#undef INDEX_REPORT_with_the
#undef INDEX_REPORT_with_space

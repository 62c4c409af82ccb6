// Feeds damaged members to a description that uses every helper of the state stream: a member is either
// refused with a clear error naming it (and the object it was to replace left as it was), or read whole, in
// which case writing it again and reading that back gives the same object. The seeds are a valid member cut
// at every 97th byte and 1,000 members with one byte flipped each.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "base/state_stream.h"

namespace {

enum class KIND : std::uint8_t { none, cup, league, friendly };

#pragma pack(push, 1)
struct RESULT {
    std::int32_t club;
    std::int8_t goals[2];
    std::uint16_t day;
};
#pragma pack(pop)
static_assert(sizeof(RESULT) == 8);

struct STATE {
    std::int32_t version = 0;
    KIND kind = KIND::none;
    std::vector<RESULT> results;
    std::vector<std::int32_t> clubs;
    std::vector<std::int16_t> fixed;
    std::string name;
    char short_name[9] = {};
    std::vector<std::string> notes;

    bool operator==(const STATE& o) const
    {
        auto same = [](const auto& a, const auto& b) {
            return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
        };
        return version == o.version && kind == o.kind && same(results, o.results) && clubs == o.clubs && fixed == o.fixed &&
               name == o.name && std::memcmp(short_name, o.short_name, sizeof short_name) == 0 && notes == o.notes;
    }
};

template <class SELF>
void describe(STATE_STREAM& s, SELF& self)
{
    s.value(self.version);
    s.value(std::int32_t{0});
    s.ranged(self.kind, KIND::none, KIND::friendly, "kind");
    s.template counted<std::int32_t>(self.results, 5000, "results");
    s.template ids<std::int16_t>(self.clubs, 400, -1, 300, "clubs");
    s.records(self.fixed, 3, "fixed");
    s.template text<std::uint8_t>(self.name, 40, "name");
    s.fixed_text(self.short_name);
    std::size_t notes = self.notes.size();
    if (s.template count<std::int16_t>(notes, 50, "notes", 1)) {
        if constexpr (!std::is_const_v<SELF>) self.notes.resize(notes);
        for (std::size_t i = 0; i < notes && s.ok(); ++i)
            s.template text<std::int32_t>(self.notes[i], 200, "note");
    }
    s.expect_end();
}

std::vector<std::uint8_t> written(const STATE& state)
{
    STATE_STREAM out;
    describe(out, state);
    if (!out.ok()) std::abort();
    return out.take();
}

STATE sample()
{
    STATE s;
    s.version = 254023;
    s.kind = KIND::league;
    for (int i = 0; i < 40; ++i) s.results.push_back({i * 7, {static_cast<std::int8_t>(i % 5), 1}, static_cast<std::uint16_t>(i * 3)});
    s.clubs = {-1, 0, 5, 299, 120};
    s.fixed = {1, -2, 3};
    s.name = "Premier Division";
    std::memcpy(s.short_name, "Premier", 8);
    s.notes = {"first", "", std::string(150, 'x')};
    return s;
}

}  // namespace

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    const std::vector<std::uint8_t> whole = written(sample());
    std::vector<std::vector<std::uint8_t>> seeds = {whole};
    for (std::size_t size = 0; size < whole.size(); size += 97) seeds.emplace_back(whole.begin(), whole.begin() + static_cast<long>(size));
    std::mt19937 generator(97);
    for (int i = 0; i < 1000; ++i) {
        std::vector<std::uint8_t> flipped = whole;
        flipped[generator() % flipped.size()] ^= static_cast<std::uint8_t>(1 + generator() % 255);
        seeds.push_back(std::move(flipped));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const STATE kept = sample();
    STATE live = kept;
    STATE fresh;
    STATE_STREAM in({data, size}, "state.dat");
    describe(in, fresh);
    if (!in.ok()) {
        // Refused: a clear error of the member, and the live object never touched.
        if (in.error().rfind("state.dat: ", 0) != 0 || in.position() > size) std::abort();
        if (!(live == kept)) std::abort();
        return 0;
    }
    live = std::move(fresh);
    const std::vector<std::uint8_t> again = written(live);
    STATE back;
    STATE_STREAM reread(again, "state.dat");
    describe(reread, back);
    if (!reread.ok() || !(back == live)) std::abort();
    return 0;
}

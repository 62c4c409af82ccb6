// The weather's running state as saved with the game ("weather.dat"), so that a loaded game has the same
// weather as the game that was saved: int32 city count, then 4 bytes per city (three drifting values and the
// kind); int32 count of kept abandonment checks, then 20 bytes each (home id, away id, day, year, result).
#include <cstring>

#include "base/report.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/matchday/weather.h"

namespace {

constexpr std::size_t check_size = 20;
constexpr std::int32_t largest_check_count = 8192;

void put(std::vector<std::uint8_t>& out, std::int32_t value)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

std::int32_t get(const std::uint8_t* at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::vector<std::uint8_t> WEATHER::state_bytes() const
{
    std::vector<std::uint8_t> out;
    put(out, static_cast<std::int32_t>(cities_.size()));
    for (const CITY_WEATHER& city : cities_) {
        out.insert(out.end(), city.values, city.values + 3);
        out.push_back(city.kind);
    }
    put(out, static_cast<std::int32_t>(abandon_checks_.size()));
    for (const auto& [key, result] : abandon_checks_) {
        put(out, std::get<0>(key));
        put(out, std::get<1>(key));
        put(out, std::get<2>(key));
        put(out, std::get<3>(key));
        put(out, result);
    }
    return out;
}

bool WEATHER::read_state(const std::vector<std::uint8_t>& bytes)
{
    const std::size_t size = bytes.size();
    if (size < 4) return false;
    const std::int32_t cities = get(bytes.data());
    if (cities != static_cast<std::int32_t>(cities_.size())) return false;
    const std::size_t checks_at = 4 + static_cast<std::size_t>(cities) * 4;
    if (size < checks_at + 4) return false;
    const std::int32_t checks = get(bytes.data() + checks_at);
    if (checks < 0 || checks > largest_check_count || size != checks_at + 4 + static_cast<std::size_t>(checks) * check_size)
        return false;
    std::vector<CITY_WEATHER> read(static_cast<std::size_t>(cities));
    for (std::size_t i = 0; i < read.size(); ++i) {
        const std::uint8_t* at = bytes.data() + 4 + i * 4;
        for (int v = 0; v < 3; ++v)
            if (at[v] > 100) return false;
        if (at[3] > 2) return false;
        std::memcpy(read[i].values, at, 3);
        read[i].kind = at[3];
    }
    std::map<std::tuple<std::int32_t, std::int32_t, int, int>, int> kept;
    for (std::int32_t i = 0; i < checks; ++i) {
        const std::uint8_t* at = bytes.data() + checks_at + 4 + static_cast<std::size_t>(i) * check_size;
        kept[{get(at), get(at + 4), get(at + 8), get(at + 12)}] = get(at + 16);
    }
    cities_ = std::move(read);
    abandon_checks_ = std::move(kept);
    return true;
}

int WEATHER::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = state_bytes();
    return write_saved_game_member(archive, weather_member, bytes.data(), bytes.size(), "WEATHER::save_to_disk");
}

int WEATHER::load_state(ZIP_ARCHIVE& archive)
{
    // A save of a game before this member was kept has none: the cities then keep their fresh values.
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive, weather_member, std::size_t(1) << 24, bytes, nullptr)) return 0;
    if (read_state(bytes)) return 1;
    debug_text("WEATHER::load_state: %s in %s is damaged", weather_member, archive.path().c_str());
    REPORT_ERROR();
    return -1;
}

// The display protocol on a 600-object page: writing the objects message (whole, and unchanged against the
// last page sent) and applying it on the showing PC.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "base/net/display_protocol.h"
#include "base/net/net_buffer.h"

namespace {

struct KEEP_LAST : MESSAGE_PORT {
    bool send(std::int16_t, const std::uint8_t* data, std::size_t length) override
    {
        last.assign(data, data + length);
        return true;
    }
    std::vector<std::uint8_t> last;
};

// A table of 4 columns and 150 rows: 600 objects.
void build_page(DISPLAY& display)
{
    display.clear(1);
    const std::int16_t table = display.add_area(0, 40, 779, 559, 4, nullptr, 25, nullptr, 0x10, 3, -1);
    for (int i = 0; i < 600; ++i)
        display.add_object(1, 0, 0, 0, 0, i % 4, i / 4, 0x10, 5, 0, 1, 1, 7, "Player name", 0, 0, i, table);
}

// The host's mirror holding the page, with its copies of sent pages.
struct HOST_SIDE {
    HOST_SIDE()
    {
        protocol.allocate_sent_copies(player_slot_count);
        build_page(display);
    }
    DISPLAY display{1};
    KEEP_LAST port;
    DISPLAY_PROTOCOL protocol{display, port, 1};
};

void write_unchanged_page(benchmark::State& state)
{
    HOST_SIDE host;
    DISPLAY_PROTOCOL& protocol = host.protocol;
    KEEP_LAST& port = host.port;
    protocol.write_message(1, 1, 1);
    for (auto _ : state) benchmark::DoNotOptimize(protocol.write_message(1, 1, 1));
    state.counters["bytes"] = static_cast<double>(port.last.size());
}
BENCHMARK(write_unchanged_page)->Unit(benchmark::kMicrosecond);

void write_whole_page(benchmark::State& state)
{
    HOST_SIDE host;
    DISPLAY_PROTOCOL& protocol = host.protocol;
    KEEP_LAST& port = host.port;
    for (auto _ : state) {
        protocol.forget_sent_copy(1);
        benchmark::DoNotOptimize(protocol.write_message(1, 1, 1));
    }
    state.counters["bytes"] = static_cast<double>(port.last.size());
}
BENCHMARK(write_whole_page)->Unit(benchmark::kMicrosecond);

// The showing PC applies the header, the areas and a whole objects message.
void apply_page(benchmark::State& state)
{
    HOST_SIDE host;
    DISPLAY shown(1);
    KEEP_LAST client_port;
    DISPLAY_PROTOCOL client(shown, client_port, 0);
    client.allocate_sent_copies(1);
    std::vector<std::vector<std::uint8_t>> parts;
    for (int part : {0, 2, 1}) {
        host.protocol.write_message(1, 1, part);
        parts.push_back(host.port.last);
    }
    NET_BUFFER in(net_message_limit);
    for (auto _ : state) {
        for (const auto& m : parts) {
            in.assign(m.data(), m.size());
            client.apply_message(1, 0, in);
        }
    }
}
BENCHMARK(apply_page)->Unit(benchmark::kMicrosecond);

}  // namespace

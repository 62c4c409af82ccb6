// Network tests run confined to the loopback address on a free port of their own, so that nothing leaves
// the machine and tests running side by side never meet. Reports are recorded, the screen manager reset.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "base/display/screen_manager.h"
#include "base/net/net_buffer.h"
#include "base/net/network.h"
#include "platform/sockets.h"
#include "tests/support/recording_reports.h"

class LOOPBACK : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen_manager().reset();
        const int probe = platform::tcp_listen({platform::loopback_host, 0}, 1);
        ASSERT_GE(probe, 0);
        port = platform::socket_address(probe).port;
        platform::close_socket(probe);
        ::setenv("TACTIVO_NET_LOOPBACK", std::to_string(port).c_str(), 1);
    }
    void TearDown() override
    {
        screen_manager().reset();
        ::unsetenv("TACTIVO_NET_LOOPBACK");
    }

    // Polls until a message arrives (at most about two seconds); the sender, when given, is polled too so
    // that what waits in its send queue goes out.
    static bool poll_message(NETWORK& network, NET_BUFFER& out, std::int16_t& from, NETWORK* sender = nullptr,
                             int polls = 2000)
    {
        NET_BUFFER ignored(net_message_limit);
        std::int16_t other = 0;
        for (int i = 0; i < polls; ++i) {
            if (network.receive(out, from)) return true;
            if (sender != nullptr) sender->receive(ignored, other);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Polls a number of times, counting the messages that arrive.
    static int drain(NETWORK& network, NET_BUFFER& out, int polls = 50)
    {
        int messages = 0;
        std::int16_t from = 0;
        for (int i = 0; i < polls; ++i) {
            if (network.receive(out, from))
                ++messages;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return messages;
    }

    std::uint16_t port = 0;
    test_support::RECORDING_REPORTS reports;
};

// A hosting PC with its join and lost callbacks recorded.
struct HOST {
    HOST()
        : network(ok, [this](std::int16_t c) { joined.push_back(c); }, [this](std::int16_t c) { lost.push_back(c); })
    {
    }
    bool open(const char* name = "Alpha") { return ok && network.open_session(0, name) == 1; }
    // Polls until a PC has joined.
    bool accept(std::size_t count = 1)
    {
        NET_BUFFER ignored(net_message_limit);
        std::int16_t from = 0;
        for (int i = 0; i < 2000 && joined.size() < count; ++i) {
            network.receive(ignored, from);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return joined.size() >= count;
    }
    int ok = 0;
    std::vector<std::int16_t> joined, lost;
    NETWORK network;
};

struct CLIENT {
    CLIENT() : network(ok, nullptr, nullptr) {}
    int ok = 0;
    NETWORK network;
};

// A bare TCP connection to the host's game port that writes whatever a test gives it.
struct RAW_PEER {
    explicit RAW_PEER(std::uint16_t port) : socket(platform::tcp_connect({platform::loopback_host, port}, 2000)) {}
    ~RAW_PEER() { platform::close_socket(socket); }
    bool write(const std::vector<std::uint8_t>& bytes) const
    {
        return platform::tcp_send(socket, bytes.data(), bytes.size()) == static_cast<long>(bytes.size());
    }
    int socket;
};

// A frame: the little-endian length and the bytes.
inline std::vector<std::uint8_t> frame(std::int32_t length, const std::vector<std::uint8_t>& body = {})
{
    std::vector<std::uint8_t> bytes(4);
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(length) >> (8 * i));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// A host that hosts and a PC that has joined it as connection 1.
inline bool join_game(HOST& host, CLIENT& client)
{
    return host.open() && client.network.open_session(1, "127.0.0.1") == 1 && host.accept();
}

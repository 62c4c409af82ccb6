// The transport over loopback: framing limits, frames split over many polls, empty frames, refused lengths,
// one accept per poll, the bounded send queue, and the loopback confinement.
#include <gtest/gtest.h>

#include <numeric>

#include "base/net/frame_reader.h"
#include "tests/net/loopback_fixture.h"
#include "tests/support/network_notices.h"

// Pins both edges of the allowed length. 49,999 bytes go through; 50,000 are refused with 0 and no
// report; a length of 0 is refused with a report.
TEST_F(LOOPBACK, MessagesBelowTheLimitArriveWholeAndTheLimitIsRefused)
{
    HOST host;
    CLIENT client;
    ASSERT_TRUE(join_game(host, client));
    EXPECT_EQ(host.joined, std::vector<std::int16_t>{1});

    std::vector<std::uint8_t> largest(49999);
    // The values run 0 to 255 and start over, as each is cut to a byte, so lost or shifted bytes
    // would show in the comparison.
    std::iota(largest.begin(), largest.end(), 0);
    EXPECT_EQ(client.network.send(largest.data(), 49999, 1), 1);
    std::vector<std::uint8_t> refused(50000, 7);
    EXPECT_EQ(client.network.send(refused.data(), 50000, 1), 0);
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(client.network.send(refused.data(), 0, 1), 0);
    EXPECT_EQ(reports.error_count(), 1u);  // a length of 0 or less is a fault of the caller

    NET_BUFFER out(net_message_limit);
    std::int16_t from = 0;
    ASSERT_TRUE(poll_message(host.network, out, from, &client.network));
    EXPECT_EQ(from, 1);
    ASSERT_EQ(out.length(), 49999u);
    EXPECT_TRUE(std::equal(largest.begin(), largest.end(), out.data()));
    EXPECT_EQ(drain(host.network, out), 0);  // the refused message never went

    // And the other way, host to client.
    const std::uint8_t hello[] = {9, 8, 7};
    // The last argument names the receiver, here the number 1 that the host gave the client on
    // joining.
    EXPECT_EQ(host.network.send(hello, 3, 1), 1);
    ASSERT_TRUE(poll_message(client.network, out, from));
    EXPECT_EQ(out.length(), 3u);
}

// Writes raw bytes from a plain socket so that the test decides where the stream is cut. The
// reader must keep a half-read frame from one poll to the next.
TEST_F(LOOPBACK, AFrameSplitOverManyPollsGivesOneMessageAndAnEmptyFrameIsSkipped)
{
    HOST host;
    ASSERT_TRUE(host.open());
    RAW_PEER peer(port);
    ASSERT_GE(peer.socket, 0);
    ASSERT_TRUE(host.accept());

    std::vector<std::uint8_t> body(300);
    std::iota(body.begin(), body.end(), 1);
    std::vector<std::uint8_t> bytes = frame(0);  // skipped
    const std::vector<std::uint8_t> message = frame(300, body);
    bytes.insert(bytes.end(), message.begin(), message.end());
    NET_BUFFER out(net_message_limit);
    int messages = 0;
    // Seven bytes at a time spreads the 300-byte body over more than 40 writes. The host polls
    // after each one, so it keeps meeting an unfinished frame.
    for (std::size_t at = 0; at < bytes.size(); at += 7) {
        // The last piece is cut to what is left.
        const std::size_t end = std::min(bytes.size(), at + 7);
        ASSERT_TRUE(peer.write({bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(end)}));
        messages += drain(host.network, out, 3);
    }
    messages += drain(host.network, out);
    EXPECT_EQ(messages, 1);
    ASSERT_EQ(out.length(), 300u);
    EXPECT_TRUE(std::equal(body.begin(), body.end(), out.data()));

    // The next frame is read normally.
    ASSERT_TRUE(peer.write(frame(2, {5, 6})));
    std::int16_t from = 0;
    ASSERT_TRUE(poll_message(host.network, out, from));
    EXPECT_EQ(out.length(), 2u);
    EXPECT_TRUE(host.lost.empty());
    EXPECT_EQ(reports.error_count(), 0u);
}

// Tries the first length past the limit, a negative one and the largest 32-bit value. The peer
// must be dropped on the stated length, as only four bytes of body follow it.
TEST_F(LOOPBACK, ALengthOutOfRangeDropsThePeerWithOneReport)
{
    for (const std::int32_t length : {50000, -1, 2147483647}) {
        SCOPED_TRACE(length);
        // The counts below are for one length, so what the round before left behind is cleared.
        reports.clear();
        HOST host;
        ASSERT_TRUE(host.open());
        RAW_PEER peer(port);
        ASSERT_TRUE(host.accept());
        ASSERT_TRUE(peer.write(frame(length, {1, 2, 3, 4})));
        NET_BUFFER out(net_message_limit);
        EXPECT_EQ(drain(host.network, out, 200), 0);
        EXPECT_EQ(host.lost, std::vector<std::int16_t>{1});
        EXPECT_FALSE(host.network.connection_open(1));
        // Bad data from a peer is counted as a network fault and kept apart from the errors, which
        // stay at 0.
        EXPECT_EQ(test_support::recorded_network_faults(), 1u);
        EXPECT_EQ(reports.error_count(), 0u);
    }
}

// Both peers are connected before the host polls for the first time, so two are waiting and the
// number taken per poll can be seen.
TEST_F(LOOPBACK, OneJoiningPcIsAcceptedEachPoll)
{
    HOST host;
    ASSERT_TRUE(host.open());
    RAW_PEER first(port), second(port);
    ASSERT_GE(first.socket, 0);
    ASSERT_GE(second.socket, 0);
    // Gives both connections time to reach the listening socket. Without it the first poll might
    // find nobody waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    NET_BUFFER out(net_message_limit);
    std::int16_t from = 0;
    host.network.receive(out, from);
    EXPECT_EQ(host.joined.size(), 1u);
    host.network.receive(out, from);
    EXPECT_EQ(host.joined, (std::vector<std::int16_t>{1, 2}));
}

// Sends without ever reading at the other end. The drop is made inside send itself: the host is
// not polled after the loop, yet the peer is already listed as lost.
TEST_F(LOOPBACK, APeerThatNeverReadsIsDroppedWhenItsQueueOverflows)
{
    HOST host;
    ASSERT_TRUE(host.open());
    RAW_PEER peer(port);
    ASSERT_TRUE(host.accept());
    std::vector<std::uint8_t> page(40000, 3);
    int sent = 0;
    // Up to 400 * 40,000 = 16,000,000 bytes are offered. How many sends succeed depends also on
    // the system's socket buffers, so the checks ask only for more than none and fewer than all.
    for (int i = 0; i < 400 && host.network.send(page.data(), 40000, 1) == 1; ++i) ++sent;
    EXPECT_GT(sent, 0);
    EXPECT_LT(sent, 400);
    EXPECT_EQ(host.lost, std::vector<std::int16_t>{1});
    EXPECT_FALSE(host.network.connection_open(1));
}

// A well-formed address with no listener and a text that is no address both give 0. The contacting
// flag is still 1 after the failed attempt.
TEST_F(LOOPBACK, JoiningAnAddressWhereNoGameIsFailsAtOnceAndTheContactingFlagStays)
{
    CLIENT client;
    ASSERT_EQ(client.ok, 1);
    EXPECT_EQ(client.network.open_session(1, "127.0.0.1"), 0);
    EXPECT_EQ(screen_manager().contacting, 1);
    EXPECT_EQ(client.network.open_session(1, "not an address"), 0);
}

TEST_F(LOOPBACK, TheConfinementRefusesEveryOtherAddress)
{
    EXPECT_EQ(platform::loopback_confinement_port(), port);
    EXPECT_EQ(game_port(), port);
    const auto interfaces = platform::net_interfaces();
    ASSERT_EQ(interfaces.size(), 1u);
    EXPECT_EQ(interfaces[0].address, platform::loopback_host);
    EXPECT_EQ(platform::tcp_connect({0x0A000001, port}, 100), -1);
    // Address 0 would listen on every interface, not just loopback, so it is refused here and for
    // the datagram socket below.
    EXPECT_EQ(platform::tcp_listen({0, 0}, 1), -1);
    EXPECT_EQ(platform::udp_open({0, 0}), -1);
    // Port 0 lets the system pick a free one. The socket must be valid, or the sends below would
    // fail for the wrong reason.
    const int udp = platform::udp_open({platform::loopback_host, 0});
    ASSERT_GE(udp, 0);
    EXPECT_EQ(platform::udp_send(udp, "x", 1, {0xFFFFFFFF, port}), -1);
    EXPECT_EQ(platform::udp_send(udp, "x", 1, {0xC0A80001, port}), -1);
    // A plain descriptor that no object owns, so it is closed by hand.
    platform::close_socket(udp);
    CLIENT client;
    EXPECT_EQ(client.network.get_local_addresses(), std::vector<std::string>{"127.0.0.1"});
}

// Feeds one stream cut into pieces of 1 byte, 5 bytes and its whole length. The results must not
// depend on the cutting, and the empty frame gives no message, so four frames yield three lengths.
TEST(FRAME_READER_TEST, FramesFedByteByByteOrAllAtOnceGiveTheSameMessages)
{
    std::vector<std::uint8_t> stream = frame(3, {1, 2, 3});
    for (const auto& part : {frame(0), frame(1, {9}), frame(49999, std::vector<std::uint8_t>(49999, 4))})
        stream.insert(stream.end(), part.begin(), part.end());
    for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, stream.size()}) {
        SCOPED_TRACE(piece);
        FRAME_READER reader;
        std::vector<std::size_t> lengths;
        // The position moves by what the reader consumed and not by the size of the piece. A call
        // may stop at the end of a message with bytes left over, and these must be offered again.
        for (std::size_t at = 0; at < stream.size();) {
            std::size_t consumed = 0;
            const std::size_t count = std::min(piece, stream.size() - at);
            const FRAME_STATE state = reader.feed(stream.data() + at, count, consumed);
            // The length is taken before the next call to feed, which goes on to the following
            // frame.
            if (state == FRAME_STATE::message) lengths.push_back(reader.message_length());
            ASSERT_NE(state, FRAME_STATE::bad_length);
            at += consumed;
        }
        EXPECT_EQ(lengths, (std::vector<std::size_t>{3, 1, 49999}));
    }
    FRAME_READER reader;
    std::size_t consumed = 0;
    // No body is given here: the length alone is enough for the refusal.
    const auto refused = frame(50000);
    EXPECT_EQ(reader.feed(refused.data(), refused.size(), consumed), FRAME_STATE::bad_length);
    EXPECT_EQ(reader.refused_length(), 50000);
}

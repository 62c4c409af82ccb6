// Game discovery: the list's order, duplicates, leaves, its limit, names cut at 49 bytes, games that stop
// answering, the exact request, and a host found over loopback.
#include <gtest/gtest.h>

#include <cstring>

#include "base/net/game_list.h"
#include "tests/net/loopback_fixture.h"

namespace {

// Keeps the list's own order, so a comparison with the result checks order, number and names
// together.
std::vector<std::string> names(const GAME_LIST& list)
{
    std::vector<std::string> found;
    for (int i = 0; i < list.count(); ++i) found.emplace_back(list.entry(i).name);
    return found;
}

// Hands the list an answer as if it had come from the sender's address. No socket is involved, so
// the tests decide the order of arrival.
void answer(GAME_LIST& list, const char* sender, const char* name)
{
    const auto datagram = discovery_answer("host", name);
    list.note_datagram(sender, datagram.data(), datagram.size());
}

}  // namespace

TEST(GAME_LIST_TEST, AnswersAreListedByNameAndTheFirstAnswerOfAPcWins)
{
    GAME_LIST list;
    answer(list, "10.0.0.3", "Zulu");
    answer(list, "10.0.0.1", "Alpha");
    answer(list, "10.0.0.2", "Mike");
    EXPECT_EQ(names(list), (std::vector<std::string>{"Alpha", "Mike", "Zulu"}));
    // The address is already listed, so the second answer neither adds Bravo nor renames Zulu.
    answer(list, "10.0.0.3", "Bravo");
    EXPECT_EQ(names(list), (std::vector<std::string>{"Alpha", "Mike", "Zulu"}));
    EXPECT_STREQ(list.find("Mike")->address, "10.0.0.2");

    const auto leave = discovery_leave("host");
    list.note_datagram("10.0.0.9", leave.data(), leave.size());  // not listed: nothing changes
    EXPECT_EQ(list.count(), 3);
    // The leave datagram is built without a game name; the sender's address decides which game
    // goes, here Mike.
    list.note_datagram("10.0.0.2", leave.data(), leave.size());
    EXPECT_EQ(names(list), (std::vector<std::string>{"Alpha", "Zulu"}));
}

TEST(GAME_LIST_TEST, ATenthGameIsNotListedAndNamesAreCutAt49Bytes)
{
    GAME_LIST list;
    for (int i = 0; i < 10; ++i)
        answer(list, ("10.0.0." + std::to_string(i)).c_str(), ("Game " + std::to_string(9 - i)).c_str());
    EXPECT_EQ(list.count(), game_list_limit);
    EXPECT_STREQ(list.entry(0).name, "Game 1");  // the tenth answer ("Game 0") found the list full

    // A name field with no zero in it is cut at 49 bytes.
    GAME_LIST other;
    auto datagram = discovery_answer("host", "x");
    // The name begins at byte 69, and the 50 letters fill bytes 69 to 118, leaving no zero to end
    // it.
    std::memset(datagram.data() + 69, 'N', 50);
    other.note_datagram("10.0.0.1", datagram.data(), datagram.size());
    ASSERT_EQ(other.count(), 1);
    EXPECT_EQ(std::strlen(other.entry(0).name), 49u);
    // A short answer is ignored.
    other.note_datagram("10.0.0.2", datagram.data(), 100);
    EXPECT_EQ(other.count(), 1);
}

TEST(GAME_LIST_TEST, AGameThatStopsAnsweringLeavesAfterAFewRefreshes)
{
    GAME_LIST list;
    answer(list, "10.0.0.1", "Alpha");
    answer(list, "10.0.0.2", "Mike");
    // Runs one refresh short of the limit. Mike answers after each one and Alpha never does, so
    // both are still listed here; the next refresh removes Alpha, while Mike has missed only that
    // one.
    for (int i = 0; i < game_refreshes_unanswered - 1; ++i) {
        list.refresh();
        answer(list, "10.0.0.2", "Mike");
    }
    EXPECT_EQ(list.count(), 2);
    list.refresh();
    EXPECT_EQ(names(list), std::vector<std::string>{"Mike"});
}

TEST(GAME_LIST_TEST, OnlyTheExactRequestIsARequest)
{
    std::uint8_t exact[20];
    // The text has 19 characters, and the twentieth byte is its closing zero, which is part of the
    // request.
    std::memcpy(exact, "ZEV LIST SERVER REQ", 20);
    EXPECT_TRUE(is_discovery_request(exact, 20));
    std::uint8_t longer[24] = {};
    std::memcpy(longer, exact, 20);
    std::uint8_t unterminated[20];
    std::memcpy(unterminated, "ZEV LIST SERVER REQX", 20);
    std::uint8_t other[20];
    std::memcpy(other, "ZEV LIST SERVER ACK", 20);
    // In turn: the zero left off, four bytes too many, an X where the zero belongs, another word
    // of the same length, and a null pointer that must be refused despite its right length.
    struct CASE {
        const std::uint8_t* data;
        std::size_t length;
    } cases[] = {{exact, 19}, {longer, 24}, {unterminated, 20}, {other, 20}, {nullptr, 20}};
    for (const CASE& c : cases) EXPECT_FALSE(is_discovery_request(c.data, c.length));
}

TEST(GAME_LIST_TEST, DottedAddresses)
{
    std::uint32_t host = 0;
    EXPECT_TRUE(parse_address("192.168.1.20", host));
    // The first number lands in the highest byte: 192, 168, 1, 20 are C0, A8, 01, 14.
    EXPECT_EQ(host, 0xC0A80114u);
    char text[game_name_size];
    format_address(host, text);
    EXPECT_STREQ(text, "192.168.1.20");
    for (const char* bad : {"256.1.1.1", "1.2.3", "1.2.3.4x", "", "a.b.c.d"}) EXPECT_FALSE(parse_address(bad, host)) << bad;
}

TEST_F(LOOPBACK, ASearchingPcFindsTheHostAndAnInexactRequestGetsNoAnswer)
{
    HOST host;
    ASSERT_TRUE(host.open("Alpha"));
    CLIENT searcher;
    ASSERT_EQ(searcher.ok, 1);
    searcher.network.search_games();
    NET_BUFFER out(net_message_limit);
    std::int16_t from = 0;
    // One thread plays both PCs, so both must be polled in turn: the host to read the request and
    // answer it, the searcher to take the answer into its list.
    for (int i = 0; i < 2000 && searcher.network.games().count() == 0; ++i) {
        host.network.receive(out, from);
        searcher.network.receive(out, from);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(searcher.network.games().count(), 1);
    EXPECT_STREQ(searcher.network.games().entry(0).name, "Alpha");
    EXPECT_STREQ(searcher.network.games().entry(0).address, "127.0.0.1");

    // Joining by the listed name connects to its address.
    EXPECT_EQ(searcher.network.open_session(1, "Alpha"), 1);
    EXPECT_EQ(screen_manager().contacting, 0);
    EXPECT_TRUE(host.accept());

    const int raw = platform::udp_open({platform::loopback_host, 0});
    ASSERT_GE(raw, 0);
    // The first 20 bytes are the exact request and four zeros follow, so only the length is wrong.
    std::uint8_t inexact[24] = {};
    std::memcpy(inexact, "ZEV LIST SERVER REQ", 20);
    ASSERT_EQ(platform::udp_send(raw, inexact, sizeof inexact, {platform::loopback_host, port}), 24);
    // The host must have had its chance to read the datagram before the lack of a reply means
    // anything.
    for (int i = 0; i < 50; ++i) host.network.receive(out, from);
    std::uint8_t reply[200];
    platform::NET_ADDRESS sender;
    EXPECT_EQ(platform::udp_receive(raw, reply, sizeof reply, sender), 0);
    platform::close_socket(raw);
}

// A joined PC's client loop over loopback: it ends when the host drops it (message 4) and also when its
// connection to the host fails without a word.
#include <gtest/gtest.h>

#include <memory>

#include "base/display/display.h"
#include "base/net/network_link.h"
#include "tests/net/loopback_fixture.h"

namespace {

TEST_F(LOOPBACK, TheClientLoopEndsWhenTheHostDropsThePcOrTheConnectionFails)
{
    for (const bool says_so : {true, false}) {
        SCOPED_TRACE(says_so ? "message 4" : "connection closed");
        HOST host;
        ASSERT_TRUE(host.open());
        int ok = 0;
        auto link = std::make_unique<NETWORK_LINK>(std::make_unique<NETWORK>(ok, nullptr, nullptr),
                                                   screen_manager().mirror_display());
        ASSERT_EQ(ok, 1);
        link->allocate_sent_copies(1, 0);
        ASSERT_EQ(link->open_session(1, "127.0.0.1"), 1);
        ASSERT_TRUE(host.accept());
        if (says_so) {
            const std::uint8_t drop[1] = {4};
            ASSERT_EQ(host.network.send(drop, 1, 1), 1);
        } else {
            host.network.close_connection(1);
        }
        screen_manager().set_network(link.get());
        screen_manager().run_client();  // returns only once the PC is dropped
        EXPECT_EQ(screen_manager().player(0, 0).display, &screen_manager().local_display());
        screen_manager().set_network(nullptr);
        EXPECT_EQ(reports.error_count(), 0u);
    }
}

}  // namespace

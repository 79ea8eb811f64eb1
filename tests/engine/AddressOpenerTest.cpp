/*
 * Puts a recording handler in the platform's place, feeds Open a table of addresses and compares
 * what it returned, what the handler received and what Opened lists. The handler is set through a
 * static call and so outlives a single Open.
 */
#include "engine/AddressOpener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

TEST(AddressOpenerTest, OnlyPlainAddressesReachThePlatformAndEveryOneIsRecorded) {
    engine::Engine eng;
    std::vector<std::string> handed;
    // The lambda refers to a local vector, so the handler has to be cleared before this body
    // returns.
    engine::AddressOpener::SetHandler([&](const std::string& a) {
        handed.push_back(a);
        return true;
    });
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {
        {"market://details?id=com.example.room", true},
        {"https://example.com/a?b=c&d=e", true},
        {"market://details?id=x; rm -rf ~", false},  // a blank: never one argument of a command
        {"market://details?id=x\n", false},
        {"$(reboot)://x", false},
        {"details?id=x", false},
        {":x", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::AddressOpener::Open(c.address), c.opened) << c.address;
    // ElementsAre also checks the count: a refused address that slipped through would be a third
    // element.
    EXPECT_THAT(handed, testing::ElementsAre("market://details?id=com.example.room", "https://example.com/a?b=c&d=e"));
    EXPECT_EQ(engine::AddressOpener::Opened(), handed);
    engine::AddressOpener::SetHandler(nullptr);
}

}  // namespace

/*
 * Checks that the advertising SDK lives exactly as long as the run it is installed in, or until
 * another replaces it. Weak pointers watch the SDK without keeping it alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "services/AdMediation.h"
#include "support/TestRuntime.h"
#include "support/services/ScriptedAdSdk.h"

namespace {

using Services::AdMediation;

TEST(AdMediation, TheSdkBelongsToTheRunItWasInstalledIn) {
    auto sdk = std::make_shared<Services::ScriptedAdSdk>();
    const std::weak_ptr<Services::ScriptedAdSdk> watched = sdk;
    EXPECT_FALSE(AdMediation::Sdk()) << "no run";
    EXPECT_THROW(AdMediation::Install(sdk), std::logic_error) << "no run to install in";
    {
        Testing::TestRuntime run;
        EXPECT_FALSE(AdMediation::Sdk()) << "nothing installed";
        // Moved in, so the test keeps no share of its own and the weak pointer can expire with the
        // run.
        AdMediation::Install(std::move(sdk));
        EXPECT_EQ(AdMediation::Sdk(), watched.lock());
        // Another thread finds the same SDK.
        std::shared_ptr<Services::AdSdk> seen;
        // Joined at once, so the result is complete before it is compared. It is a local of this
        // block and lets its share go before the expiry check.
        std::thread([&seen] { seen = AdMediation::Sdk(); }).join();
        EXPECT_EQ(seen, watched.lock());
    }
    EXPECT_TRUE(watched.expired()) << "let go with its run";
    Testing::TestRuntime next;
    EXPECT_FALSE(AdMediation::Sdk()) << "the next run starts without one";
}

TEST(AdMediation, InstallingAnotherSdkLetsTheFirstGo) {
    Testing::TestRuntime run;
    auto first = std::make_shared<Services::ScriptedAdSdk>();
    const std::weak_ptr<Services::ScriptedAdSdk> watched = first;
    // Hands over the sole share, so replacing the SDK must free it.
    AdMediation::Install(std::move(first));
    auto second = std::make_shared<Services::ScriptedAdSdk>();
    AdMediation::Install(second);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(AdMediation::Sdk(), second);
}

}  // namespace

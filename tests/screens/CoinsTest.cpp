/*
 * Checks that a change of coins reaches the record, the saved text, the display and the sound,
 * each at its own time. The tests go through CoinsGroup::AddCoins and compare the record in memory
 * with what Shown and SavedCoins read back. The display needs one more frame, so a step stands
 * between a change and the check of its text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ScreensRun.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/messaging/MessageCenter.h"
#include "progress/GameManager.h"
#include "screens/CoinsGroup.h"

namespace {

using Game::CoinsGroup;
using Testing::ScreensRun;

std::string Shown() {
    return ScreensRun::Find("Coins")
        ->transform()
        .Find("Value")
        ->GetComponent<Engine::Text>()
        ->text();
}

// The save must contain the key. The 7 skips the characters of "Coin": with its quotes and colon,
// and stoi stops after the digits.
int SavedCoins(const ScreensRun& run) {
    const std::string text = run.SaveText();
    const std::size_t at = text.find("\"Coin\":") + 7;
    return std::stoi(text.substr(at));
}

TEST(Coins, AddingAndSpendingUpdateTheRecordAndTheDisplayAFrameLater) {
    struct Case {
        int add;
        bool save;
        int balance;
        bool sound;
    };
    // Every case starts from 100 in a fresh run. With Case{30, false, 130, true} the record holds
    // 130 while the save still says 100.
    for (const Case& c : {Case{0, true, 100, false}, Case{-20, true, 80, false},
                          Case{50, true, 150, true}, Case{30, false, 130, true}}) {
        SCOPED_TRACE(c.add);
        ScreensRun run;
        run.SignedInToday();
        run.Load("MainScene");
        run.Step();
        EXPECT_EQ(Shown(), "100");
        run.NewSounds();

        CoinsGroup::AddCoins(c.add, c.save);
        EXPECT_EQ(run.gd().Coin, c.balance);
        EXPECT_EQ(SavedCoins(run), c.save ? c.balance : 100);
        EXPECT_EQ(Shown(), "100") << "the display follows one frame later";
        run.Step();
        EXPECT_EQ(Shown(), std::to_string(c.balance));
        const std::vector<std::string> sounds = run.NewSounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "coin"), c.sound ? 1 : 0);
        EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
    }
}

TEST(Coins, TheBalanceStaysWithinTheIntegerRange) {
    ScreensRun run;
    run.gd().Coin = std::numeric_limits<int>::max() - 5;
    CoinsGroup::AddCoins(50);
    EXPECT_EQ(run.gd().Coin, std::numeric_limits<int>::max());
    run.gd().Coin = std::numeric_limits<int>::min() + 5;
    CoinsGroup::AddCoins(-50);
    EXPECT_EQ(run.gd().Coin, std::numeric_limits<int>::min());
}

TEST(Coins, ADisplayOnAnInactiveObjectMissesChangesUntilItStartsAgain) {
    ScreensRun run;
    run.SignedInToday();
    run.Load("MainScene");
    run.Step();
    const auto coins = ScreensRun::Find("Coins");
    coins->SetActive(false);
    CoinsGroup::AddCoins(25);
    run.Step(2);
    coins->SetActive(true);
    run.Step();
    EXPECT_EQ(Shown(), "100");
    // The missed 25 is in the record, so the next change shows 100 + 25 - 5 = 120 and not 95.
    CoinsGroup::AddCoins(-5);
    run.Step();
    EXPECT_EQ(Shown(), "120");
}

}  // namespace

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "ScreensRun.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "framework/forms/UIManager.h"
#include "progress/GameManager.h"
#include "screens/StorageBanner.h"
#include "support/FaultyFileSystem.h"

namespace {

using Op = Testing::FaultyFileSystem::Op;
using Testing::ScreensRun;

// The banner's words, or "" when no banner is up.
std::string Shown(const Engine::Handle<Game::StorageBanner>& banner) {
    const Engine::Handle<Engine::GameObject> view = banner->shown();
    if (!view) {
        return "";
    }
    const Engine::Handle<Engine::Transform> message = view->transform().Find("Strip/Message");
    return message ? message->gameObject().GetComponent<Engine::Text>()->text() : "<no text>";
}

struct BannerRun {
    BannerRun() {
        run.game().saveFile().SetFileSystem(fs);
        run.Load("BattleScene");
        run.Step();
    }
    // Wins the level being played and plays the next one.
    void WinOnce() {
        run.WinLevel();
        run.Step();
        run.game().CurrentLevel = run.gd().Level;
        run.Load("BattleScene");
        run.Step();
    }

    ScreensRun run;
    std::shared_ptr<Testing::FaultyFileSystem> fs = Testing::FaultyFileSystem::Make();
    Engine::Handle<Game::StorageBanner> banner = Game::StorageBanner::Create();
};

}  // namespace

// A save that fails is told on the screen, in plain words in the player's language, once per
// cause however often the saves fail; the game plays on under the banner.
TEST(StorageBanner, AFailedSaveIsToldOncePerCauseInPlainWords) {
    BannerRun b;
    b.fs->Fail(Op::Write, "gd.json.tmp", ENOSPC, -1);
    b.WinOnce();
    EXPECT_EQ(Shown(b.banner), Engine::Localization::GetString("storage.full"));
    EXPECT_NE(Shown(b.banner).find("full"), std::string::npos);
    b.run.StepSeconds(Game::StorageBanner::kShowSeconds + 0.1);
    EXPECT_EQ(Shown(b.banner), "") << "it goes after a while";

    b.WinOnce();
    b.run.Step(2);
    EXPECT_EQ(Shown(b.banner), "") << "the same cause is not told twice";
    EXPECT_EQ(b.run.gd().Level, 3) << "the game goes on";

    // Another cause, in the other language; a tap puts it away.
    Engine::Localization::SetCurrentLanguage("Chinese");
    b.fs->Heal();
    b.fs->Fail(Op::Open, "gd.json.tmp", EROFS, -1);
    b.WinOnce();
    EXPECT_EQ(Shown(b.banner), Engine::Localization::GetString("Chinese", "storage.readonly", {}));
    EXPECT_TRUE(b.run.Tap("Strip"));
    EXPECT_EQ(Shown(b.banner), "");

    // Once the disk takes the save again, it holds every win.
    b.fs->Heal();
    b.WinOnce();
    EXPECT_NE(b.run.SaveText().find("\"Level\":5,"), std::string::npos) << b.run.SaveText();
    EXPECT_EQ(Shown(b.banner), "");
}

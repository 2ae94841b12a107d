/*
 * Builds the match interface for two game modes on five screen shapes and checks by geometry that
 * touch controls, status cards and chat keep apart. Interface makes a canvas with the HUD below
 * it, RectOf looks objects up by name and converts their rectangles to canvas units, and Inside
 * and Meet compare those rectangles with a small tolerance. The canvas member links the steps:
 * Interface sets it, and RectOf and the tests read it, so Interface has to run first. A loop pass
 * ends by destroying its canvas before the next one is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/Util.h"
#include "game/hud/controls/ControlLayout.h"
#include "game/hud/controls/ScreenHelper.h"
#include "game/hud/panels/HudStyle.h"
#include "game/hud/panels/InterfaceTemplates.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel::test {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

// One screen to try: the name goes into failure messages, the size in pixels goes to
// SetScreenSize.
struct Shape {
    const char* name;
    int width, height;
};

// Phones from the squarest to the longest the game supports, and the one that showed overlaps.
constexpr Shape kShapes[] = {
    {"4:3", 1440, 1080}, {"16:9", 1334, 750}, {"1560x720", 1560, 720}, {"19.5:9", 2340, 1080}, {"21:9", 2520, 1080}};

// Rectangles read back through the canvas scale carry rounding; a hundredth of a unit is no overlap.
constexpr float kSlack = 0.01f;

// Touching the screen edge counts as inside, and so does crossing it by up to kSlack on a side.
bool Inside(const Rect& r, const Rect& screen) {
    return r.xMin() >= screen.xMin() - kSlack && r.yMin() >= screen.yMin() - kSlack &&
           r.xMax() <= screen.xMax() + kSlack && r.yMax() <= screen.yMax() + kSlack;
}

bool Meet(const Rect& a, const Rect& b) {
    // Shrinking only one of the two rectangles is enough to forgive rounding. If a ends at 100.005
    // and b starts at 100, the shrunk a ends at 99.995 and the two do not meet.
    return Rect(a.x + kSlack, a.y + kSlack, a.width - 2 * kSlack, a.height - 2 * kSlack).Overlaps(b);
}

class ControlsPlacesTest : public MatchSceneTest {
protected:
    void TearDown() override {
        ScreenHelper::Forget();
        MatchSceneTest::TearDown();
    }

    // The whole match interface of `mode` on a fresh canvas of the screen `shape`.
    GameObject& Interface(const Shape& shape, GameMode mode) {
        // The size and the mode are set before anything is built, so whatever reads them during
        // the build sees the case under test.
        engine::UiSystem::Get().SetScreenSize(shape.width, shape.height);
        GameInfo::Get().gameMode = mode;
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        GameObject* ui = GameObject::Create("ui", canvasObject->GetTransform());
        if (mode == GameMode::GunGame)
            InterfaceTemplates::BuildGunGameUi(*ui);
        else
            InterfaceTemplates::BuildNormalUi(*ui);
        return *ui;
    }
    // The named object's rectangle in canvas units (none when it is not there).
    bool RectOf(GameObject& ui, const std::string& name, Rect& out) const {
        // The search starts at this pass's ui object, so equal names elsewhere in the scene are
        // not picked up. On a false return `out` keeps its old value, and a found object must
        // carry a RectTransform.
        GameObject* go = Util::GetChildWithName(&ui, name);
        if (!go || !go->IsAlive()) return false;
        const Rect r = go->GetComponent<engine::RectTransform>()->WorldRect();
        const float s = canvas->ScaleFactor();
        // World rectangles are in scaled units; dividing makes them comparable with
        // canvas->Size(). At a scale of 2, a rectangle at x 200 and 80 wide becomes x 100 and 40
        // wide.
        out = {r.x / s, r.y / s, r.width / s, r.height / s};
        return true;
    }

    // Belongs to the scene, not to the fixture. It is valid from a call of Interface until the
    // test destroys the canvas object.
    engine::Canvas* canvas = nullptr;
};

TEST_F(ControlsPlacesTest, NoTwoControlsNorAControlAndAStatusCardMeetOnAnyPhone) {
    for (GameMode mode : {GameMode::Classic, GameMode::GunGame}) {
        for (const Shape& shape : kShapes) {
            GameObject& ui = Interface(shape, mode);
            const Vector2 size = canvas->Size();
            std::vector<std::pair<std::string, Rect>> controls;
            Rect r;
            for (int i = 0; i < kControlCount; ++i) {
                const std::string name(ControlName(static_cast<Control>(i)));
                if (RectOf(ui, name, r)) controls.emplace_back(name, r);
            }
            // Plant and defuse share one tile; the pick-up and shop tiles count while hidden.
            for (const char* name : {"BombButton", "GameShopButton"})
                if (RectOf(ui, name, r)) controls.emplace_back(name, r);
            // RectOf skips a missing object quietly, so the exact count is what notices a lost or
            // renamed control. Both loops above feed the same list, and gun game must give two
            // fewer than classic.
            const size_t expected = mode == GameMode::Classic ? kControlCount : kControlCount - 2;
            ASSERT_EQ(controls.size(), expected) << shape.name;

            std::vector<std::pair<std::string, Rect>> cards;
            for (const char* name : {"Health", "Money", "Level", "Armor", "Weapon"})
                if (RectOf(ui, name, r)) cards.emplace_back(name, r);
            ASSERT_EQ(cards.size(), mode == GameMode::Classic ? 4u : 3u) << shape.name;
            // The top bar is checked as one full-width strip. With y growing upwards, the strip
            // starts one edge, one bar height and one gap below the top of the canvas and reaches
            // up to the top.
            const float barBottom = size.y - HudStyle::kEdge - HudStyle::kBarHeight - HudStyle::kGap;
            cards.emplace_back("TopBar", Rect(0, barBottom, size.x, size.y - barBottom));

            const std::string where = std::string(shape.name) + (mode == GameMode::Classic ? " classic" : " gun game");
            const Rect screen{0, 0, size.x, size.y};
            for (size_t a = 0; a < controls.size(); ++a) {
                const Rect& ra = controls[a].second;
                EXPECT_TRUE(Inside(ra, screen)) << controls[a].first << " leaves the screen at " << where;
                // Starting at a + 1 tests a pair once and never compares a control with itself,
                // which would always meet.
                for (size_t b = a + 1; b < controls.size(); ++b)
                    EXPECT_FALSE(Meet(ra, controls[b].second))
                        << controls[a].first << " meets " << controls[b].first << " at " << where;
                for (const auto& [card, rc] : cards)
                    EXPECT_FALSE(Meet(ra, rc)) << controls[a].first << " covers " << card << " at " << where;
            }
            engine::Destroy(canvas->GetGameObject());
        }
    }
}

TEST_F(ControlsPlacesTest, TheChatKeepsClearOfTheControlsTheFeedTheStandingsAndTheCrosshair) {
    for (GameMode mode : {GameMode::Classic, GameMode::GunGame}) {
        for (const Shape& shape : kShapes) {
            GameObject& ui = Interface(shape, mode);
            const Vector2 size = canvas->Size();
            const std::string where = std::string(shape.name) + (mode == GameMode::Classic ? " classic" : " gun game");
            std::vector<std::pair<std::string, Rect>> others;
            Rect r;
            for (int i = 0; i < kControlCount; ++i) {
                const std::string name(ControlName(static_cast<Control>(i)));
                if (RectOf(ui, name, r)) others.emplace_back(name, r);
            }
            // Names that the current mode's interface lacks are skipped without a failure, so one
            // list serves both modes. An object renamed in the interface has to be renamed here
            // too.
            for (const char* name : {"BombButton", "GameShopButton", "KillsList", "PlayersTop", "DefaultScope", "Pause",
                                     "Clock", "CtWins", "TWins", "CtHolder", "THolder", "Health", "Money", "Level",
                                     "Armor", "Weapon"})
                if (RectOf(ui, name, r)) others.emplace_back(name, r);
            for (const char* piece : {"ChatLines", "ChatButton"}) {
                Rect chat;
                ASSERT_TRUE(RectOf(ui, piece, chat)) << piece << " at " << where;
                EXPECT_TRUE(Inside(chat, {0, 0, size.x, size.y})) << piece << " leaves the screen at " << where;
                // A chat squeezed to almost no height would pass the overlap checks below, so a
                // minimum height is required as well.
                EXPECT_GE(chat.height, HudStyle::kBarHeight / 2) << piece << " has no room at " << where;
                for (const auto& [name, other] : others)
                    EXPECT_FALSE(Meet(chat, other)) << piece << " meets " << name << " at " << where;
            }
            engine::Destroy(canvas->GetGameObject());
        }
    }
}

}  // namespace
}  // namespace kestrel::test

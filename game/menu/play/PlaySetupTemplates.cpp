/*
 * Builds the object trees of the screens between the main menu and a match. Each function makes a
 * panel under the canvas, attaches the screen's component, then creates the widgets and stores
 * references to those the component changes later. Button presses go back to the component through
 * bound calls or a lambda. The helpers above the class functions build pieces such as choice
 * cards, map rows, overlays and the room chat. Positions are fixed numbers that depend on each
 * other, so moving one widget often means adjusting its neighbours.
 */
#include "game/menu/play/PlaySetupTemplates.h"

#include <string>
#include "content/gen/icons/IconNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/draw/RectMask2D.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "game/catalogue/Colors.h"
#include "game/catalogue/GameModesManager.h"
#include "game/foundation/Util.h"
#include "game/menu/MenuPicture.h"
#include "game/menu/MenuTemplates.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/play/MenuChooseSingleOrMulti.h"
#include "game/menu/play/MenuChooseTeam.h"
#include "game/menu/play/MenuLoading.h"
#include "game/menu/play/MenuMaps.h"
#include "game/menu/room/ChatList.h"
#include "game/menu/room/MenuRoom.h"
#include "game/menu/room/RoomTimer.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using M = MenuWidgets;
using W = UiWidgets;
namespace icons = content::icons;

// A big choice card: a picture, a caption and a line under it.
GameObject& ChoiceCard(GameObject& panel, const std::string& name, float x, const std::string& picture,
                       const engine::Color& tint, const std::string& caption, const std::string& line,
                       std::function<void()> onClick) {
    // Callers pass x as -126 and 126. The centres are then 252 apart, and with a width of 236 a
    // gap of 16 stays between the two cards.
    GameObject& card = W::Node(panel, name, W::At({0.5f, 0.5f}, {x, -14}, {236, 230}));
    engine::Image* face = M::Face(card, UiWidgets::kCardColor);
    // The parts share out the card's height of 230, measured from the bottom: the line takes 20 to
    // 42, the caption 48 to 78 and the picture 84 to 224. A taller picture would run into the
    // caption.
    GameObject& art = W::Node(card, "Picture", W::Box{{0, 1}, {1, 1}, {0, -6}, {-12, 140}, {0.5f, 1}});
    auto* image = art.AddComponent<engine::Image>();
    art.AddComponent<MenuPicture>()->path = picture;
    image->SetColor(tint);
    // The picture lies over the face, which is the button's target graphic, so it must let presses
    // through to the card.
    image->SetRaycastTarget(false);
    M::StaticLabel(card, "Caption", caption, 22, W::Box{{0, 0}, {1, 0}, {0, 48}, {-12, 30}, {0.5f, 0}},
                   TextAnchor::MiddleCenter, true);
    W::Label(card, "Line", line, 15, W::Box{{0, 0}, {1, 0}, {0, 20}, {-12, 22}, {0.5f, 0}},
             TextAnchor::MiddleCenter, false, UiWidgets::kDimTextColor);
    auto* button = card.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->onClick.AddListener(std::move(onClick));
    return card;
}

// Adds a heading and an empty holder below it, `top` units down from the content's upper edge. The
// holder is handed out through the reference, for MenuMaps to fill with cards later.
void AddMapRow(GameObject& content, const char* name, const std::string& caption, float top,
               engine::Ref<engine::GameObject>& holder) {
    M::StaticLabel(content, std::string(name) + "Label", caption, 16,
                   W::Box{{0, 1}, {1, 1}, {14, -top}, {-28, 20}, {0, 1}}, TextAnchor::MiddleLeft, true,
                   M::kAccentColor);
    // The heading is 20 high and the holder starts 22 below `top`, which leaves 2 between them. A
    // left offset of 9 with a width reduced by 18 gives equal margins on both sides.
    holder.Reset(&W::Node(
        content, name, W::Box{{0, 1}, {1, 1}, {9, -top - 22}, {-18, MenuTemplates::kMapItemHeight}, {0, 1}}));
}

// An overlay of the multiplayer card with its own canvas group.
engine::CanvasGroup* Overlay(GameObject& card, const char* name, const std::string& english,
                             const engine::Color& shade) {
    // The same box as the picture in ChoiceCard, so the shade covers the picture and leaves the
    // caption and the status line readable. Change both together.
    GameObject& go = W::Node(card, name, W::Box{{0, 1}, {1, 1}, {0, -6}, {-12, 140}, {0.5f, 1}});
    auto* group = go.AddComponent<engine::CanvasGroup>();
    // Overlays start hidden; the screen that receives the group decides when one appears.
    Util::SetVisibleAndClickable(group, false);
    auto* image = go.AddComponent<engine::Image>();
    image->SetColor(shade);
    image->SetRaycastTarget(false);
    M::StaticLabel(go, "Caption", english, 17, W::Fill(), TextAnchor::MiddleCenter, true);
    return group;
}

// The room's chat under the slots.
void AddRoomChat(GameObject& players) {
    GameObject& box = W::Node(players, "ChatList", W::Box{{0, 0}, {1, 0}, {0, 0}, {0, 96}, {0.5f, 0}});
    box.AddComponent<engine::CanvasGroup>();
    W::Card(box, {0.04f, 0.05f, 0.07f, 0.55f});
    auto* list = box.AddComponent<ChatList>();
    GameObject& messages = W::Node(box, "Messages", W::Fill(6));
    // Clips the chat lines to the holder, so those that don't fit are cut off at its edge and
    // don't draw over the slots.
    messages.AddComponent<engine::RectMask2D>();
    list->messagesHolder.Reset(&messages);
}

}  // namespace

void PlaySetupTemplates::AddChooseSingleOrMulti(GameObject& canvas) {
    GameObject& root = M::Panel(canvas, "MenuChooseSingleOrMulti");
    // The scale applies to the whole panel, so the sizes given below appear at four fifths on this
    // screen: a card of 236 is drawn about 189 wide.
    root.GetTransform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    auto* screen = root.AddComponent<MenuChooseSingleOrMulti>();
    M::CloseButton(root, M::Call(screen, &MenuChooseSingleOrMulti::Close));
    M::Title(root, "CHOOSE A GAME");
    ChoiceCard(root, "SingleButton", -126, GameModesManager::GetModeImagePath(GameMode::Classic),
               {1, 1, 1, 1}, "SINGLE", "with bots", M::Call(screen, &MenuChooseSingleOrMulti::ChooseSingle));
    // The line starts empty because the screen gets a reference to it below and supplies the text
    // itself.
    GameObject& multi =
        ChoiceCard(root, "MultiButton", 126, GameModesManager::GetModeImagePath(GameMode::GunGame),
                   {1, 1, 1, 1}, "MULTIPLAYER", "", M::Call(screen, &MenuChooseSingleOrMulti::ChooseMulti));
    // The status line replaces the plain line under the caption.
    if (GameObject* line = Util::GetChildWithName(&multi, "Line")) {
        screen->onlinePlayersText.Reset(line->GetComponent<engine::Text>());
        // Moves the centred text 9 to the right to make room for the status dot, and keeps the
        // height of 20 that ChoiceCard gave it.
        line->GetComponent<engine::RectTransform>()->SetAnchoredPosition({9, 20});
    }
    // The dot is 10 high at y 31, the middle of the text line that spans 20 to 42.
    screen->circleIndicator.Reset(
        W::Icon(multi, "StatusDot", icons::kCircle, W::At({0.5f, 0}, {-62, 31}, {10, 10}), Colors::green));
    screen->connectingLayout.Reset(Overlay(multi, "Connecting", "CONNECTING...", {0, 0, 0, 0.55f}));
    screen->disconnectedLayout.Reset(Overlay(multi, "Disconnected", "OFFLINE", {0, 0, 0, 0.6f}));
    // Covers the picture like the two overlays, but is handed over as a plain object without a
    // canvas group of its own. It is created after them and so draws on top.
    GameObject& lock = W::Node(multi, "Lock", W::Box{{0, 1}, {1, 1}, {0, -6}, {-12, 140}, {0.5f, 1}});
    W::Card(lock, {0, 0, 0, 0.7f});
    M::StaticLabel(lock, "Caption", "LOCKED", 17, W::Fill(), TextAnchor::MiddleCenter, true);
    screen->multiplayerLock.Reset(&lock);
}

void PlaySetupTemplates::AddChooseTeam(GameObject& canvas) {
    GameObject& root = M::Panel(canvas, "MenuChooseTeam");
    auto* screen = root.AddComponent<MenuChooseTeam>();
    M::CloseButton(root, M::Call(screen, &MenuChooseTeam::Close));
    M::Title(root, "CHOOSE YOUR SIDE");
    // The click handlers hold this reference by copy and test it before use, so a press after the
    // screen is gone does nothing.
    engine::Ref<MenuChooseTeam> ref(screen);
    for (Team team : {Team::CT, Team::T}) {
        bool ct = team == Team::CT;
        // Same place and size as the cards of ChoiceCard, with CT on the left; a coloured band
        // with the side's letters stands where the picture would be.
        GameObject& card = W::Node(root, ct ? "TeamCTButton" : "TeamTButton",
                                   W::At({0.5f, 0.5f}, {ct ? -126.f : 126.f, -14}, {236, 230}));
        engine::Color color = Colors::GetColorByTeam(team);
        engine::Image* face = M::Face(card, UiWidgets::kCardColor);
        GameObject& band = W::Node(card, "Band", W::Box{{0, 1}, {1, 1}, {0, -6}, {-12, 140}, {0.5f, 1}});
        W::Card(band, Util::ApplyAlpha(color, 0.85f));
        W::Label(band, "Side", ct ? "CT" : "T", 64, W::Fill(), TextAnchor::MiddleCenter, true);
        M::StaticLabel(card, "Caption", ct ? "COUNTER-TERRORISTS" : "TERRORISTS", 17,
                       W::Box{{0, 0}, {1, 0}, {0, 48}, {-12, 30}, {0.5f, 0}}, TextAnchor::MiddleCenter, true);
        M::StaticLabel(card, "Line", ct ? "Defend the sites" : "Plant the bomb", 15,
                       W::Box{{0, 0}, {1, 0}, {0, 20}, {-12, 22}, {0.5f, 0}}, TextAnchor::MiddleCenter, false,
                       UiWidgets::kDimTextColor);
        auto* button = card.AddComponent<engine::Button>();
        button->SetTargetGraphic(face);
        // OnTeamChosen takes an index and not a Team, so 0 for CT and 1 for T must match what that
        // method expects.
        int index = ct ? 0 : 1;
        button->onClick.AddListener([ref, index] {
            if (ref) ref->OnTeamChosen(index);
        });
    }
}

void PlaySetupTemplates::AddMaps(GameObject& canvas) {
    GameObject& root = M::Panel(canvas, "MenuMaps");
    auto* screen = root.AddComponent<MenuMaps>();
    M::CloseButton(root, M::Call(screen, &MenuMaps::Close));
    // The title and subtitle texts are only starting values; MenuMaps::ShowInfo writes both again
    // whenever the screen opens.
    screen->titleText.Reset(W::Label(root, "Title", "SINGLE", 24, W::At({0, 1}, {66, -6}, {300, 28}, {0, 1}),
                                     TextAnchor::MiddleLeft, true));
    screen->subtitleText.Reset(W::Label(root, "Subtitle", "with bots", 14,
                                        W::At({0, 1}, {66, -32}, {300, 18}, {0, 1}), TextAnchor::MiddleLeft,
                                        false, UiWidgets::kDimTextColor));
    // With a centred pivot, a height reduced by 68 and moved down by 30 leaves 64 free at the top
    // for the title and 4 at the bottom.
    GameObject& scroll = W::Node(root, "MapsScroll", W::Box{{0, 0}, {1, 1}, {0, -30}, {-12, -68}});
    W::Card(scroll, {0.04f, 0.05f, 0.07f, 0.55f});
    GameObject& viewport = W::Node(scroll, "Viewport", W::Fill());
    viewport.AddComponent<engine::RectMask2D>();
    // A fully transparent image still receives touches, so a drag that starts between two cards
    // also reaches the scroll area.
    auto* catcher = viewport.AddComponent<engine::Image>();
    catcher->SetColor({0, 0, 0, 0});
    // Besides the cards, a row needs 22 for the heading and its gap; the other 14 separate it from
    // the next row.
    const float rowHeight = MenuTemplates::kMapItemHeight + 36;
    // For a card height of H the content is 2H + 78 high. The second row starts at H + 44 and its
    // cards end at 2H + 66, so 12 stay free below them. A third row would need this height raised
    // too.
    GameObject& content =
        W::Node(viewport, "AllContent", W::Box{{0, 1}, {1, 1}, {0, 0}, {0, 2 * rowHeight + 6}, {0.5f, 1}});
    AddMapRow(content, "ClassicMaps", "CLASSIC", 8, screen->classicMapsHolder);
    AddMapRow(content, "GunGameMaps", "GUN GAME", 8 + rowHeight, screen->gungameMapsHolder);
    // MenuMaps moves this same rectangle for its opening slide, while the scroll area below uses
    // it as its content.
    screen->allContent.Reset(content.GetComponent<engine::RectTransform>());
    auto* scrollRect = scroll.AddComponent<engine::ScrollRect>();
    scrollRect->SetContent(content.GetComponent<engine::RectTransform>());
    scrollRect->SetViewport(viewport.GetComponent<engine::RectTransform>());
    scrollRect->SetHorizontal(false);
    scrollRect->SetMovementType(engine::ScrollRect::MovementType::Clamped);
}

void PlaySetupTemplates::AddRoom(GameObject& canvas) {
    GameObject& root = M::Panel(canvas, "MenuRoom");
    auto* screen = root.AddComponent<MenuRoom>();
    M::CloseButton(root, M::Call(screen, &MenuRoom::Close));
    // Left empty here; MenuRoom::UpdateInfo writes the room's name in capitals.
    screen->roomNameText.Reset(W::Label(root, "RoomName", "", 22, W::At({0, 1}, {66, -10}, {360, 40}, {0, 1}),
                                        TextAnchor::MiddleLeft, true));
    GameObject& left = W::Node(root, "MapCard", W::At({0, 1}, {M::kEdge, -60}, {200, 190}, {0, 1}));
    W::Card(left);
    // From the bottom of the 190 high card, the timer takes 10 to 42, the heading 44 to 62 and the
    // picture 72 to 184.
    GameObject& picture = W::Node(left, "MapImage", W::Box{{0, 1}, {1, 1}, {0, -6}, {-12, 112}, {0.5f, 1}});
    screen->roomMapImage.Reset(picture.AddComponent<engine::Image>());
    M::StaticLabel(left, "StartsIn", "STARTS IN", 14, W::Box{{0, 0}, {1, 0}, {0, 44}, {0, 18}, {0.5f, 0}},
                   TextAnchor::MiddleCenter, true, UiWidgets::kDimTextColor);
    GameObject& timerObject = W::Node(left, "RoomTimer", W::Box{{0, 0}, {1, 0}, {0, 10}, {0, 32}, {0.5f, 0}});
    auto* timer = timerObject.AddComponent<RoomTimer>();
    timer->timerText.Reset(W::Label(timerObject, "Time", "30...", 26, W::Fill(), TextAnchor::MiddleCenter,
                                    true, M::kAccentColor));
    // With a centred pivot, a width reduced by 246 and moved right by 113 starts 236 from the
    // left, beyond the 200 wide map card, and ends 10 before the right edge.
    GameObject& players = W::Node(root, "Players", W::Box{{0, 0}, {1, 1}, {226 / 2.f, -38}, {-246, -96}});
    // The two headers span the left and right halves, the same split that MenuRoom::UpdateInfo
    // gives the slots through their anchors.
    M::StaticLabel(players, "CtHeader", "CT", 16, W::Box{{0, 1}, {0.5f, 1}, {0, 0}, {0, 20}, {0.5f, 1}},
                   TextAnchor::MiddleCenter, true, Colors::blue);
    M::StaticLabel(players, "THeader", "T", 16, W::Box{{0.5f, 1}, {1, 1}, {0, 0}, {0, 20}, {0.5f, 1}},
                   TextAnchor::MiddleCenter, true, Colors::teamOrange);
    // The holder begins 24 below the top, which clears the 20 high headers by 4.
    screen->playersHolder.Reset(&W::Node(players, "Slots", W::Box{{0, 0}, {1, 1}, {0, -12}, {0, -24}}));
    AddRoomChat(players);
}

void PlaySetupTemplates::AddLoading(GameObject& canvas) {
    GameObject& root = M::Panel(canvas, "MenuLoading");
    // This image is left as a touch target, unlike the overlays, because the panel has to catch
    // presses while it is shown.
    auto* dim = root.AddComponent<engine::Image>();
    dim->SetColor({0, 0, 0, 0.7f});
    M::StaticLabel(root, "Caption", "CONNECTING...", 22, W::At({0.5f, 0.5f}, {0, 0}, {300, 40}),
                   TextAnchor::MiddleCenter, true);
    root.AddComponent<MenuLoading>();
}

}  // namespace kestrel

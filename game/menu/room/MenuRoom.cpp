/*
 * Runs the room lobby: picks a side for the joining player, publishes the player's properties, and
 * draws the room's name, map and slots. OnJoinedRoom does the setup once and then calls
 * UpdateInfo, which rebuilds the display from the room's current data. The side is worked out from
 * the player list and a repeatable draw, so clients with the same list reach the same result
 * without asking each other.
 */
#include "game/menu/room/MenuRoom.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/ContentHash.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/MenuStateManager.h"
#include "game/foundation/Util.h"
#include "game/foundation/connection/RoomConnection.h"
#include "game/menu/room/MenuRoomService.h"
#include "game/menu/room/PlayerItemObj.h"
#include "game/menu/room/RoomTimer.h"
#include "game/menu/shell/MenuFades.h"
#include "game/progression/RankManager.h"
#include "game/services/Analytics.h"

namespace kestrel {

// The smaller side gets the player. On equal counts the draw decides: 0.5 and below gives T,
// anything above gives CT.
Team MenuRoom::ChooseTeam(int ctPlayers, int tPlayers, float draw) {
    if (tPlayers > ctPlayers) return Team::CT;
    if (tPlayers < ctPlayers) return Team::T;
    return draw <= 0.5f ? Team::T : Team::CT;
}

// Depends only on the room's name and the actor number, so any client can work out another
// player's draw.
float MenuRoom::TieDraw(const std::string& roomName, int actor) {
    // A hash of fixed bytes (the actor's low byte first), so every platform draws the same.
    engine::ContentHash hash;
    hash.Add(roomName.data(), roomName.size());
    const auto bits = static_cast<std::uint32_t>(actor);
    const unsigned char actorBytes[] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                        static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    hash.Add(actorBytes, sizeof actorBytes);
    // The top 24 bits of the 64-bit hash are divided by 2^24, giving a value from 0 up to but not
    // including 1. A float holds 24 bits exactly, so nothing rounds up to 1.
    return static_cast<float>(hash.Value() >> 40) / static_cast<float>(1ull << 24);
}

// Players who joined earlier may not have published a side yet, so their choices are worked out
// first, in actor order. Say actor 1 is CT, actor 2 has no side and `me` is 3: counts of 1 and 0
// put actor 2 on T, and the tie at 1 to 1 is settled by the draw for actor 3.
Team MenuRoom::ChooseTeamOnJoin(const std::vector<RoomPlayerInfo>& players, int me, const std::string& roomName) {
    std::vector<RoomPlayerInfo> others;
    // The local player's own entry is left out, so a side it may still carry does not count.
    for (const auto& p : players)
        if (p.actorNumber != me) others.push_back(p);
    std::sort(others.begin(), others.end(),
              [](const RoomPlayerInfo& a, const RoomPlayerInfo& b) { return a.actorNumber < b.actorNumber; });
    int ct = 0;
    int t = 0;
    for (const auto& p : others) {
        if (p.team == Team::CT) ++ct;
        if (p.team == Team::T) ++t;
    }
    for (const auto& p : others) {
        // Later actors without a side are skipped; they will count this player when they choose.
        if (p.team != Team::Null || p.actorNumber > me) continue;
        (ChooseTeam(ct, t, TieDraw(roomName, p.actorNumber)) == Team::CT ? ct : t) += 1;
    }
    return ChooseTeam(ct, t, TieDraw(roomName, me));
}

// CT players fill from the front, and the T side is padded before its players, so they sit at the
// bottom of their column. With two CT and one T, slots 0 and 1 are taken, 2 to 8 are empty and 9
// holds the T player. Players without a side get no slot.
std::vector<std::optional<RoomPlayerInfo>> MenuRoom::Slots(const std::vector<RoomPlayerInfo>& players) {
    std::vector<std::optional<RoomPlayerInfo>> slots;
    for (const auto& p : players)
        if (p.team == Team::CT) slots.emplace_back(p);
    while (slots.size() < kSlotsPerSide) slots.emplace_back();
    int tCount = static_cast<int>(std::count_if(players.begin(), players.end(),
                                                [](const RoomPlayerInfo& p) { return p.team == Team::T; }));
    while (static_cast<int>(slots.size()) < kSlotsPerSide + std::max(0, kSlotsPerSide - tCount)) slots.emplace_back();
    for (const auto& p : players)
        if (p.team == Team::T) slots.emplace_back(p);
    return slots;
}

void MenuRoom::Refresh() {
    // Both conditions are needed, so the panel also hides when the room is lost while the menu
    // state still says Room.
    bool visible = MenuStateManager::NowIs(MenuState::Room) && RoomConnection::InRoom();
    MenuFades::FadeTo(canvasGroup.Get(), visible ? 1.f : 0.f, kFade);
    MenuFades::SetClickable(canvasGroup.Get(), visible);
}

void MenuRoom::OnJoinedRoom() {
    IMenuRoom* room = MenuRoomService::Find();
    if (!room) return;
    // The side is chosen before anything is written, from the list as it stands on joining.
    Team team = ChooseTeamOnJoin(room->Players(), room->LocalActorNumber(), room->GetRoomString("name").value_or(""));
    room->SetLocalTeam(team);
    room->SetLocalRank(RankManager::Get().level);
    GameInfo& info = GameInfo::Get();
    info.map = MapsManager::GetMapById(room->GetRoomString("map").value_or(""));
    // The mode is derived from the map and not read from the room, so the map must be set first.
    info.gameMode = MapsManager::GetMapGameMode(info.map);
    info.playerTeam = team;
    room->ResetLocalMatchProperties();
    room->SetAutomaticallySyncScene(true);
    room->SetLocalReady(true);
    Analytics::IncreaseJoinedRoomsCount();
    Analytics::LogMainMenuMultiplayerRoomJoined(info.gameMode, info.map, static_cast<int32_t>(room->Players().size()),
                                                team);
    UpdateInfo();
    if (auto* timer = engine::Engine::Get().FindObjectOfType<RoomTimer>(true)) timer->StartTimer();
}

void MenuRoom::UpdateInfo() {
    IMenuRoom* room = MenuRoomService::Find();
    if (!room) return;
    std::string name = room->GetRoomString("name").value_or("");
    // The cast to unsigned char in the lambda's parameter matters: toupper is undefined for
    // negative values, which bytes outside ASCII can have.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    if (roomNameText) roomNameText->SetText(name);
    Map map = MapsManager::GetMapById(room->GetRoomString("map").value_or(""));
    // For Map::Menu the picture is left as it was.
    if (roomMapImage && map != Map::Menu) roomMapImage->SetSprite(MapsManager::GetMapImage(map));
    if (!playersHolder) return;
    Util::DestroyAllChilds(playersHolder->GetTransform());
    auto slots = Slots(room->Players());
    for (size_t i = 0; i < slots.size(); ++i) {
        engine::GameObject* slot = engine::Instantiate(playerPrefab, playersHolder->GetTransform());
        if (!slot) return;
        bool ctSide = i < kSlotsPerSide;
        if (auto* rect = slot->GetComponent<engine::RectTransform>()) {
            // Two columns of five: CT on the left, T on the right.
            float row = static_cast<float>(ctSide ? i : i - kSlotsPerSide);
            rect->SetAnchors({ctSide ? 0.f : 0.5f, 1}, {ctSide ? 0.5f : 1.f, 1});
            // Rows step downwards by the slot height plus a gap of 4, starting again at the top
            // for the T column.
            rect->SetAnchoredPosition({0, -row * (kSlotHeight + 4)});
        }
        bool taken = slots[i].has_value();
        engine::Color back = ctSide ? (taken ? ctPlayer : ctPlayerNone) : (taken ? tPlayer : tPlayerNone);
        if (auto* item = slot->GetComponent<PlayerItemObj>()) item->Setup(taken ? slots[i]->nickname : "", back);
    }
}

void MenuRoom::Close() {
    RoomConnection::LeaveRoom();
    MenuStateManager::UpdateState(MenuState::Maps);
}

}  // namespace kestrel

/*
 * Runs several game clients in one process against a loopback room service, and keeps what each of
 * them heard for the tests to check. A member is connected, put in the room and given a side, then
 * gets its roster and rules; after that frames are stepped for the members together. A reported
 * death goes out as a call and property writes, which come back through the roster callbacks into
 * the player records and, for a level, on to the rules. Game singletons belong to the current
 * engine, so code that reaches them from a test first opens a scope on that member's engine.
 */
#include "tests/game/multiplayer/rules/OnlineRoom.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/time/Coroutine.h"
#include "engine/tween/TweenService.h"
#include "game/foundation/GameInfo.h"
#include "game/match/gungame/GunGameRoundManager.h"
#include "game/multiplayer/properties/Extensions.h"
#include "game/multiplayer/properties/MpConstants.h"
#include "game/profile/PrefsManager.h"
#include "rooms/protocol/Value.h"

namespace kestrel::test {

namespace {

// Resolved at each call rather than kept, because the answer depends on which member's engine is
// current.
rooms::RoomClient& ClientOfThisGame() { return ConnectionManager::get()->Client(); }

// A type not handled here, such as a float, becomes "?", so journal entries can be told apart only
// for bools, 32-bit integers and strings.
std::string Show(const rooms::Value& value) {
    if (const bool* b = value.As<bool>()) return *b ? "true" : "false";
    if (const std::int32_t* n = value.As<std::int32_t>()) return std::to_string(*n);
    if (const std::string* s = value.As<std::string>()) return *s;
    return value.IsNull() ? "null" : "?";
}

}  // namespace

void FakeRoster::MakeRecords() {
    for (const rooms::RoomPlayer& player : ClientOfThisGame().Players()) {
        // Spawn comes again in later rounds; skipping known actors keeps their kills, deaths and
        // level, while a player who joined since gets a record.
        if (GetPlayerData(player.actor)) continue;
        playersData.push_back(std::make_shared<PlayerData>(player.nickname, Extensions::GetTeam(player), player.actor));
    }
}

void FakeRoster::Revive() {
    rooms::RoomClient& client = ClientOfThisGame();
    if (auto me = GetPlayerData(client.LocalActor())) me->dead = false;
    // The property is written only when it is set, which spares the service's limited write rate.
    // The local record above is cleared at once, without waiting for the property to come back.
    if (const rooms::RoomPlayer* me = client.LocalPlayer(); me && Extensions::IsDead(*me))
        Extensions::SetDead(client, *me, false);
}

void FakeRoster::Spawn() {
    MakeRecords();
    ++spawns;
    spawnTimes.push_back(engine::Time::time());
    Revive();
}

// The actor id is ignored: the local player is the one revived, and the call is counted apart from
// Spawn.
void FakeRoster::SpawnCharacter(int) {
    ++respawns;
    Revive();
}

void FakeRoster::OnPlayerPropertiesUpdate(int actorNumber, const rooms::Table& changed) {
    std::shared_ptr<PlayerData> record = GetPlayerData(actorNumber);
    // Records exist only from the first Spawn on, so an update that comes earlier is logged and
    // dropped.
    if (!record) return engine::Log("WARNING UNKNOWN PLAYER, actorId:" + std::to_string(actorNumber));
    // Null for a key that is absent or holds another type, so the record's field keeps its old
    // value.
    auto number = [&](const char* key) -> const std::int32_t* {
        const rooms::Value* value = changed.Find(key);
        return value ? value->As<std::int32_t>() : nullptr;
    };
    if (const rooms::Value* dead = changed.Find(MpConstants::playerPropDead); dead && dead->As<bool>())
        record->dead = *dead->As<bool>();
    if (const std::int32_t* kills = number(MpConstants::playerPropKills)) record->kills = *kills;
    if (const std::int32_t* deaths = number(MpConstants::playerPropDeaths)) record->deaths = *deaths;
    if (const std::int32_t* level = number(MpConstants::playerPropGGLevel)) {
        // Stored before the rules are told, so that rules reading the record find the new level.
        // Rules that are not gun game rules fail the cast and hear nothing.
        record->ggLevel = *level;
        if (auto* rules = dynamic_cast<GunGameRoundManager*>(RoundManager::get()))
            rules->UpdatePlayerGGLevel(actorNumber, *level);
    }
}

void FakeRoster::OnPlayerLeftRoom(int actorNumber) {
    // The record stays in the list, only marked, so the player's counters outlive the leave.
    if (std::shared_ptr<PlayerData> record = GetPlayerData(actorNumber)) record->isLeftRoom = true;
}

void RoomJournal::OnRoomPropertiesUpdate(const rooms::Table& changed) {
    for (const rooms::TableEntry& entry : changed) {
        // Both vectors grow together: times[i] belongs to changes[i].
        changes.push_back(entry.key.Name() + "=" + Show(entry.value));
        times.push_back(engine::Time::time());
    }
}

float RoomJournal::TimeOf(const std::string& change) const {
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (changes[i] == change) return times[i];
    return -1;
}

int RoomJournal::RemainingBefore(const std::string& change) const {
    const std::string key = std::string(MpConstants::roomPropRemainingTime) + "=";
    int remaining = -1;
    for (const std::string& c : changes) {
        // Compared before the entry is parsed, so asking about a remaining-time entry gives the
        // value before it. With remaining times 110 and 109 heard and then the change, the result
        // is 109.
        if (c == change) return remaining;
        if (c.rfind(key, 0) == 0) remaining = std::stoi(c.substr(key.size()));
    }
    return -1;
}

int RoomJournal::NonZeroChanges(const std::string& key) const {
    int count = 0;
    // The "=" in the prefix keeps a longer key that starts with the same text from being counted.
    for (const std::string& change : changes)
        if (change.rfind(key + "=", 0) == 0 && change != key + "=0" && change != key + "=false") ++count;
    return count;
}

float RoomMember::Time() const { return engine->GetTime().time; }

void OnlineRulesTest::SetUp() {
    std::string error;
    ASSERT_TRUE(service.Start(error)) << error;
    paceStart = std::chrono::steady_clock::now();
}

void OnlineRulesTest::TearDown() {
    // Authority checks: the service refuses a non-master's round writes and a second win for one
    // round, and tells the writer; no client may have been told anything.
    for (const auto& member : members) EXPECT_TRUE(member->journal.errors.empty()) << member->name << ": " << member->journal.errors.front();
    for (auto& member : members) {
        // Engines go while the journals they report to still exist, and each before its store, to
        // which PrefsManager was given a plain pointer.
        member->engine.reset();
        member->store.reset();
    }
    members.clear();
    service.Stop();
}

RoomMember& OnlineRulesTest::Connect(const std::string& name, GameMode mode) {
    auto member = std::make_unique<RoomMember>();
    member->name = name;
    member->engine = std::make_unique<engine::Engine>();
    // Everything below installs into or reads from the current engine, so the scope has to open
    // first.
    engine::Engine::Scope scope(*member->engine);
    engine::CoroutineService::Install(*member->engine);
    engine::TweenService::Install(*member->engine);
    member->store = engine::KeyValueStore::Open(member->dataDir / "prefs.sqlite");
    PrefsManager::SetStore(member->store.get());
    PrefsManager::SaveNickname(name);
    GameInfo::Get().isMp = true;
    GameInfo::Get().gameMode = mode;
    GameInfo::Get().map = Map::Dust;
    member->manager = &ConnectionManager::Install(service.Settings());
    // Registered before connecting, so the journal misses nothing the client reports.
    member->manager->Client().AddCallbackTarget(member->journal);
    member->manager->Connect(true);
    // Added before the wait, since only listed members are stepped. The member lives on the heap,
    // so references to it stay valid as the vector grows.
    members.push_back(std::move(member));
    RoomMember& added = *members.back();
    EXPECT_TRUE(RunUntil([&] { return added.Client().InLobby(); }));
    return added;
}

void OnlineRulesTest::EnterRoom(RoomMember& member) {
    {
        engine::Engine::Scope scope(*member.engine);
        // An empty name means no room yet: this member creates it, and the name kept below leads
        // the later ones to it.
        if (roomName.empty())
            member.manager->CreateRoom(GameInfo::Get().map);
        else
            member.manager->JoinRoom(roomName);
    }
    ASSERT_TRUE(RunUntil([&] { return member.Client().InRoom(); }));
    roomName = member.Client().RoomName();
}

RoomMember& OnlineRulesTest::Join(const std::string& name, Team team, GameMode mode) {
    RoomMember& member = Connect(name, mode);
    EnterRoom(member);
    {
        engine::Engine::Scope scope(*member.engine);
        Extensions::SetTeam(member.Client(), *member.Client().LocalPlayer(), team);
        GameInfo::Get().playerTeam = team;
    }
    // Every member knows every side before the match starts.
    EXPECT_TRUE(RunUntil([&] {
        for (const auto& m : members) {
            const rooms::RoomPlayer* seen = m->Client().FindPlayer(member.Actor());
            if (!seen || Extensions::GetTeam(*seen) != team) return false;
        }
        return true;
    }));
    return member;
}

void OnlineRulesTest::Step() {
    for (const auto& member : members)
        if (!member->frozen) member->engine->Step(kFrame);
    // Advances even for frozen members, whose own engine clocks fall behind it.
    gameTime += kFrame;
    // The wall time at which this frame may end: 0.05 s of game time at pace 12 is about 4.2 ms.
    const auto due = paceStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(gameTime / kPace));
    // Even when behind schedule it sleeps at least 200 microseconds, leaving the network a moment.
    std::this_thread::sleep_until(std::max(due, std::chrono::steady_clock::now() + std::chrono::microseconds(200)));
}

bool OnlineRulesTest::RunUntil(const std::function<bool()>& done, float gameSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    // The extra frame makes up for truncation: 3 s gives 61 frames. The condition is tested before
    // each step and once after the last, so one that already holds costs no frame.
    const int frames = static_cast<int>(gameSeconds / kFrame) + 1;
    for (int i = 0; i < frames && std::chrono::steady_clock::now() < deadline; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

void OnlineRulesTest::RunFor(float gameSeconds) {
    // Adding a half rounds to the nearest frame, so 0.5 s is 10 frames despite float error.
    const int frames = static_cast<int>(gameSeconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) Step();
}

void OnlineRulesTest::ReportDeath(RoomMember& victim, RoomMember* killer, bool headshot) {
    engine::Engine::Scope scope(*victim.engine);
    rooms::RoomClient& client = victim.Client();
    // An actor id of -1 tells the rules that nobody is credited.
    const std::int32_t killerActor = killer ? killer->Actor() : -1;
    client.RaiseCall(MpConstants::rulesSceneNetId, "OnPlayerDeath", rooms::CallTarget::All,
                     {rooms::Value(killerActor), rooms::Value(victim.Actor()), rooms::Value(headshot)});
    const rooms::RoomPlayer& me = *client.LocalPlayer();
    // Counters are written as absolute values, one above what this client currently sees, so an
    // earlier death must have come back before the next is reported.
    Extensions::SetDeaths(client, me, Extensions::GetDeaths(me) + 1);
    Extensions::SetDead(client, me, true);
    // The victim's client writes the killer's count too; a killer no longer found in the room gets
    // none.
    if (const rooms::RoomPlayer* credited = killer ? client.FindPlayer(killerActor) : nullptr)
        Extensions::SetKills(client, *credited, Extensions::GetKills(*credited) + 1);
}

}  // namespace kestrel::test

/*
 * Drives a match round by round through room properties and one call, "StartGame". The master
 * resets the properties and calls StartGame on all clients; each then spawns the round and ticks
 * once a second. When the master's CheckRoundEnd finds a winner it just raises that team's win
 * count, and the change, coming in through OnRoomPropertiesUpdate, runs OnRoundEnd on each client.
 * That leads either to DelayedRestart, which loops back to MasterStartGame, or to the end of the
 * match. The flags and the clock number keep late ticks and repeated messages from acting twice.
 */
#include "game/multiplayer/rules/MpClassicRoundManager.h"

#include "engine/core/Log.h"
#include "game/foundation/Util.h"
#include "game/foundation/views/MatchHudViews.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/PlayersManager.h"
#include "game/match/bomb/BombPlaceManager.h"
#include "game/multiplayer/properties/Extensions.h"
#include "game/multiplayer/properties/MpConstants.h"
#include "game/multiplayer/rules/RoundEndRules.h"
#include "rooms/client/RoomClient.h"

namespace kestrel {

using namespace engine;

void MpClassicRoundManager::Awake() {
    AttachToRoom(*this);
}

void MpClassicRoundManager::OnDestroy() {
    DetachFromRoom();
    // Makes an OnGameEnd that still arrives return at once.
    gameEnded = true;
    // No pending tick carries the new number, so the chain stops here.
    ++clock;
}

void MpClassicRoundManager::OnSceneLoaded() {
    MasterStartGame();
}

void MpClassicRoundManager::MasterStartGame() {
    rooms::RoomClient* client = Client();
    // Other clients stop here and wait for the master's "StartGame".
    if (!client || !client->IsMasterClient()) return;
    // Every client reads this state once "StartGame" arrives, which the room delivers after it.
    Extensions::SetRoundEnded(*client, false);
    Extensions::SetRemainingTime(*client, kRoundTime);
    Extensions::SetBombPlanted(*client, Plant::None);
    Extensions::SetBombDefused(*client, false);
    MasterCallAll("StartGame");
}

void MpClassicRoundManager::StartGame() {
    // A restart still running here (this client heard the round's end late) is overtaken by the
    // master's next round; the last round's bodies go before the new ones come.
    if (restart) {
        // The old sequence must not run on into the new round, where it would end by starting yet
        // another one.
        StopCoroutine(restart);
        // With breakOver set, RoundBreak has run to its end and the bodies are not cleared a
        // second time here.
        if (PlayersManager* roster = PlayersManager::Get(); roster && !breakOver) roster->ClearSpawned();
    }
    restart = 0;
    winWritten = false;
    roundEndHandled = false;
    gameStarted = true;
    SpawnRound();
    // Must come before UpdateTime, which captures the number: with clock going from 3 to 4, a tick
    // still pending from the last round carries 3 and returns, so two chains never count the time
    // down together.
    ++clock;
    UpdateTime();
    AnnounceRound();
}

void MpClassicRoundManager::UpdateTime() {
    // The delayed call can come after this object is gone, so it holds a Ref and tests it instead
    // of using a bare `this`.
    Ref<MpClassicRoundManager> self(this);
    const int current = clock;
    Util::Delayed(kTick, [self, current] {
        if (self) self->Tick(current);
    });
}

void MpClassicRoundManager::Tick(int tickClock) {
    if (tickClock != clock) return;
    // Returning before UpdateTime ends the chain; the next StartGame begins another.
    if (IsRoundEnded() || roundEndHandled) return;
    // Every client keeps ticking but the master alone counts down, so a client that becomes master
    // carries on from the stored time at its next tick.
    if (rooms::RoomClient* client = Client(); client && client->IsMasterClient())
        Extensions::SetRemainingTime(*client, GetRemainingTime() - 1);
    UpdateTime();
    // The master shows the value it has just written, 119 after the first tick of a 120 second
    // round; the others show the last one they received.
    NotifyRoundTime(GetRemainingTime(), IsBombPlanted());
    CheckRoundEnd();
}

void MpClassicRoundManager::CheckRoundEnd() {
    rooms::RoomClient* client = Client();
    if (!client || !client->IsMasterClient()) return;
    // winWritten covers the time between the win count's write and the round's end being known;
    // the other two cover a round that is already over.
    if (IsRoundEnded() || winWritten || roundEndHandled) return;
    const auto& records = Records();
    RoundStanding standing;
    standing.remainingTime = GetRemainingTime();
    standing.bombPlanted = IsBombPlanted();
    standing.bombDefused = IsBombDefused();
    standing.ct = RoundEndRules::StandingOf(records, Team::CT);
    standing.t = RoundEndRules::StandingOf(records, Team::T);
    const std::optional<Team> winner = RoundEndRules::DecideWinner(standing);
    if (!winner) return;
    // Set before the write, so that nothing the write sets off can count the same round again.
    winWritten = true;
    // Raising the count, say from 2 to 3, is the whole announcement: rewards and the restart
    // follow in OnRoundEnd once the change comes back.
    Extensions::SetTeamWinsCount(*client, *winner, GetTeamWinsCount(*winner) + 1);
}

void MpClassicRoundManager::CheckRoomProperty(const rooms::Table& changed, const char* key,
                                              const std::function<void(const rooms::Value&)>& action) {
    if (const rooms::Value* value = changed.Find(key)) action(*value);
}

void MpClassicRoundManager::OnRoomPropertiesUpdate(const rooms::Table& changed) {
    auto winFor = [this](Team team) {
        return [this, team](const rooms::Value& value) {
            const std::int32_t* count = value.As<std::int32_t>();
            // A count of 0 is a cleared score, not a win. Any other count that arrives ends the
            // round, so a win count must not be rewritten for another reason.
            if (count && *count != 0) OnRoundEnd(team);
        };
    };
    CheckRoomProperty(changed, MpConstants::roomPropCTWinsCount, winFor(Team::CT));
    CheckRoomProperty(changed, MpConstants::roomPropTWinsCount, winFor(Team::T));
    CheckRoomProperty(changed, MpConstants::roomPropBombPlanted, [](const rooms::Value& value) {
        const std::int32_t* site = value.As<std::int32_t>();
        // MasterStartGame writes Plant::None at each round start; that change, or a number that
        // names no site, must not raise the event.
        if (!site || (*site != static_cast<std::int32_t>(Plant::A) && *site != static_cast<std::int32_t>(Plant::B)))
            return;
        const Plant plant = static_cast<Plant>(*site);
        Util::Raise<IOnBombPlanted>([plant](IOnBombPlanted& l) { l.OnBombPlanted(plant); });
    });
    CheckRoomProperty(changed, MpConstants::roomPropBombDefused, [](const rooms::Value& value) {
        const bool* defused = value.As<bool>();
        // The false written at each round start is passed over in the same way.
        if (defused && *defused) Util::Raise<IOnBombDefused>([](IOnBombDefused& l) { l.OnBombDefused(); });
    });
}

void MpClassicRoundManager::OnBombPlanted(Plant plant) {
    // The bomb's time replaces what was left, whether 80 seconds or 10: both become 45, and the
    // ticks go on from there.
    if (rooms::RoomClient* client = Client(); client && client->IsMasterClient())
        Extensions::SetRemainingTime(*client, kBombTime);
    if (BombPlaceManager* sites = BombPlaceManager::get()) sites->SetBombPlanted(plant, false);
}

void MpClassicRoundManager::OnBombDefused() {
    // Decides at once rather than at the next tick, up to a second later.
    CheckRoundEnd();
}

void MpClassicRoundManager::OnPlayerDeath(int killerActorId, int killedActorId, bool headshot) {
    PlayersManager* roster = PlayersManager::Get();
    if (roster) {
        std::shared_ptr<PlayerData> killer = roster->GetPlayerData(killerActorId);
        std::shared_ptr<PlayerData> killed = roster->GetPlayerData(killedActorId);
        // The kill line needs both records, while the reward below needs just the killer's.
        if (killer && killed) MatchHud::AddKillInfo(*killer, *killed, headshot);
        // Kills, deaths and the dead flag reach every record through the player properties.
        if (killer && killerActorId >= 0 && killerActorId == LocalActor() && killerActorId != killedActorId) {
            if (headshot) killer->headshots += 1;
            // Each client pays its own player alone, so one kill is paid once. The actor must not
            // be negative, and killing oneself earns nothing.
            killer->coins += kKillReward;
        }
    }
    MatchHud::UpdateCoinsText();
    CheckRoundEnd();
}

void MpClassicRoundManager::OnRoundEnd(Team winnerTeam) {
    // If one update carries both win counts, the first one handled ends the round and the second
    // stops here.
    if (IsRoundEnded() || roundEndHandled) return;
    roundEndHandled = true;
    if (rooms::RoomClient* client = Client(); client && client->IsMasterClient())
        Extensions::SetRoundEnded(*client, true);
    // Coins are kept per client on the local record: 2000 for the winning team, 1400 otherwise.
    if (std::shared_ptr<PlayerData> me = LocalRecord())
        me->coins += me->team == winnerTeam ? kWinReward : kLoseReward;
    MatchHud::UpdateCoinsText();
    if (CheckEndGame()) {
        // StartGame clears roundEndHandled but not endGameStarted, so the closing sequence starts
        // once in this object's life.
        if (!endGameStarted) StartCoroutine(this, MasterEndsGameAfter(kEndDelay, *this));
        endGameStarted = true;
    } else {
        restart = StartCoroutine(this, DelayedRestart(winnerTeam));
    }
}

bool MpClassicRoundManager::CheckEndGame() {
    // The sum of both scores counts, not a lead: 6 to 1 plays on, 5 to 3 ends the match. A team
    // with nobody left in the room ends it at any score.
    return GetTeamWinsCount(Team::CT) + GetTeamWinsCount(Team::T) >= kMaxRounds || IsTeamLeft(Team::CT) ||
           IsTeamLeft(Team::T);
}

bool MpClassicRoundManager::IsTeamLeft(Team team) const {
    return RoundEndRules::NoneInRoom(Records(), team);
}

Coroutine MpClassicRoundManager::DelayedRestart(Team winnerTeam) {
    // StartGame reads this when it cuts the sequence short, to tell whether the round's bodies are
    // still to be cleared.
    breakOver = false;
    co_await RoundBreak(winnerTeam, 1.2f, 2.5f);
    breakOver = true;
    // A master that left just before its own sequence ended would leave the match waiting; the
    // next round's "StartGame" ends this wait on every other client.
    co_await WaitUntil{[this] { return IsMaster(); }};
    restart = 0;  // the round this starts must not stop the sequence that starts it
    MasterStartGame();
}

void MpClassicRoundManager::OnGameEnd() {
    // Two masters in turn (a switch during the end's pause) may each send it.
    if (gameEnded) return;
    Log("game ended");
    // Set before LeaveRoom, so that a second call during the leaving finds the match already
    // ended.
    gameEnded = true;
    GameResultsHolder& results = GameResultsHolder::Get();
    HandRecordsToResults();
    // The scores live in the room's properties, so they are copied out before LeaveRoom. Blue is
    // CT and red is T.
    results.blueWinsCount = GetTeamWinsCount(Team::CT);
    results.redWinsCount = GetTeamWinsCount(Team::T);
    LeaveRoom();
}

int MpClassicRoundManager::GetTeamWinsCount(Team team) const {
    const rooms::RoomClient* client = Client();
    return client ? Extensions::GetTeamWinsCount(*client, team) : 0;
}

bool MpClassicRoundManager::IsRoundEnded() const {
    const rooms::RoomClient* client = Client();
    return client && Extensions::IsRoundEnded(*client);
}

int MpClassicRoundManager::GetRemainingTime() const {
    const rooms::RoomClient* client = Client();
    // Without a client the default of 120 stands in, so a missing room does not look like a round
    // whose time has run out.
    return client ? Extensions::GetRemainingTime(*client) : MpConstants::defaultRemainingTime;
}

bool MpClassicRoundManager::IsBombPlanted() const {
    const rooms::RoomClient* client = Client();
    return client && Extensions::GetBombPlant(*client) != Plant::None;
}

bool MpClassicRoundManager::IsBombDefused() const {
    const rooms::RoomClient* client = Client();
    return client && Extensions::IsBombDefused(*client);
}

}  // namespace kestrel

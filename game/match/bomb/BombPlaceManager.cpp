/*
 * Tracks at which site the bomb lies and answers position and patrol queries from that. A finished
 * plant or defuse enters through CompletePlant or CompleteDefuse, which write to the room online
 * and otherwise call SetBombPlanted or SetBombDefused, where the scene's listeners are raised.
 * currentPlant is the shared state: a plant sets it, OnRoundStart resets it, and the CT zone check
 * and the patrol picks read it.
 */
#include "game/match/bomb/BombPlaceManager.h"

#include <glm/glm.hpp>

#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/Util.h"
#include "game/foundation/listeners/IOnBombDefused.h"
#include "game/foundation/listeners/IOnBombPlanted.h"
#include "game/match/PatrolPoint.h"
#include "game/match/bomb/BombNetwork.h"

namespace kestrel {

using engine::Vector3;

BombNetwork* BombNetwork::Online() { return GameInfo::Get().isMp ? Slot().installed : nullptr; }

namespace {

// A missing bomb is infinitely far away, so GetNearestPlant picks the other site (B when both are
// missing) and GetBombPlantInDistance passes it over.
float DistanceTo(const engine::Ref<engine::GameObject>& bomb, const Vector3& position) {
    return bomb ? glm::length(bomb->GetTransform()->Position() - position)
                : std::numeric_limits<float>::infinity();
}

}  // namespace

bool BombPlaceManager::IsInsideSite(Plant plant, const Vector3& position) const {
    const auto& lo = plant == Plant::A ? bombMinA : bombMinB;
    const auto& hi = plant == Plant::A ? bombMaxA : bombMaxB;
    // The first marker needs the smaller coordinate on every axis. With corners (0,0,0) and
    // (4,2,4), the point (2,1,2) is inside, while (2,0,2) lies on the lower face and is not.
    if (!lo || !hi) return false;
    return Util::IsGreater(position, lo->Position()) && Util::IsLesser(position, hi->Position());
}

bool BombPlaceManager::IsPlayerInPlantZone(const CharacterBehaviour& character) const {
    if (!character.playerData) return false;
    Vector3 position = character.GetTransform()->Position();
    switch (character.playerData->team) {
        case Team::T:
            return IsInsideSite(Plant::A, position) || IsInsideSite(Plant::B, position);
        case Team::CT:
            // None has to be ruled out first, because IsInsideSite treats it as B and would report
            // a CT player there as in the zone with no bomb planted.
            return currentPlant != Plant::None && IsInsideSite(currentPlant, position);
        default:
            return false;
    }
}

Plant BombPlaceManager::GetNearestPlant(const CharacterBehaviour& planter) const {
    Vector3 position = planter.GetTransform()->Position();
    return DistanceTo(bombA, position) < DistanceTo(bombB, position) ? Plant::A : Plant::B;
}

void BombPlaceManager::SetBombPlanted(Plant plant, bool notifyListeners) {
    // Set before the listeners run, so one that asks for a patrol point gets the new site.
    currentPlant = plant;
    SetBombVisible(true, plant);
    if (notifyListeners) Util::Raise<IOnBombPlanted>([plant](IOnBombPlanted& l) { l.OnBombPlanted(plant); });
}

void BombPlaceManager::SetBombDefused() {
    // currentPlant and the bomb model stay as they are until OnRoundStart.
    Util::Raise<IOnBombDefused>([](IOnBombDefused& l) { l.OnBombDefused(); });
}

void BombPlaceManager::CompletePlant(Plant site) {
    if (BombNetwork* network = BombNetwork::Online())
        network->WriteBombPlanted(site);
    else
        SetBombPlanted(site, true);
}

void BombPlaceManager::CompleteDefuse() {
    if (BombNetwork* network = BombNetwork::Online())
        network->WriteBombDefused();
    else
        SetBombDefused();
}

void BombPlaceManager::SetBombVisible(bool visible, Plant plant) {
    const auto& bomb = plant == Plant::A ? bombA : bombB;
    if (bomb) bomb->SetActive(visible);
}

PatrolPoint* BombPlaceManager::GetBombPatrolPoint() const {
    if (currentPlant == Plant::A) return aBombPatrolPoint.Get();
    if (currentPlant == Plant::B) return bBombPatrolPoint.Get();
    return Util::RandomBool(0.5f) ? aBombPatrolPoint.Get() : bBombPatrolPoint.Get();
}

PatrolPoint* BombPlaceManager::GetPlantPatrolPoint() const {
    const auto& points = currentPlant == Plant::A ? aPatrolPoints : bPatrolPoints;
    std::vector<PatrolPoint*> all, free;
    for (const auto& p : points) {
        if (!p) continue;
        all.push_back(p.Get());
        if (!p->IsCoped()) free.push_back(p.Get());
    }
    if (all.empty()) return nullptr;
    return Util::Random(free.empty() ? all : free);
}

PatrolPoint* BombPlaceManager::GetBombPlantInDistance(const CharacterBehaviour& character,
                                                      float distance) const {
    Vector3 position = character.GetTransform()->Position();
    // A is tested first: with a distance of 10, a body 8 from A and 3 from B still gets A's point.
    if (DistanceTo(bombA, position) < distance) return aBombPatrolPoint.Get();
    if (DistanceTo(bombB, position) < distance) return bBombPatrolPoint.Get();
    return nullptr;
}

void BombPlaceManager::Start() {
    // In other modes the child patrol points go together with the object.
    if (GameInfo::Get().gameMode != GameMode::Classic) engine::Destroy(GetGameObject());
}

void BombPlaceManager::OnRoundStart() {
    SetBombVisible(false, Plant::A);
    SetBombVisible(false, Plant::B);
    currentPlant = Plant::None;
}

}  // namespace kestrel

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Texture.h"
#include "game/sprays/IOnOwnedSprayCountChange.h"
#include "game/sprays/SprayInfo.h"
#include "tests/support/GameTest.h"

namespace kestrel::test {

// Hears every change of the owned stock.
class StockListener : public engine::Behaviour, public IOnOwnedSprayCountChange {
public:
    void OnOwnedSprayCountChange(OwnedSprayData data) override { heard.push_back(data); }
    std::vector<OwnedSprayData> heard;
};

// A game with a store and sprays registered as assets by hand.
class SpraysTest : public GameTest {
protected:
    std::shared_ptr<SprayInfo> AddSpray(const std::string& id, int price, int gPrice) {
        auto spray = std::make_shared<SprayInfo>();
        spray->texture = std::make_shared<engine::Texture>(4, 4);
        spray->price = price;
        spray->gPrice = gPrice;
        engine->GetResources().RegisterAsset("skins/sprays/" + id, spray);
        spray->name = id;
        return spray;
    }
    // A new run of the game on the same store.
    void Restart() {
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        PrefsManager::SetStore(store.get());
    }
    StockListener& Listen() {
        return *engine::GameObject::Create("Listener")->AddComponent<StockListener>();
    }
};

}  // namespace kestrel::test

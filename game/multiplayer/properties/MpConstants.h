#pragma once

#include <cstdint>

namespace kestrel {

// The keys of the room's and the players' custom properties: the whole shared vocabulary.
struct MpConstants {
    // Room.
    static constexpr const char* roomPropName = "name";
    static constexpr const char* roomPropGameMode = "gm";
    static constexpr const char* roomPropMap = "map";
    static constexpr const char* roomPropCreator = "crtr";
    static constexpr const char* roomPropTimer = "tmr";
    static constexpr const char* roomPropCTWinsCount = "ctwc";
    static constexpr const char* roomPropTWinsCount = "twc";
    static constexpr const char* roomPropRoundEnded = "rndend";
    static constexpr const char* roomPropRemainingTime = "rndrmtm";
    static constexpr const char* roomPropBombPlanted = "bmbplntd";
    static constexpr const char* roomPropBombDefused = "bmbdfsd";
    // Player.
    static constexpr const char* playerPropTeam = "plrteam";
    static constexpr const char* playerPropReady = "plrrdy";
    static constexpr const char* playerPropRankNumber = "plrrnk";
    static constexpr const char* playerPropKills = "plrkls";
    static constexpr const char* playerPropDeaths = "plrdths";
    static constexpr const char* playerPropDead = "plrded";
    static constexpr const char* playerPropGGLevel = "plrgglvl";

    // The room service's web-forwarding flag, set on "tmr", "rndrmtm" and "plrkls".
    static constexpr std::int32_t webForwardFlag = 1;

    // Scene identities (owner bits 0) of the map scene's objects that calls are addressed to.
    static constexpr std::int32_t rulesSceneNetId = 1;   // the rules spawner's object
    static constexpr std::int32_t soundsSceneNetId = 2;  // ShotSoundManager's object

    // Room property: the pace of a headless room's clients against the wall clock (absent: 1).
    static constexpr const char* roomPropTimeScale = "tscl";

    // What a reader assumes for an absent key.
    static constexpr std::int32_t defaultLobbyTimer = 30;
    static constexpr std::int32_t defaultRemainingTime = 120;
    static constexpr std::int32_t defaultRankNumber = 1;
    static constexpr std::int32_t defaultGGLevel = 1;
};

}  // namespace kestrel

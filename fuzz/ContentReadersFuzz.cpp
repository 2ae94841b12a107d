// Every content reader on the same bytes: maps (parse, then the game's validation), the bots'
// state graph, weapon records and the bounded JSON path itself. A reader may refuse the input;
// it must never crash, hang or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/store/ContentJson.h"
#include "game/bots/brain/StateGraph.h"
#include "game/combat/weapons/records/WeaponRecordReader.h"
#include "game/world/MapParser.h"
#include "game/world/MapValidator.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kestrel::engine::SetLogLevel(kestrel::engine::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kestrel;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    (void)engine::ContentJson::Parse<nlohmann::ordered_json>(text, reason);
    world::MapParseResult map = world::MapParser::ParseText(text, "fuzz.json");
    if (map.map) (void)world::MapValidator::ValidatePlayable(*map.map);
    (void)StateGraph::Parse(text, "fuzz.json");
    std::string error;
    (void)WeaponRecordReader::ReadText(text, "pistol1.json", error);
    return 0;
}

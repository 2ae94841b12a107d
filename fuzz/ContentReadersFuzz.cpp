// Every content reader on the same bytes: maps (parse, then the game's validation), the bots'
// state graph, the screens' label table, weapon and spray records, animation controllers and clips, and the
// bounded JSON path itself. A reader may refuse the input; it must never crash, hang or trip a
// sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "content/gen/icons/GeneratedIcons.h"
#include "engine/anim/AnimationContentLoader.h"
#include "engine/core/Resources.h"
#include "engine/core/Log.h"
#include "engine/store/ContentJson.h"
#include "game/bots/brain/StateGraph.h"
#include "game/menu/shell/Localization.h"
#include "game/combat/weapons/records/WeaponRecordReader.h"
#include "game/sprays/SprayRecordReader.h"
#include "game/world/MapParser.h"
#include "game/world/MapValidator.h"

namespace {

// The animation reader reads files: the input is written as a controller and as a clip here.
std::filesystem::path AnimFolder() {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / ("kestrel-fuzz-anim-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "clips");
        return dir;
    }();
    return folder;
}

// Spray records name their picture: the generated ones are there to be found.
kestrel::engine::Resources& Pictures() {
    static kestrel::engine::Resources resources = [] {
        kestrel::engine::Resources r;
        kestrel::content::RegisterGeneratedIcons(r);
        return r;
    }();
    return resources;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kestrel::engine::SetLogLevel(kestrel::engine::LogLevel::Off);
    AnimFolder();  // made before the clean-up is registered, so it outlives it
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(AnimFolder(), ec);
    });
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
    Localization labels;
    (void)labels.LoadText(Localization::kTableName, text, "localization.json");
    std::string error;
    (void)WeaponRecordReader::ReadText(text, "pistol1.json", error);
    (void)SprayRecordReader::ReadText(text, "camo_desert", "camo_desert.json", Pictures(), error);
    std::ofstream(AnimFolder() / "Fuzz.json", std::ios::binary | std::ios::trunc) << text;
    std::ofstream(AnimFolder() / "clips" / "FuzzClip.json", std::ios::binary | std::ios::trunc) << text;
    engine::AnimationContentLoader anim(AnimFolder());
    (void)anim.LoadController("Fuzz", error);
    (void)anim.LoadClip("FuzzClip", error);
    return 0;
}

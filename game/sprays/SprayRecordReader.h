#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace kestrel::engine {
class Resources;
}

namespace kestrel {

class SprayInfo;

// Spray records in JSON: {"texture": "skins/images/<id>", "price": 800, "gPrice": 0}. Every fault
// names the file and the field.
class SprayRecordReader {
public:
    static constexpr const char* kFolder = "skins/sprays";
    static constexpr const char* kPrefix = "skins/sprays/";

    // None, with `error` set, when the text is broken, a field is wrong or the picture is missing
    // from `resources`.
    static std::shared_ptr<SprayInfo> ReadText(const std::string& text, const std::string& id,
                                               const std::string& fileName, engine::Resources& resources,
                                               std::string& error);
    static std::shared_ptr<SprayInfo> ReadFile(const std::filesystem::path& file, engine::Resources& resources,
                                               std::string& error);
    // The pricing rule of a correct spray: exactly one price above 0, worth at least 300 coins
    // with a g-coin counted as 1000 coins. Empty when it holds.
    static std::string CheckPrices(const SprayInfo& spray);

    // Serves "skins/sprays/<id>" from `folder`/<id>.json and declares every file of the folder, so
    // the whole catalogue can be listed; a broken record is one error line naming its file.
    static void Register(engine::Resources& resources, const std::filesystem::path& folder);
};

}  // namespace kestrel

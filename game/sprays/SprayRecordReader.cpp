/*
 * Turns JSON spray records into SprayInfo assets and plugs them into the resource system. Register
 * lists a folder, declares one path per valid file name and installs a loader. That loader calls
 * ReadFile, which passes the text to ReadText for parsing and field checks. A failure comes back
 * as a null pointer with an error text, which the loader logs. CheckPrices is not part of this
 * path, so a record that breaks the pricing rule still loads.
 */
#include "game/sprays/SprayRecordReader.h"

#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Texture.h"
#include "engine/store/ContentJson.h"
#include "game/sprays/SprayIds.h"
#include "game/sprays/SprayInfo.h"

namespace kestrel {

namespace {

using Json = nlohmann::json;

// An absent key leaves `out` untouched, so the default of 0 stands. The error holds only the
// field; ReadText puts the file name in front.
bool ReadPrice(const Json& json, const char* key, int32_t& out, std::string& error) {
    auto it = json.find(key);
    if (it == json.end()) return true;  // absent: not sold in that currency
    // The range is tested on the 64-bit value before narrowing, so 3000000000 is refused instead
    // of turning into some other price. A value written as 800.0 is not an integer here and is
    // refused too.
    if (!it->is_number_integer() || it->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        it->get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        error = std::string("/") + key + ": not a whole number";
        return false;
    }
    out = static_cast<int32_t>(it->get<int64_t>());
    return true;
}

}  // namespace

std::shared_ptr<SprayInfo> SprayRecordReader::ReadText(const std::string& text, const std::string& id,
                                                       const std::string& fileName, engine::Resources& resources,
                                                       std::string& error) {
    std::string reason;
    std::optional<Json> parsed = engine::ContentJson::Parse<Json>(text, reason);
    if (!parsed) {
        error = fileName + ": /: not JSON (" + reason + ")";
        return nullptr;
    }
    if (!parsed->is_object()) {
        error = fileName + ": /: not an object";
        return nullptr;
    }
    auto spray = std::make_shared<SprayInfo>();
    // The id comes from the caller, not from the record; SprayCatalogue uses this name as its key.
    spray->name = id;
    std::string field;
    if (!ReadPrice(*parsed, "price", spray->price, field) || !ReadPrice(*parsed, "gPrice", spray->gPrice, field)) {
        error = fileName + ": " + field;
        return nullptr;
    }
    auto texture = parsed->find("texture");
    if (texture == parsed->end() || !texture->is_string()) {
        error = fileName + ": /texture: missing or not a resource path";
        return nullptr;
    }
    // The picture is loaded together with the record, so a spray without its picture never gets
    // out of this method.
    spray->texture = resources.Load<engine::Texture>(texture->get<std::string>());
    if (!spray->texture) {
        error = fileName + ": /texture: no picture at " + texture->get<std::string>();
        return nullptr;
    }
    return spray;
}

std::shared_ptr<SprayInfo> SprayRecordReader::ReadFile(const std::filesystem::path& file,
                                                       engine::Resources& resources, std::string& error) {
    auto text = engine::ContentJson::ReadFile(file, error);
    // The file name without its extension becomes the id: "red_star.json" gives "red_star".
    return text ? ReadText(*text, file.stem().string(), file.string(), resources, error) : nullptr;
}

std::string SprayRecordReader::CheckPrices(const SprayInfo& spray) {
    // The two tests are equal when both prices are above 0 or neither is, and both cases break the
    // rule.
    if ((spray.price > 0) == (spray.gPrice > 0)) return "needs exactly one of price and gPrice above 0";
    // Computed in 64 bits, because 1000 * gPrice leaves the 32-bit range from 2147484 on. A price
    // of 299 alone falls short; a gPrice of 1 counts as 1000 and passes.
    if (static_cast<int64_t>(spray.price) + 1000 * static_cast<int64_t>(spray.gPrice) < 300)
        return "worth less than 300 coins";
    return "";
}

void SprayRecordReader::Register(engine::Resources& resources, const std::filesystem::path& folder) {
    std::vector<std::string> paths;
    std::error_code ec;
    // With `ec` given, a folder that cannot be opened makes the loop empty instead of throwing;
    // the loader is still registered below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json" && SprayIds::IsValid(entry.path().stem().string()))
            paths.push_back(kPrefix + entry.path().stem().string());
    if (ec) engine::LogError(folder.string() + ": the spray records cannot be listed (" + ec.message() + ")");
    resources.DeclarePaths(paths);
    // The loader runs after this function has returned, so it keeps its own copy of `folder`.
    // `resources` is held by reference and must outlive the loader.
    resources.RegisterLoader(kPrefix, [&resources, folder](const std::string& path) -> std::shared_ptr<engine::Asset> {
        std::string id = path.substr(std::string_view(kPrefix).size());
        // Ids come from the store too: only plain names reach the file system.
        if (!SprayIds::IsValid(id)) return nullptr;
        std::string error;
        auto spray = ReadFile(folder / (id + ".json"), resources, error);
        if (!spray) engine::LogError(error);
        return spray;
    });
}

}  // namespace kestrel

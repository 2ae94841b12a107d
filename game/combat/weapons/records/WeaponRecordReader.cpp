/*
 * Reads weapon records from JSON and refuses one with a required field absent, of the wrong kind
 * or out of range, naming the file and the field. Register ties the catalogue's paths to Load,
 * which reads the file, has ReadText build the record, and then checks its animator controllers.
 * ReadText works through FieldReader, whose methods throw FieldError, and turns the exception into
 * the error string. A record is returned whole or not at all: on failure the pointer is null.
 */
#include "game/combat/weapons/records/WeaponRecordReader.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/store/ContentJson.h"
#include "game/catalogue/WeaponIds.h"
#include "game/combat/weapons/records/WeaponRecord.h"

namespace kestrel {
namespace {

using Json = nlohmann::json;

// A field fault, carrying the field's path for the message.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads typed fields of one JSON object and remembers its path, so a fault is named in full, as in
// weapon.scope.multiplierSpread. The node is held by reference, so the parsed document must
// outlive the reader. A fallback applies only when the key is absent: a value that is present but
// null, of the wrong type or out of range still throws.
class FieldReader {
public:
    FieldReader(const Json& node, std::string path) : node(node), path(std::move(path)) {}

    const Json& Required(const char* key) const {
        auto it = node.find(key);
        if (it == node.end()) throw FieldError(Name(key) + ": missing");
        return *it;
    }
    std::string String(const char* key) const {
        const Json& v = Required(key);
        if (!v.is_string()) throw FieldError(Name(key) + ": expected a string");
        return v.get<std::string>();
    }
    // The integer as written: checked against the range before it is narrowed, never wrapped.
    int Int(const char* key) const {
        return Int(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }
    // Four arguments make the field optional and three make it required: Int("price", 0, 0,
    // 100000) accepts a record without a price, while Int("damage", 1, 1000) throws without a
    // damage. The fallback itself is not checked against the range.
    int Int(const char* key, int fallback, int min, int max) const {
        if (!node.contains(key)) return fallback;
        return Int(key, min, max);
    }
    int Int(const char* key, int min, int max) const {
        const Json& v = Required(key);
        // A number written as 5.0 is a float to the parser, so it is refused here as well.
        if (!v.is_number_integer()) throw FieldError(Name(key) + ": expected an integer");
        // The parser keeps every non-negative integer unsigned, up to 2^64 - 1.
        const bool inRange =
            v.is_number_unsigned()
                ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::int64_t{max}) && v.get<std::int64_t>() >= min
                : v.get<std::int64_t>() >= min && v.get<std::int64_t>() <= max;
        // The comparison was made in 64 bits. For damage, 4294967297 is refused although it would
        // narrow to 1, and 2^64 - 1, which would read as -1 when signed, fails the unsigned upper
        // limit first.
        if (!inRange)
            throw FieldError(Name(key) + ": " + v.dump() + " is outside " + std::to_string(min) + ".." +
                             std::to_string(max));
        return static_cast<int>(v.get<std::int64_t>());
    }
    float Float(const char* key, float fallback, float min, float max) const {
        if (!node.contains(key)) return fallback;
        const Json& v = node[key];
        // Integers pass too, so both 1 and 1.0 are accepted.
        if (!v.is_number()) throw FieldError(Name(key) + ": expected a number");
        float f = v.get<float>();
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        if (!(f >= min && f <= max))
            throw FieldError(Name(key) + ": " + std::to_string(f) + " is outside " + std::to_string(min) +
                             ".." + std::to_string(max));
        return f;
    }
    bool Bool(const char* key, bool fallback) const {
        if (!node.contains(key)) return fallback;
        const Json& v = node[key];
        if (!v.is_boolean()) throw FieldError(Name(key) + ": expected true or false");
        return v.get<bool>();
    }
    // The nested reader carries the longer path, so its own faults are named from the root down.
    FieldReader Object(const char* key) const {
        const Json& v = Required(key);
        if (!v.is_object()) throw FieldError(Name(key) + ": expected an object");
        return FieldReader(v, Name(key));
    }
    bool Has(const char* key) const { return node.contains(key); }
    // The root's path is empty, which keeps a leading dot out of the name: "price" at the root,
    // "weapon.spread" inside the weapon.
    std::string Name(const char* key) const { return path.empty() ? key : path + "." + key; }
    const Json& Node() const { return node; }

private:
    const Json& node;
    std::string path;
};

// The position is the value: ReadText casts the index to WeaponType, so "Smgs" becomes 2. The
// order must follow the enum.
constexpr std::array<std::string_view, 6> kTypeNames = {"Pistols", "Heavy",  "Smgs",
                                                        "Rifles",  "Sniper", "Other"};
// Cast to OtherWeapon in the same way, so this order is fixed as well.
constexpr std::array<std::string_view, 3> kOtherNames = {"Bomb", "Armor", "FullArmor"};
// The order is free here, because ReadSettings only tests that the name is in the list and keeps
// the string.
constexpr std::array<std::string_view, 6> kModels = {"pistol", "smg", "rifle", "sniper", "shotgun", "lmg"};

// The match is exact, letter case included. A value that is not in the list throws with all the
// accepted names in the message, so a returned index is always valid.
template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, const std::string& value,
            const std::string& field) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == value) return static_cast<int>(i);
    std::string list;
    for (auto n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    throw FieldError(field + ": \"" + value + "\" is not one of " + list);
}

engine::Color ReadColor(const Json& v, const std::string& field) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        throw FieldError(field + ": expected [r, g, b] or [r, g, b, a]");
    // Alpha starts at 1, so three components give an opaque colour: [1, 0.5, 0] becomes (1, 0.5,
    // 0, 1).
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) throw FieldError(field + ": expected numbers");
        c[i] = v[i].get<float>();
        if (c[i] < 0 || c[i] > 1) throw FieldError(field + ": components lie in 0..1");
    }
    return engine::Color(c[0], c[1], c[2], c[3]);
}

// Expects fresh settings, since the colours are appended to what is there. The fallbacks repeat
// the defaults in WeaponSettings, and the ones here win for an absent key, so a default has to be
// changed in both places.
void ReadSettings(const FieldReader& w, WeaponSettings& s) {
    s.model = w.String("model");
    // Called only for its exception on an unknown model family; the index is not needed.
    IndexOf(kModels, s.model, w.Name("model"));
    const Json& colors = w.Required("detailColors");
    if (!colors.is_array() || colors.empty() || colors.size() > 8)
        throw FieldError(w.Name("detailColors") + ": expected 1 to 8 colours, one per detail");
    for (size_t i = 0; i < colors.size(); ++i)
        s.detailColors.push_back(
            ReadColor(colors[i], w.Name("detailColors") + "[" + std::to_string(i) + "]"));
    s.automatic = w.Bool("automatic", false);
    s.boltAction = w.Bool("boltAction", false);
    s.shotCount = w.Int("shotCount", 1, 1, 32);
    s.spread = w.Float("spread", 0.25f, 0, 45);
    s.projectileImpulse = w.Float("projectileImpulse", 400, 1, 2000);
    s.roundsPerMinutes = w.Int("roundsPerMinutes", 200, 1, 3000);
    s.cycledReload = w.Bool("cycledReload", false);
    s.canReloadWhenFull = w.Bool("canReloadWhenFull", true);
    s.automaticReloadOnEmpty = w.Bool("automaticReloadOnEmpty", false);
    s.automaticReloadOnEmptyDelay = w.Float("automaticReloadOnEmptyDelay", 0.25f, 0, 5);
    s.canReloadAimed = w.Bool("canReloadAimed", true);
    s.multiplierMovementSpeed = w.Float("multiplierMovementSpeed", 1, 0.1f, 2);
    // The JSON key is "magazine", shorter than the field's name.
    s.magazineCapacity = w.Int("magazine", 10, 1, 500);
    s.armsController = w.String("armsController");
    s.weaponController = w.String("weaponController");
    // The scope may be left out as a whole; the defaults of ScopeSettings then stand, which
    // describe a sight that is not a sniper scope.
    if (w.Has("scope")) {
        FieldReader sc = w.Object("scope");
        s.scope.sniper = sc.Bool("sniper", false);
        s.scope.fieldOfViewMultiplierAim = sc.Float("fieldOfViewMultiplierAim", 0.85f, 0.05f, 1);
        s.scope.fieldOfViewMultiplierAimWeapon = sc.Float("fieldOfViewMultiplierAimWeapon", 0.9f, 0.05f, 1);
        s.scope.multiplierSpread = sc.Float("multiplierSpread", 0.5f, 0, 1);
        s.scope.multiplierMouseSensitivity = sc.Float("multiplierMouseSensitivity", 0.8f, 0.05f, 2);
    }
}

// Only the last extension is cut: "info/a.b.json" gives "a.b", and a name without a dot comes back
// whole.
std::string StemOf(const std::string& fileName) {
    auto slash = fileName.find_last_of('/');
    std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    auto dot = base.rfind('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

}  // namespace

// Opens no file: fileName only serves the messages and the check of the id. The error string is
// written only on failure.
std::shared_ptr<WeaponRecord> WeaponRecordReader::ReadText(const std::string& text,
                                                           const std::string& fileName, std::string& error) {
    std::string reason;
    std::optional<Json> parsed = engine::ContentJson::Parse<Json>(text, reason);
    if (!parsed) {
        error = fileName + ": /: not JSON (" + reason + ")";
        return nullptr;
    }
    // The readers below refer into this document, which lives until the function returns.
    const Json& root = *parsed;
    if (!root.is_object()) {
        error = fileName + ": expected an object";
        return nullptr;
    }
    auto record = std::make_shared<WeaponRecord>();
    try {
        FieldReader r(root, "");
        record->id = r.String("id");
        record->name = record->id;  // records are the same weapon when their asset names match
        // The loader in Register finds a file by its id, so a different id inside would put one
        // weapon's record under another's path.
        if (record->id != StemOf(fileName))
            throw FieldError("id: \"" + record->id + "\" differs from the file name");
        record->weaponName = r.String("weaponName");
        record->price = r.Int("price", 0, 0, 100000);
        record->type = static_cast<WeaponType>(IndexOf(kTypeNames, r.String("type"), "type"));
        record->IsOtherWeapon = r.Bool("IsOtherWeapon", false);
        // Such an item ends here, before the damage and the weapon object, which are required of
        // real weapons. If the JSON has them anyway they are ignored, and the settings keep their
        // defaults.
        if (record->IsOtherWeapon) {
            record->otherWeaponType = static_cast<OtherWeapon>(
                IndexOf(kOtherNames, r.String("otherWeaponType"), "otherWeaponType"));
            return record;
        }
        record->mpWeaponIndex = r.Int("mpWeaponIndex", 0, 0, 63);
        record->damage = r.Int("damage", 1, 1000);
        record->weaponPrefab = kPrefabPrefix + record->id;
        ReadSettings(r.Object("weapon"), record->settings);
    } catch (const FieldError& e) {
        error = fileName + ": field " + e.what();
        return nullptr;
    } catch (const Json::exception& e) {
        // Catches what the JSON library itself throws, so the caller gets its message in the same
        // form as a field fault.
        error = fileName + ": " + e.what();
        return nullptr;
    }
    return record;
}

// Null can come from either step: a file that cannot be read or a record that is refused.
std::shared_ptr<WeaponRecord> WeaponRecordReader::ReadFile(const std::filesystem::path& file,
                                                           std::string& error) {
    auto text = engine::ContentJson::ReadFile(file, error);
    return text ? ReadText(*text, file.string(), error) : nullptr;
}

// Finds a misspelt controller, layer or state when the record is loaded, not when the animation is
// first played. It stops at the first fault, so mending one may bring up the next.
bool WeaponRecordReader::CheckControllers(const WeaponRecord& record, engine::Resources& resources,
                                          std::string& error) {
    if (record.IsOtherWeapon) return true;
    // Refers to the controller name inside the record, which outlives the table.
    struct Need {
        const std::string& controller;
        const char* field;
        std::vector<std::string_view> layers;
        std::vector<std::string_view> states;
    };
    // The arms controller must have named layers besides its states; the weapon's own is only
    // checked for states.
    const Need needs[] = {
        {record.settings.armsController,
         "weapon.armsController",
         {"Layer Overlay", "Layer Holster", "Layer Actions", "Layer Actions Arm Left",
          "Layer Actions Arm Right"},
         {"Fire", "Fire Empty", "Inspect", "Reload", "Reload Empty", "Reload Open", "Grenade Throw",
          "Knife Attack", "Unholster", "Holster"}},
        {record.settings.weaponController,
         "weapon.weaponController",
         {},
         {"Fire", "Reload", "Reload Empty", "Reload Open"}},
    };
    for (const Need& need : needs) {
        auto controller = resources.Load<engine::AnimatorController>("anim/" + need.controller);
        if (!controller) {
            error = "weapon " + record.id + ": " + need.field + " names \"" + need.controller +
                    "\", which is not a controller";
            return false;
        }
        for (auto layer : need.layers)
            if (controller->FindLayer(layer) < 0) {
                error = "weapon " + record.id + ": controller \"" + need.controller + "\" has no layer \"" +
                        std::string(layer) + "\"";
                return false;
            }
        for (auto state : need.states) {
            // Only the success of the lookup counts; the layer and state it fills in are not used.
            int l = -1, s = -1;
            if (!controller->ResolveState(state, -1, l, s)) {
                error = "weapon " + record.id + ": controller \"" + need.controller + "\" has no state \"" +
                        std::string(state) + "\"";
                return false;
            }
        }
    }
    return true;
}

std::shared_ptr<WeaponRecord> WeaponRecordReader::Load(const std::filesystem::path& file,
                                                       engine::Resources& resources, std::string& error) {
    auto record = ReadFile(file, error);
    // A record that reads well but names an unfit controller is dropped too, so callers need only
    // test for null.
    if (record && !CheckControllers(*record, resources, error)) record.reset();
    return record;
}

// The loader keeps its own copy of the folder but only a reference to resources, which must
// outlive it.
void WeaponRecordReader::Register(engine::Resources& resources, const std::filesystem::path& folder) {
    std::vector<std::string> paths;
    for (const auto& id : WeaponIds::ids) paths.push_back(WeaponIds::kInfoPath + id);
    resources.DeclarePaths(paths);
    resources.RegisterLoader(WeaponIds::kInfoPath,
                             [&resources, folder](const std::string& path) -> std::shared_ptr<engine::Asset> {
                                 // Cutting the prefix off the path leaves the id, so an id of "x"
                                 // is read from x.json in the folder.
                                 std::string id = path.substr(std::string_view(WeaponIds::kInfoPath).size());
                                 std::string error;
                                 auto record = Load(folder / (id + ".json"), resources, error);
                                 // The reason is logged here because only null goes back to the
                                 // caller; WeaponTemplate then leaves that weapon empty.
                                 if (!record) engine::LogError(error);
                                 return record;
                             });
}

}  // namespace kestrel

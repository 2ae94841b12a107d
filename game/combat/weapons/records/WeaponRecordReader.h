#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace kestrel::engine {
class Resources;
}

namespace kestrel {

class WeaponRecord;

// Reads weapon records from JSON. Every fault names the file and the field.
class WeaponRecordReader {
public:
    static constexpr const char* kPrefabPrefix = "weapons/prefabs/";

    // None, with `error` set, when the file is missing, broken or a field is wrong.
    static std::shared_ptr<WeaponRecord> ReadFile(const std::filesystem::path& file, std::string& error);
    static std::shared_ptr<WeaponRecord> ReadText(const std::string& text, const std::string& fileName,
                                                  std::string& error);
    // The arms and weapon controllers a gun record names exist (at "anim/<name>") and have every
    // layer and state the body plays.
    static bool CheckControllers(const WeaponRecord& record, engine::Resources& resources,
                                 std::string& error);

    // ReadFile, then CheckControllers against `resources`: what the game accepts as a record.
    static std::shared_ptr<WeaponRecord> Load(const std::filesystem::path& file, engine::Resources& resources,
                                              std::string& error);

    // Serves "weapons/info/<id>" from `folder`/<id>.json, loaded by Load; faults are logged as errors.
    static void Register(engine::Resources& resources, const std::filesystem::path& folder);
};

}  // namespace kestrel

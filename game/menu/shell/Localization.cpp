/*
 * Loads the label table from JSON and answers lookups by English text and language. Load reads the
 * file and hands its text to LoadText, which checks the whole frame before it replaces the stored
 * rows. Translate falls back to the English text, so a missing table, row or cell still gives a
 * readable label.
 */
#include "game/menu/shell/Localization.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/ContentJson.h"
#include "game/world/ContentPaths.h"

namespace kestrel {

bool Localization::Load(const std::string& name) {
    auto path = world::ContentPaths::ContentDir() / "texts" / "localization.json";
    std::ifstream file(path);
    if (!file) {
        engine::LogError(path.string() + ": cannot read the localization table");
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return LoadText(name, text.str(), path.string());
}

bool Localization::LoadText(const std::string& name, const std::string& text, const std::string& source) {
    std::string reason;
    auto doc = engine::ContentJson::Parse<nlohmann::json>(text, reason);
    if (!doc) {
        engine::LogError(source + ": /: not JSON (" + reason + ")");
        return false;
    }
    auto entries = doc->is_object() ? doc->find("entries") : doc->end();
    // The object test comes first because value() throws on any other JSON type.
    if (!doc->is_object() || doc->value("name", nlohmann::json()) != name || entries == doc->end() ||
        !entries->is_array()) {
        engine::LogError(source + ": no table named " + name);
        return false;
    }
    // Cleared only after the checks, so a failed load leaves the earlier table in use.
    languages.clear();
    rows.clear();
    if (auto list = doc->find("languages"); list != doc->end() && list->is_array())
        for (const auto& l : *list)
            if (l.is_string()) languages.push_back(l.get<std::string>());
    for (const auto& entry : *entries) {
        if (!entry.is_object()) continue;
        auto key = entry.find(kEnglish);
        if (key == entry.end() || !key->is_string()) continue;
        // Entries with the same English text share one row; where both fill a language, the later
        // one wins.
        auto& row = rows[key->get<std::string>()];
        // The English column is stored too, and cells that are not strings are dropped.
        for (const auto& [language, value] : entry.items())
            if (value.is_string()) row[language] = value.get<std::string>();
    }
    return true;
}

std::string Localization::Translate(const std::string& english) const {
    auto row = rows.find(english);
    if (row == rows.end()) return english;
    auto cell = row->second.find(selected);
    // An empty cell counts as missing, the same test as in Has.
    return cell == row->second.end() || cell->second.empty() ? english : cell->second;
}

bool Localization::Has(const std::string& english, const std::string& language) const {
    auto row = rows.find(english);
    if (row == rows.end()) return false;
    auto cell = row->second.find(language);
    return cell != row->second.end() && !cell->second.empty();
}

}  // namespace kestrel

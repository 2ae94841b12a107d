#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "game/foundation/GameContext.h"

namespace kestrel {

// The table of the screens' static labels, one column per language, keyed by the English text.
// The file is content/texts/localization.json:
//   {"name": "Localization", "languages": ["English", "Russian"], "entries": [{"English": ..}, ..]}
class Localization {
public:
    static constexpr const char* kTableName = "Localization";
    static constexpr const char* kEnglish = "English";
    static constexpr const char* kRussian = "Russian";

    static Localization& Get() { return GameContext::Get().Part<Localization>(); }

    // Reads the table named `name` from the content folder; false (logged) when it cannot.
    bool Load(const std::string& name);
    // Reads a table from JSON text; `source` names it in the error lines.
    bool LoadText(const std::string& name, const std::string& text, const std::string& source);
    void SelectLanguage(const std::string& language) { selected = language; }
    const std::string& Language() const { return selected; }
    // The label in the selected language; the English text itself when the table lacks it.
    std::string Translate(const std::string& english) const;
    // Whether the table holds a non-empty text of that label in `language`.
    bool Has(const std::string& english, const std::string& language) const;

private:
    std::string selected = kEnglish;
    std::vector<std::string> languages;
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> rows;
};

}  // namespace kestrel

/*
 * Reads typed values from a parsed JSON tree and keeps track of where each one sits. A cursor
 * joins a value with its JSON-pointer path and an error list; Field, OptionalField and
 * ForEachElement make child cursors with a longer path and the same list. On a mismatch a reader
 * adds one line, returns false and leaves its output alone, so a caller can carry on and collect
 * several errors in one pass. RejectUnknownKeys compares with the keys asked for so far, so it
 * belongs after the last field access.
 */
#include "game/world/JsonCursor.h"

#include <algorithm>
#include <cmath>

namespace kestrel::world {

namespace {

// "~" and "/" are escaped in JSON-pointer segments.
std::string EscapeSegment(std::string_view key) {
    std::string out;
    // Working character by character keeps an added "~" from being escaped again: "a/b~c" becomes
    // "a~1b~0c".
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// Gives -1 for a character that is not a hex digit, which ReadColor takes as a malformed colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Keeps pointers to the value and the error list, not copies, so both must outlive this cursor and
// its children.
JsonCursor::JsonCursor(const engine::Json& value, std::string path, Errors& errors)
    : value(&value), path(std::move(path)), errors(&errors) {}

void JsonCursor::Fail(std::string_view reason) const {
    // The root has an empty path, which is shown as "/".
    errors->push_back((path.empty() ? std::string("/") : path) + ": " + std::string(reason));
}

bool JsonCursor::ReadFloat(float& out) const {
    if (!value->is_number()) {
        Fail("expected a number");
        return false;
    }
    double d = value->get<double>();
    // The isfinite test is needed for NaN, which compares false with any limit. Exactly 1e6 is
    // still accepted.
    if (!std::isfinite(d) || std::fabs(d) > 1e6) {
        Fail("number out of range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool JsonCursor::ReadInt(int& out) const {
    // A value written as 5.0 is parsed as floating point and refused here, while ReadFloat accepts
    // both 5 and 5.0.
    if (!value->is_number_integer()) {
        Fail("expected an integer");
        return false;
    }
    auto v = value->get<int64_t>();
    if (v < -1000000 || v > 1000000) {
        Fail("integer out of range");
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool JsonCursor::ReadString(std::string& out) const {
    if (!value->is_string()) {
        Fail("expected a string");
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool JsonCursor::ReadVector3(engine::Vector3& out) const {
    if (!value->is_array() || value->size() != 3 ||
        !std::all_of(value->begin(), value->end(), [](const engine::Json& e) { return e.is_number(); })) {
        Fail("expected [x, y, z]");
        return false;
    }
    // Filled as a local first, so a bad third number does not leave `out` half changed.
    engine::Vector3 v;
    for (int i = 0; i < 3; ++i) {
        double d = (*value)[i].get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e6) {
            Fail("number out of range");
            return false;
        }
        v[i] = static_cast<float>(d);
    }
    out = v;
    return true;
}

bool JsonCursor::ReadColor(engine::Color& out) const {
    std::string s;
    // The comma expression copies the text and then tests its length, so s[0] is read only when
    // there are 7 characters, or 9 with alpha.
    bool ok = value->is_string() && (s = value->get<std::string>(), s.size() == 7 || s.size() == 9) && s[0] == '#';
    // Alpha starts at 1 and keeps that value in the seven-character form.
    float channels[4] = {0, 0, 0, 1};
    // Digit pairs start at 1, 3, 5 and 7 and fill channels 0 to 3: "#ff8000" gives 1, 128/255 and
    // 0. Both accepted lengths are odd, so s[i + 1] stays inside the text.
    for (size_t i = 1; ok && i < s.size(); i += 2) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) ok = false;
        else channels[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    if (!ok) {
        Fail("expected a colour \"#rrggbb\"");
        return false;
    }
    out = engine::Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool JsonCursor::ReadEnumByName(int& out, const std::vector<std::pair<const char*, int>>& names) const {
    if (value->is_string()) {
        const auto& s = value->get_ref<const std::string&>();
        for (const auto& [name, v] : names) {
            if (s == name) {
                out = v;
                return true;
            }
        }
    }
    // Reached for a value of the wrong type as well as for an unknown name. Three names read as:
    // expected "a", "b" or "c".
    std::string reason = "expected ";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) reason += (i + 1 == names.size()) ? " or " : ", ";
        reason += '"' + std::string(names[i].first) + '"';
    }
    Fail(reason);
    return false;
}

bool JsonCursor::ExpectObject() const {
    if (value->is_object()) return true;
    Fail("expected an object");
    return false;
}

std::optional<JsonCursor> JsonCursor::OptionalField(std::string_view key) {
    // Noted before anything is tested, because asking for a key is what makes it known to
    // RejectUnknownKeys.
    knownKeys.emplace_back(key);
    if (!value->is_object()) return std::nullopt;
    auto it = value->find(key);
    if (it == value->end()) return std::nullopt;
    return JsonCursor(*it, path + "/" + EscapeSegment(key), *errors);
}

std::optional<JsonCursor> JsonCursor::Field(std::string_view key) {
    auto field = OptionalField(key);
    // Stays silent when the value is not an object; ExpectObject reports that once, instead of a
    // "missing" line for each field.
    if (!field && value->is_object()) errors->push_back(path + "/" + EscapeSegment(key) + ": missing");
    return field;
}

void JsonCursor::RejectUnknownKeys() const {
    if (!value->is_object()) return;
    for (auto it = value->begin(); it != value->end(); ++it) {
        if (std::find(knownKeys.begin(), knownKeys.end(), it.key()) == knownKeys.end())
            errors->push_back(path + "/" + EscapeSegment(it.key()) + ": unknown key");
    }
}

bool JsonCursor::ForEachElement(const std::function<void(JsonCursor& element)>& visit) const {
    if (!value->is_array()) {
        Fail("expected an array");
        return false;
    }
    for (size_t i = 0; i < value->size(); ++i) {
        // Each element gets a cursor of its own, so its known keys are not mixed with those of its
        // neighbours. The cursor lives only during the visit.
        JsonCursor element((*value)[i], path + "/" + std::to_string(i), *errors);
        visit(element);
    }
    // True means the value was an array, even an empty one; errors inside the elements show only
    // in the error list.
    return true;
}

}  // namespace kestrel::world

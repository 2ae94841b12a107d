#include "engine/store/Json.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace kestrel::engine::json_detail {

double ShortestFloat(float value) {
    const double widened = value;
    if (!std::isfinite(value)) return widened;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    std::from_chars(text, written.ptr, shortest);
    // Decimal -> double -> float can round twice; keep the exact widening if that would change the float.
    return std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) == std::bit_cast<std::uint32_t>(value)
               ? shortest
               : widened;
}

std::string Dump(const Json& json, bool compact) {
    return json.dump(compact ? -1 : 2, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> Parse(std::string_view text) {
    Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

}  // namespace kestrel::engine::json_detail

/*
 * Checks the spray records of a content folder against the generated pictures, the needs of the
 * draws and each other's looks. It starts an engine of its own to load textures, so it declines
 * when one already exists. Records are listed and sorted, then read one by one; those that can't
 * be read are reported and left out of the later draw and thumbnail checks.
 */
#include "game/world/SprayContentCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "content/gen/icons/GeneratedIcons.h"
#include "content/gen/icons/sprays/SprayPictures.h"
#include "engine/core/Engine.h"
#include "engine/core/Texture.h"
#include "game/sprays/SprayInfo.h"
#include "game/sprays/SprayRecordReader.h"

namespace kestrel::world {

namespace {

// A picture shrunk to `side` × `side` colours, as a list shows it.
std::vector<engine::Color> Thumbnail(const engine::Texture& texture, int side) {
    // Alpha starts at 0 because it counts the pixels added to each cell.
    std::vector<engine::Color> out(size_t(side) * side, engine::Color(0, 0, 0, 0));
    const int w = texture.Width(), h = texture.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color c = texture.GetPixel(x, y);
            // Multiplying before dividing maps pixels to cells in whole numbers: in a picture 96
            // wide with side 24, x = 95 falls in column 23.
            engine::Color& t = out[size_t(y * side / h) * side + size_t(x * side / w)];
            t.r += c.r, t.g += c.g, t.b += c.b, t.a += 1;
        }
    // Turns sums into averages. The picture must be at least `side` pixels each way, or some cells
    // have a count of 0 to divide by.
    for (auto& c : out) c = engine::Color(c.r / c.a, c.g / c.a, c.b / c.a, 1);
    return out;
}

float Luminance(const engine::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Spread of brightness over the thumbnail: a flat picture reads as a blank square.
float Contrast(const std::vector<engine::Color>& thumb) {
    float mean = 0;
    for (const auto& c : thumb) mean += Luminance(c);
    mean /= float(thumb.size());
    float var = 0;
    for (const auto& c : thumb) var += (Luminance(c) - mean) * (Luminance(c) - mean);
    // The standard deviation: a single colour gives 0, half black and half white gives 0.5.
    return std::sqrt(var / float(thumb.size()));
}

float Difference(const std::vector<engine::Color>& a, const std::vector<engine::Color>& b) {
    float sum = 0;
    // Both lists must have the same length. If only red differs, by 0.06 everywhere, the result is
    // 0.02, which counts as alike below the limit of 0.03.
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
    return sum / float(a.size() * 3);
}

}  // namespace

std::vector<std::string> CheckSprays(const std::filesystem::path& contentDir) {
    if (engine::Engine::Exists()) return {"sprays: not checked (an engine is already running)"};
    constexpr int kThumb = 24;
    constexpr float kMinContrast = 0.05f, kMinDifference = 0.03f;
    std::vector<std::string> findings;
    // Declared before the sprays, so they are released before the engine is.
    engine::Engine engine;
    content::RegisterGeneratedIcons(engine.GetResources());
    const auto folder = contentDir / "skins" / "sprays";
    std::vector<std::shared_ptr<SprayInfo>> sprays;
    std::vector<std::string> recordIds;
    std::error_code ec;
    // With `ec`, a folder that can't be opened yields an empty listing instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") recordIds.push_back(entry.path().stem().string());
    if (ec) findings.push_back(folder.string() + ": cannot be listed (" + ec.message() + ")");
    // The binary search below needs this order, which also keeps findings steady, as directory
    // order is unspecified.
    std::sort(recordIds.begin(), recordIds.end());
    for (const std::string& id : recordIds) {
        std::string error;
        auto spray = SprayRecordReader::ReadFile(folder / (id + ".json"), engine.GetResources(), error);
        if (!spray) {
            findings.push_back(error);
            continue;
        }
        if (std::string problem = SprayRecordReader::CheckPrices(*spray); !problem.empty())
            findings.push_back((folder / (id + ".json")).string() + ": " + problem);
        if (!content::SprayPictures::Find(id))
            findings.push_back((folder / (id + ".json")).string() + ": no generated picture of that id");
        sprays.push_back(spray);
    }
    for (const auto& design : content::SprayPictures::Designs())
        if (!std::binary_search(recordIds.begin(), recordIds.end(), design.id))
            findings.push_back("sprays: picture " + design.id + " has no record");
    struct Pool {
        const char* name;
        std::function<bool(const SprayInfo&)> holds;
    };
    // One matching spray is enough for a pool, and pools overlap: price 20000 with gPrice 90 fits
    // both rare and epic. Epic ignores the price.
    for (const Pool& pool : {Pool{"common", [](const SprayInfo& s) { return s.price < 15000 && s.gPrice < 30; }},
                             Pool{"rare", [](const SprayInfo& s) { return s.price < 30000 && s.gPrice < 100; }},
                             Pool{"epic", [](const SprayInfo& s) { return s.gPrice >= 81 && s.gPrice <= 499; }}})
        if (std::none_of(sprays.begin(), sprays.end(), [&](const auto& s) { return pool.holds(*s); }))
            findings.push_back(std::string("sprays: no spray for a ") + pool.name + " draw");
    std::vector<std::vector<engine::Color>> thumbs;
    for (const auto& spray : sprays) {
        // One thumbnail per spray in the same order, so index i below means the same spray in both
        // lists.
        thumbs.push_back(Thumbnail(*spray->texture, kThumb));
        if (Contrast(thumbs.back()) < kMinContrast)
            findings.push_back("sprays: " + spray->name + " reads as a flat square at thumbnail size");
    }
    for (size_t i = 0; i < sprays.size(); ++i)
        for (size_t j = i + 1; j < sprays.size(); ++j)
            if (Difference(thumbs[i], thumbs[j]) < kMinDifference)
                findings.push_back("sprays: " + sprays[i]->name + " and " + sprays[j]->name + " look alike");
    return findings;
}

}  // namespace kestrel::world

/*
 * Turns JSON text into a map definition in one pass, gathering as many errors as it can before
 * giving up. ParseFile loads the bytes and passes them to ParseText, which parses the JSON and
 * lets MapReader walk it with a cursor per value. The Read* methods return nothing: problems go to
 * the error list shared by the cursors, and reading carries on with the next field. ParseText then
 * looks at that list, and a single entry is enough to withhold the map.
 */
#include "game/world/MapParser.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/store/ContentJson.h"
#include "game/world/JsonCursor.h"

namespace kestrel::world {

namespace {

using engine::Json;

// Reads one object's fields into a record; each Read* reports its own errors.
class MapReader {
public:
    // Every object reader follows this pattern: check the kind, ask for each field, then reject
    // leftovers. Field records the key as known even if its value turns out wrong, so a bad value
    // is not reported a second time as an unknown key.
    void ReadMap(JsonCursor root, MapDefinition& map) {
        if (!root.ExpectObject()) return;
        if (auto v = root.Field("version")) {
            int version = 0;
            // A wrong version is reported but does not stop the reading, so the other errors of
            // the file still appear in the same run.
            if (v->ReadInt(version) && version != MapDefinition::kFormatVersion)
                v->Fail("unsupported version " + std::to_string(version) + " (this build reads " +
                        std::to_string(MapDefinition::kFormatVersion) + ")");
        }
        if (auto v = root.Field("id")) v->ReadString(map.id);
        if (auto v = root.Field("name")) v->ReadString(map.displayName);
        if (auto v = root.Field("modes")) ReadModes(*v, map.modes);
        if (auto v = root.Field("shopRadius")) ReadPositive(*v, map.shopRadius);
        if (auto v = root.Field("sky")) ReadSky(*v, map.sky);
        // The record is appended first and filled in place, here and in the lists below. A bad
        // element therefore leaves a half-filled record, which does no harm because its error
        // keeps the whole map from being returned. The reference is used only until the next
        // element is appended.
        if (auto v = root.Field("lights")) v->ForEachElement([&](JsonCursor& e) { ReadLight(e, map.lights.emplace_back()); });
        if (auto v = root.Field("overviewCamera")) ReadCamera(*v, map.overviewCamera);
        if (auto v = root.OptionalField("menuCameraPath"))
            v->ForEachElement([&](JsonCursor& e) { ReadCamera(e, map.menuCameraPath.emplace_back()); });
        if (auto v = root.Field("geometry")) v->ForEachElement([&](JsonCursor& e) { ReadSolid(e, map.geometry.emplace_back()); });
        if (auto v = root.Field("spawnPoints"))
            v->ForEachElement([&](JsonCursor& e) { ReadSpawnPoint(e, map.spawnPoints.emplace_back()); });
        if (auto v = root.Field("waypoints")) ReadWaypoints(*v, map.waypoints);
        if (auto v = root.OptionalField("ladders"))
            v->ForEachElement([&](JsonCursor& e) { ReadLadder(e, map.ladders.emplace_back()); });
        // Must come after the last Field or OptionalField call: a key not yet asked for would be
        // reported as unknown. A new field in the format needs its read above this line.
        root.RejectUnknownKeys();
    }

private:
    // Zero counts as an error too. On failure `out` keeps the value it had.
    void ReadPositive(JsonCursor& c, float& out) {
        float v = 0;
        if (!c.ReadFloat(v)) return;
        if (v <= 0) c.Fail("expected a positive number");
        else out = v;
    }

    // Spawn points pass false, so "Null" is an unknown name there; patrol points pass true and may
    // name no team.
    void ReadTeam(JsonCursor& c, Team& out, bool allowNull) {
        if (allowNull) c.ReadEnum(out, {{"CT", Team::CT}, {"T", Team::T}, {"Null", Team::Null}});
        else c.ReadEnum(out, {{"CT", Team::CT}, {"T", Team::T}});
    }

    void ReadModes(JsonCursor& c, std::vector<GameMode>& out) {
        c.ForEachElement([&](JsonCursor& e) {
            GameMode m{};
            // Appended only on success, otherwise an unknown name would add the zero-valued mode.
            // An empty array gives an empty list without an error, and repeated names are kept.
            if (e.ReadEnum(m, {{"Classic", GameMode::Classic}, {"GunGame", GameMode::GunGame}})) out.push_back(m);
        });
    }

    void ReadSky(JsonCursor c, SkyDefinition& sky) {
        if (!c.ExpectObject()) return;
        if (auto v = c.Field("top")) v->ReadColor(sky.top);
        if (auto v = c.Field("horizon")) v->ReadColor(sky.horizon);
        if (auto v = c.Field("ambient")) v->ReadColor(sky.ambient);
        c.RejectUnknownKeys();
    }

    void ReadLight(JsonCursor& c, LightDefinition& light) {
        if (!c.ExpectObject()) return;
        // Has to be read before the branch below, which depends on it. If it is missing or
        // unreadable, light.type keeps its default and that decides which fields are expected.
        if (auto v = c.Field("type"))
            v->ReadEnum(light.type, {{"Directional", LightType::Directional}, {"Point", LightType::Point}});
        if (auto v = c.Field("color")) v->ReadColor(light.color);
        if (auto v = c.Field("intensity")) ReadPositive(*v, light.intensity);
        // Fields of the other kind are never asked for, so they end up as unknown keys: a "range"
        // on a directional light is an error, as is a "rotation" on a point light.
        if (light.type == LightType::Directional) {
            if (auto v = c.Field("rotation")) v->ReadVector3(light.rotation);
        } else {
            if (auto v = c.Field("position")) v->ReadVector3(light.position);
            if (auto v = c.Field("range")) ReadPositive(*v, light.range);
        }
        c.RejectUnknownKeys();
    }

    void ReadCamera(JsonCursor& c, CameraPose& pose) {
        if (!c.ExpectObject()) return;
        if (auto v = c.Field("position")) v->ReadVector3(pose.position);
        if (auto v = c.Field("rotation")) v->ReadVector3(pose.rotation);
        if (auto v = c.OptionalField("fieldOfView")) ReadPositive(*v, pose.fieldOfView);
        c.RejectUnknownKeys();
    }

    void ReadSolid(JsonCursor& c, Solid& solid) {
        if (!c.ExpectObject()) return;
        if (auto v = c.Field("shape"))
            v->ReadEnum(solid.shape,
                        {{"Box", SolidShape::Box}, {"Ramp", SolidShape::Ramp}, {"Stairs", SolidShape::Stairs}});
        if (auto v = c.Field("center")) v->ReadVector3(solid.center);
        if (auto v = c.Field("size")) {
            // The size is already stored when it is checked, but the error discards the map. For
            // example (4, 0, 2) is rejected for its flat y.
            if (v->ReadVector3(solid.size) && (solid.size.x <= 0 || solid.size.y <= 0 || solid.size.z <= 0))
                v->Fail("expected positive sizes");
        }
        if (auto v = c.OptionalField("yaw")) v->ReadFloat(solid.yaw);
        // Only stairs ask for "steps", so a box or ramp that has the key is rejected by
        // RejectUnknownKeys. The shape must be read earlier for this to work.
        if (solid.shape == SolidShape::Stairs) {
            // At most one error results: Field reports a missing key, ReadInt a wrong kind, and
            // the last test a count such as 1.
            if (auto v = c.Field("steps"); v && v->ReadInt(solid.steps) && solid.steps < 2)
                v->Fail("expected at least 2 steps");
        }
        if (auto v = c.Field("surface"))
            v->ReadEnum(solid.surface,
                        {{"Concrete", Surface::Concrete}, {"Metal", Surface::Metal}, {"Dirt", Surface::Dirt}});
        if (auto v = c.Field("color")) v->ReadColor(solid.color);
        c.RejectUnknownKeys();
    }

    void ReadSpawnPoint(JsonCursor& c, SpawnPointDefinition& point) {
        if (!c.ExpectObject()) return;
        if (auto v = c.Field("team")) ReadTeam(*v, point.team, false);
        if (auto v = c.Field("modes")) ReadModes(*v, point.modes);
        if (auto v = c.Field("position")) v->ReadVector3(point.position);
        if (auto v = c.OptionalField("yaw")) v->ReadFloat(point.yaw);
        c.RejectUnknownKeys();
    }

    void ReadPatrolPoint(JsonCursor& c, PatrolPointDefinition& point) {
        if (!c.ExpectObject()) return;
        if (auto v = c.Field("name")) v->ReadString(point.name);
        if (auto v = c.Field("position")) v->ReadVector3(point.position);
        if (auto v = c.Field("radius")) ReadPositive(*v, point.radius);
        if (auto v = c.Field("preferredTeam")) ReadTeam(*v, point.preferredTeam, true);
        // Required, but it may be an empty array for a point without look spots.
        if (auto v = c.Field("lookSpots"))
            v->ForEachElement([&](JsonCursor& e) { e.ReadVector3(point.lookSpots.emplace_back()); });
        c.RejectUnknownKeys();
    }

    void ReadPatrolPoints(JsonCursor& c, std::vector<PatrolPointDefinition>& out) {
        c.ForEachElement([&](JsonCursor& e) { ReadPatrolPoint(e, out.emplace_back()); });
    }

    void ReadBombSite(JsonCursor c, BombSiteDefinition& site) {
        if (!c.ExpectObject()) return;
        if (auto v = c.Field("boxMin")) v->ReadVector3(site.boxMin);
        if (auto v = c.Field("boxMax")) v->ReadVector3(site.boxMax);
        if (auto v = c.Field("bomb")) v->ReadVector3(site.bomb);
        if (auto v = c.Field("bombPoint")) ReadPatrolPoint(*v, site.bombPoint);
        if (auto v = c.Field("patrolPoints")) ReadPatrolPoints(*v, site.patrolPoints);
        c.RejectUnknownKeys();
    }

    void ReadWaypoints(JsonCursor c, WaypointsDefinition& waypoints) {
        if (!c.ExpectObject()) return;
        if (auto v = c.Field("patrolPoints")) ReadPatrolPoints(*v, waypoints.patrolPoints);
        // The sites are created only once the value is known to be an object. A map without the
        // key keeps `bombSites` empty, while a map that has it must define both "a" and "b".
        if (auto v = c.OptionalField("bombSites"); v && v->ExpectObject()) {
            BombSitesDefinition& sites = waypoints.bombSites.emplace();
            if (auto a = v->Field("a")) ReadBombSite(*a, sites.a);
            if (auto b = v->Field("b")) ReadBombSite(*b, sites.b);
            v->RejectUnknownKeys();
        }
        c.RejectUnknownKeys();
    }

    void ReadLadder(JsonCursor& c, LadderDefinition& ladder) {
        if (!c.ExpectObject()) return;
        if (auto v = c.Field("position")) v->ReadVector3(ladder.position);
        if (auto v = c.Field("lower")) v->ReadVector3(ladder.lower);
        if (auto v = c.Field("upper")) v->ReadVector3(ladder.upper);
        c.RejectUnknownKeys();
    }
};


}  // namespace

// Exactly one half of the result is filled: either the map, or at least one error. Callers may
// test either.
MapParseResult MapParser::ParseText(std::string_view text, const std::string& source) {
    MapParseResult result;
    std::string reason;
    std::optional<Json> root = engine::ContentJson::Parse<Json>(text, reason);
    if (!root) {
        result.errors.push_back(source + ": /: not JSON (" + reason + ")");
        return result;
    }
    // The cursors hold pointers to this list and to the parsed document, so both must outlive
    // ReadMap.
    JsonCursor::Errors errors;
    MapDefinition map;
    // The empty path is the JSON pointer of the whole document.
    MapReader().ReadMap(JsonCursor(*root, "", errors), map);
    for (auto& e : errors) result.errors.push_back(source + ": " + e);
    if (result.errors.empty()) result.map = std::move(map);
    return result;
}

MapParseResult MapParser::ParseFile(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, {file.string() + ": /: cannot be read"}};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseText(text.str(), file.string());
}

}  // namespace kestrel::world

/*
 * Keeps built navigation meshes on disk, one file per combination of geometry and settings, named
 * by a hash of both. LoadOrBuild tries that file first and on any doubt builds again and replaces
 * it. The disk is only a shortcut: a bad or unwritable file leads to a warning, and the call fails
 * only when the mesh itself cannot be made.
 */
#include "engine/nav/NavMeshCache.h"

#include <recastnavigation/DetourNavMesh.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/nav/ContentHash.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"

namespace kestrel::engine {

namespace {

constexpr char kMagic[4] = {'K', 'N', 'A', 'V'};
// Raise when the builder changes what it makes from the same input.
constexpr uint32_t kFormatVersion = 1;

// Written to disk as it lies in memory, 32 bytes without padding, so a change to the fields needs
// a new kFormatVersion.
struct FileHeader {
    char magic[4];
    uint32_t version;
    uint64_t key;
    uint64_t dataSize;
    uint64_t dataHash;
};

uint64_t HashOf(const std::vector<uint8_t>& data) {
    ContentHash h;
    h.AddVector(data);
    return h.Value();
}

}  // namespace

// Everything that shapes the result has to go in here. A build setting left out of the list would
// let a mesh made with its old value be loaded after it changes.
uint64_t NavMeshCache::Key(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    ContentHash h;
    h.AddValue(kFormatVersion);
    h.AddValue(DT_NAVMESH_VERSION);
    for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                    s.regionMinSize, s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError,
                    s.detailSampleDistance, s.detailSampleMaxError})
        h.AddValue(f);
    h.AddVector(geometry.vertices);
    h.AddVector(geometry.indices);
    h.AddVector(geometry.areas);
    return h.Value();
}

std::filesystem::path NavMeshCache::FileFor(uint64_t key) const {
    char name[40];
    // Padded to 16 hex digits, so names have a fixed length of 28 characters and fit the buffer.
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return folder / name;
}

std::shared_ptr<NavMesh> NavMeshCache::Load(const std::filesystem::path& file, uint64_t key,
                                            std::string* why) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *why = "cannot be read";
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FileHeader h;
    if (bytes.size() < sizeof h) {
        *why = "is shorter than its header";
        return nullptr;
    }
    std::memcpy(&h, bytes.data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kFormatVersion) {
        *why = "has the wrong magic number or version";
        return nullptr;
    }
    // The key is in the file as well as in its name, so a renamed or copied file is noticed.
    if (h.key != key) {
        *why = "was built from other geometry";
        return nullptr;
    }
    // The length check above keeps this subtraction from wrapping below zero.
    if (h.dataSize != bytes.size() - sizeof h) {
        *why = "has the wrong size";
        return nullptr;
    }
    std::vector<uint8_t> data(bytes.begin() + sizeof h, bytes.end());
    if (HashOf(data) != h.dataHash) {
        *why = "fails its checksum";
        return nullptr;
    }
    auto mesh = NavMesh::FromData(std::move(data), why);
    return mesh;
}

bool NavMeshCache::Store(const std::filesystem::path& file, uint64_t key,
                         const std::vector<uint8_t>& data) const {
    FileHeader h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kFormatVersion;
    h.key = key;
    h.dataSize = data.size();
    h.dataHash = HashOf(data);
    // Written aside and renamed, so a crash never leaves half a file under the real name; a full
    // disk often shows only at the flush or close, so those are checked too.
    std::filesystem::path tmp = file;
    // In the same folder as the real file, so the rename stays within one file system and replaces
    // an older file in one step.
    tmp += ".tmp";
    std::FILE* out = std::fopen(tmp.c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(&h, sizeof h, 1, out) == 1;
    ok = ok && (data.empty() || std::fwrite(data.data(), data.size(), 1, out) == 1);
    // The calls stand left of the && so that they run even after a failed write; the file must be
    // closed either way.
    ok = std::fflush(out) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, file, ec);
    if (ok && !ec) return true;
    std::filesystem::remove(tmp, ec);
    return false;
}

std::shared_ptr<NavMesh> NavMeshCache::LoadOrBuild(const NavMeshGeometry& geometry,
                                                   const NavMeshBuildSettings& settings, std::string* error) {
    lastFromCache = false;
    uint64_t key = Key(geometry, settings);
    std::filesystem::path file = FileFor(key);
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::string why;
        if (auto mesh = Load(file, key, &why)) {
            lastFromCache = true;
            return mesh;
        }
        LogWarning("navigation cache " + file.string() + " " + why + "; rebuilding it");
    }
    NavMeshBuilder builder(settings);
    // The error is first passed on here, so a cache file that fails to load leaves no message in
    // it.
    std::vector<uint8_t> data = builder.BuildData(geometry, error);
    if (data.empty()) return nullptr;
    // Passes a copy, because Store still needs the bytes afterwards.
    auto mesh = NavMesh::FromData(data, error);
    if (!mesh) return nullptr;
    std::filesystem::create_directories(folder, ec);
    if (ec || !Store(file, key, data))
        LogWarning("navigation cache " + file.string() + " could not be written; the mesh is used uncached");
    return mesh;
}

}  // namespace kestrel::engine

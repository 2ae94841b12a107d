#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kestrel {

class SprayInfo;

// Every spray of "skins/sprays", as the running game has asked for them.
class SprayCatalogue {
public:
    // Every spray record, in path order; also rebuilds the dictionary.
    static std::vector<std::shared_ptr<SprayInfo>> GetAllSprayInfos();
    // The spray of that id, or none (with one error line from the resources) for an id that names
    // no readable record.
    static std::shared_ptr<SprayInfo> GetSprayInfo(const std::string& sprayId);

private:
    struct Sprays {
        std::map<std::string, std::shared_ptr<SprayInfo>> byId;
    };
    static Sprays& Current();
};

}  // namespace kestrel

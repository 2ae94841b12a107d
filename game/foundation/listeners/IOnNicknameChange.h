#pragma once

#include <string>

namespace kestrel {

// The player's nickname was saved.
class IOnNicknameChange {
public:
    virtual ~IOnNicknameChange() = default;
    virtual void OnNicknameChange(const std::string& nickname) = 0;
};

}  // namespace kestrel

#pragma once

namespace kestrel {

// The in-match chat was shown or hidden.
class IOnChatVisibleStateChanged {
public:
    virtual ~IOnChatVisibleStateChanged() = default;
    virtual void OnChatVisibleStateChanged(bool visible) = 0;
};

}  // namespace kestrel

/*
 * Keeps one handler per method name and runs it only when the arguments fit its declared types.
 * Add replaces by removing first, so Invoke's search has at most one match.
 */
#include "rooms/client/CallHandlers.h"

#include <algorithm>
#include <utility>

namespace kestrel::rooms {

void CallHandlers::Add(std::string method, std::vector<ValueType> argTypes, CallHandler handler) {
    Remove(method);
    entries.push_back({std::move(method), std::move(argTypes), std::make_shared<const CallHandler>(std::move(handler))});
}

void CallHandlers::Remove(std::string_view method) {
    std::erase_if(entries, [&](const Entry& e) { return e.method == method; });
}

CallResult CallHandlers::Invoke(std::string_view method, const CallContext& context, const Array& args) const {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.method == method; });
    if (it == entries.end()) return CallResult::NoHandler;
    if (it->argTypes.size() != args.size()) return CallResult::ArgumentMismatch;
    // Types must match exactly, position by position; nothing is converted, and a mismatch leaves
    // the handler unrun.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].Type() != it->argTypes[i]) return CallResult::ArgumentMismatch;
    }
    // Held here: the handler may remove itself or destroy the object that owns this table.
    const std::shared_ptr<const CallHandler> handler = it->handler;
    (*handler)(context, args);
    return CallResult::Ran;
}

}  // namespace kestrel::rooms

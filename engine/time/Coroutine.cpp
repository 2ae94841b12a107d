/*
 * Runs coroutines in steps on behalf of components: Start runs one up to its first wait, and later
 * passes resume it once that wait is met. A co_await writes its kind of wait and data into the
 * SequenceState held by the entry, which FixedStep and AfterUpdate read to decide what to hand to
 * Resume. An entry ends when its routine completes, when it is stopped, or when its owner is gone
 * or has a changed deactivation count. EndOfFrame does the actual removal, so indexes hold while a
 * pass walks the list.
 */
#include "engine/time/Coroutine.h"

#include <algorithm>

namespace kestrel::engine {

using Promise = Coroutine::promise_type;

// Needs state to be set already, which Start does before the first resume. The wake time is
// absolute: waiting 0.5 at time 10 stores 10.5.
Promise::WaitAwaiter Promise::await_transform(WaitForSeconds w) {
    state->kind = detail::WaitKind::Seconds;
    state->wakeTime = Engine::Get().GetTime().time + w.seconds;
    return {this, std::coroutine_handle<promise_type>::from_promise(*this)};
}
Promise::WaitAwaiter Promise::await_transform(WaitUntil w) {
    state->kind = detail::WaitKind::Until;
    state->condition = std::move(w.condition);
    return {this, std::coroutine_handle<promise_type>::from_promise(*this)};
}
Promise::WaitAwaiter Promise::await_transform(WaitWhile w) {
    state->kind = detail::WaitKind::While;
    state->condition = std::move(w.condition);
    return {this, std::coroutine_handle<promise_type>::from_promise(*this)};
}
Promise::WaitAwaiter Promise::await_transform(NextFrame) {
    state->kind = detail::WaitKind::Frame;
    return {this, std::coroutine_handle<promise_type>::from_promise(*this)};
}
Promise::WaitAwaiter Promise::await_transform(WaitForFixedUpdate) {
    state->kind = detail::WaitKind::Fixed;
    return {this, std::coroutine_handle<promise_type>::from_promise(*this)};
}

struct CoroutineService::Entry {
    CoroutineId id;
    Ref<Component> owner;
    // The owner's count at the start; OwnerGone compares it with the current one, so a sequence
    // started at 2 is over at 3, even if the owner is active again.
    uint32_t deactivations;
    Coroutine root;
    detail::SequenceState state;
    bool finished = false;
    // Frame of the latest resume, not just of the start; AfterUpdate uses it to resume a sequence
    // no sooner than the next frame.
    int frameStarted;
};

struct CoroutineService::Named {
    Ref<Component> owner;
    std::string name;
    NamedFactory factory;
};

CoroutineService::CoroutineService() = default;
// Defined here because destroying the owned entries needs Entry and Named to be complete types.
CoroutineService::~CoroutineService() = default;

// Can be called repeatedly: an engine that already has the service keeps it, along with its
// sequences.
CoroutineService& CoroutineService::Install(Engine& engine) {
    if (auto* s = engine.GetService<CoroutineService>()) return *s;
    return *engine.AddService(std::make_unique<CoroutineService>());
}

CoroutineService* CoroutineService::Find() {
    return Engine::Exists() ? Engine::Get().GetService<CoroutineService>() : nullptr;
}

bool CoroutineService::OwnerGone(const Entry& e) const {
    Component* c = e.owner.Get();
    return !c || c->Deactivations() != e.deactivations;
}

void CoroutineService::Resume(Entry& e) {
    e.frameStarted = Engine::Get().GetTime().frameCount;
    // The old wait is cleared first, because the resumed code records its next one in the same
    // state before it suspends again.
    e.state.kind = detail::WaitKind::None;
    e.state.condition = nullptr;
    std::coroutine_handle<> leaf = e.state.leaf;
    leaf.resume();
    auto& rootPromise = e.root.handle.promise();
    // Completion and errors are read from the root, although the handle resumed is the leaf. An
    // error is logged here and goes no further, so the calling pass carries on with the other
    // entries.
    if (e.root.handle.done()) {
        e.finished = true;
        if (rootPromise.error) {
            try {
                std::rethrow_exception(rootPromise.error);
            } catch (const std::exception& ex) {
                LogError(std::string("a timed sequence failed: ") + ex.what());
            } catch (...) {
                LogError("a timed sequence failed");
            }
        }
    }
}

// Returns 0 when nothing was started. A nonzero id may belong to a sequence that has already
// finished, if it never had to wait.
CoroutineId CoroutineService::Start(Component* owner, Coroutine routine) {
    if (!routine.handle || !owner || !owner->IsAlive()) return 0;
    if (!owner->GetGameObject()->ActiveInHierarchy()) {
        LogError("cannot start a sequence on " + owner->Name() + ": its object is inactive");
        return 0;
    }
    auto e = std::make_unique<Entry>();
    e->id = nextId++;
    e->owner = owner;
    e->deactivations = owner->Deactivations();
    e->root = std::move(routine);
    // The promise keeps a pointer into the entry, which is why entries are allocated singly:
    // growing the list moves the owning pointers but not the state.
    e->root.handle.promise().state = &e->state;
    e->state.leaf = e->root.handle;
    Entry& ref = *e;
    // Listed before it first runs, so code inside the sequence can already find it through Stop or
    // IsRunning.
    entries.push_back(std::move(e));
    Resume(ref);  // runs to its first wait inside the call
    return ref.id;
}

void CoroutineService::FixedStep(float) {
    // The size is read again on each turn, so a sequence started during this pass that already
    // waits for a fixed step is resumed in the same pass. There is no frame check: several steps
    // in one frame each resume a waiting sequence.
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = *entries[i];
        if (e.finished || e.state.kind != detail::WaitKind::Fixed) continue;
        if (OwnerGone(e)) {
            e.finished = true;
            continue;
        }
        Resume(e);
    }
}

void CoroutineService::AfterUpdate(float) {
    const auto& clock = Engine::Get().GetTime();
    size_t n = entries.size();  // sequences started during this pass wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries[i];
        if (e.finished) continue;
        if (OwnerGone(e)) {
            e.finished = true;
            continue;
        }
        bool ready = false;
        switch (e.state.kind) {
            case detail::WaitKind::Seconds:
                // Even a wait of 0 seconds lasts until a later frame. The small margin keeps
                // rounding in the sum from costing an extra frame.
                ready = e.frameStarted != clock.frameCount && clock.time >= e.state.wakeTime - 1e-6f;
                break;
            // The frame test comes first, so the condition is not called in the frame where the
            // wait began.
            case detail::WaitKind::Until: ready = e.frameStarted != clock.frameCount && e.state.condition(); break;
            case detail::WaitKind::While: ready = e.frameStarted != clock.frameCount && !e.state.condition(); break;
            case detail::WaitKind::Frame: ready = e.frameStarted != clock.frameCount; break;
            case detail::WaitKind::Fixed: ready = false; break;
            case detail::WaitKind::None: ready = false; break;
        }
        if (ready && OwnerGone(e)) {  // a condition may have destroyed the owner
            e.finished = true;
            continue;
        }
        if (ready) Resume(e);
    }
}

void CoroutineService::EndOfFrame() {
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [this](const std::unique_ptr<Entry>& e) { return e->finished || OwnerGone(*e); }),
                  entries.end());
    named.erase(std::remove_if(named.begin(), named.end(), [](const std::unique_ptr<Named>& n) { return !n->owner; }),
                named.end());
}

void CoroutineService::Stop(CoroutineId id) {
    // Only marks the entry, since a sequence may stop itself while running and erasing it would
    // destroy its executing frame. Such a sequence still runs on to its next wait.
    for (auto& e : entries)
        if (e->id == id) e->finished = true;
}

void CoroutineService::StopAll(const Component* owner) {
    for (auto& e : entries)
        if (e->owner.Get() == owner) e->finished = true;
}

// False for an unknown id, and for an ended sequence that EndOfFrame has yet to remove.
bool CoroutineService::IsRunning(CoroutineId id) const {
    for (auto& e : entries)
        if (e->id == id) return !e->finished && !OwnerGone(*e);
    return false;
}

size_t CoroutineService::RunningCount() const {
    size_t n = 0;
    for (auto& e : entries)
        if (!e->finished && !OwnerGone(*e)) ++n;
    return n;
}

// The owner and name together form the key; registering the same pair again replaces the factory,
// and sequences already started from the old one continue.
void CoroutineService::Register(Component* owner, std::string name, NamedFactory factory) {
    for (auto& n : named) {
        if (n->owner.Get() == owner && n->name == name) {
            n->factory = std::move(factory);
            return;
        }
    }
    named.push_back(std::make_unique<Named>(Named{owner, std::move(name), std::move(factory)}));
}

CoroutineId CoroutineService::StartNamed(Component* owner, std::string_view name, int arg) {
    // The factory is called before Start checks the owner, so it runs even when Start then refuses
    // and returns 0.
    for (auto& n : named)
        if (n->owner.Get() == owner && n->name == name) return Start(owner, n->factory(arg));
    LogError("no sequence named \"" + std::string(name) + "\" on " + (owner ? owner->Name() : std::string("none")));
    return 0;
}

// The free functions below go through here, so they throw std::logic_error unless Install has run
// on the current engine.
static CoroutineService& Service() {
    auto* s = CoroutineService::Find();
    if (!s) throw std::logic_error("CoroutineService is not installed");
    return *s;
}

CoroutineId StartCoroutine(Component* owner, Coroutine routine) { return Service().Start(owner, std::move(routine)); }
CoroutineId StartCoroutine(Component* owner, std::string_view name, int arg) {
    return Service().StartNamed(owner, name, arg);
}
void StopCoroutine(CoroutineId id) { Service().Stop(id); }
void StopAllCoroutines(const Component* owner) { Service().StopAll(owner); }
void RegisterSequence(Component* owner, std::string name, CoroutineService::NamedFactory factory) {
    Service().Register(owner, std::move(name), std::move(factory));
}

}  // namespace kestrel::engine

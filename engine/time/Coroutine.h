/*
 * Lets a component run one function in slices spread over frames. Calling a coroutine only builds
 * its suspended frame, owned by the returned Coroutine. CoroutineService::Start takes that object
 * by value. Inside the body each co_await passes through an await_transform overload: a wait
 * suspends and records where to resume, while a nested Coroutine runs at once in its parent's
 * place. All nested levels share one SequenceState, which must be attached before the first wait,
 * and control returns to the parent when a child ends.
 */
#pragma once
// Timed sequences as C++20 coroutines owned by a component. A sequence runs at once until its
// first wait, then resumes after the frame's Update hooks; it ends with its owner (destroyed, or
// its object leaving the active hierarchy).
//
//   Coroutine Character::Equip(int index) {
//       co_await WaitUntil{[this] { return holsterEnded; }};
//       co_await WaitForSeconds{0.3f};
//   }
//   StartCoroutine(this, Equip(2));

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"

namespace kestrel::engine {

struct WaitForSeconds {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};
// Resumes in the next frame.
struct NextFrame {};
// Resumes after the next physics step.
struct WaitForFixedUpdate {};

namespace detail {

enum class WaitKind { None, Seconds, Until, While, Frame, Fixed };

// What the running sequence waits for; shared by every nested coroutine of one sequence.
struct SequenceState {
    WaitKind kind = WaitKind::None;
    float wakeTime = 0;
    std::function<bool()> condition;
    // Innermost suspended coroutine and the one to resume. Resuming an outer handle instead would
    // carry a parent past a co_await whose child has not finished.
    std::coroutine_handle<> leaf;
    std::exception_ptr error;
};

}  // namespace detail

class [[nodiscard]] Coroutine {
public:
    struct promise_type {
        // Null until the coroutine joins a sequence. A nested one gets its parent's pointer in
        // NestedAwaiter. WaitAwaiter dereferences it unchecked, so the outermost one needs it
        // before its body runs.
        detail::SequenceState* state = nullptr;
        // The parent waiting for this coroutine; empty for the outermost one.
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // The body does not start at the call, which leaves time to set state and continuation
        // first.
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            // Returning the parent's handle resumes it directly, without deepening the stack. The
            // leaf moves back first: when A awaits B and B ends, leaf becomes A and A runs on
            // within the same resume. With no parent, the no-op handle gives control back to
            // whoever resumed the sequence.
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) {
                    if (p.state) p.state->leaf = p.continuation;
                    return p.continuation;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        // Suspending at the end keeps the frame alive, so done() and the stored error stay
        // readable until the owning Coroutine destroys it.
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // The exception is kept rather than thrown into the resumer. The coroutine then reaches
        // final_suspend as after a normal return, and a waiting parent rethrows it.
        void unhandled_exception() { error = std::current_exception(); }

        struct WaitAwaiter {
            promise_type* promise;
            std::coroutine_handle<> self;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept { promise->state->leaf = self; }
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitForFixedUpdate);

        // Awaiting another Coroutine runs it as part of this sequence.
        struct NestedAwaiter {
            std::coroutine_handle<promise_type> child;
            // An empty or finished child does not suspend the parent; await_resume still runs and
            // reports the error of a finished child.
            bool await_ready() const noexcept { return !child || child.done(); }
            // Links the child before it starts, since its first wait already needs the shared
            // state. If A awaits B and B awaits C, leaf is C and the continuations lead back
            // through B to A.
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
                child.promise().state = parent.promise().state;
                child.promise().continuation = parent;
                parent.promise().state->leaf = child;
                return child;
            }
            // Throws inside the parent's body, which may catch it; otherwise the error climbs one
            // level through the parent's own unhandled_exception.
            void await_resume() {
                if (child && child.promise().error) std::rethrow_exception(child.promise().error);
            }
        };
        // Borrows the handle only, so the named Coroutine must outlive the wait.
        NestedAwaiter await_transform(Coroutine& c) { return {c.handle}; }
        // The temporary lives to the end of the co_await expression, so the child's frame outlasts
        // await_resume.
        NestedAwaiter await_transform(Coroutine&& c) { return {c.handle}; }
    };

    Coroutine() = default;
    // Empties the source, so just one object destroys the frame.
    Coroutine(Coroutine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            // The routine held so far is destroyed even if it is unfinished.
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    ~Coroutine() {
        // Destroying a suspended frame runs the destructors of its live locals and temporaries.
        // Nested Coroutines held there go with it, so dropping the outermost one ends the chain.
        if (handle) handle.destroy();
    }
    bool Done() const { return !handle || handle.done(); }

private:
    friend class CoroutineService;
    explicit Coroutine(std::coroutine_handle<promise_type> h) : handle(h) {}
    std::coroutine_handle<promise_type> handle;
};

using CoroutineId = uint64_t;

// Runs every sequence; install once per engine.
class CoroutineService : public EngineService {
public:
    CoroutineService();
    ~CoroutineService() override;  // where Entry is complete
    static CoroutineService& Install(Engine& engine);
    static CoroutineService* Find();

    int Priority() const override { return -100; }  // before tweens
    void FixedStep(float dt) override;
    void AfterUpdate(float dt) override;
    void EndOfFrame() override;

    CoroutineId Start(Component* owner, Coroutine routine);
    void Stop(CoroutineId id);
    void StopAll(const Component* owner);
    bool IsRunning(CoroutineId id) const;
    size_t RunningCount() const;

    using NamedFactory = std::function<Coroutine(int)>;
    void Register(Component* owner, std::string name, NamedFactory factory);
    CoroutineId StartNamed(Component* owner, std::string_view name, int arg);

private:
    struct Entry;
    void Resume(Entry& e);
    bool OwnerGone(const Entry& e) const;
    std::vector<std::unique_ptr<Entry>> entries;
    CoroutineId nextId = 1;
    struct Named;
    std::vector<std::unique_ptr<Named>> named;
};

// Short forms for components.
CoroutineId StartCoroutine(Component* owner, Coroutine routine);
CoroutineId StartCoroutine(Component* owner, std::string_view name, int arg = 0);
void StopCoroutine(CoroutineId id);
void StopAllCoroutines(const Component* owner);
void RegisterSequence(Component* owner, std::string name, CoroutineService::NamedFactory factory);

}  // namespace kestrel::engine

#pragma once
// Frame-stepped routines as C++20 coroutines. A routine is a member function returning
// Routine, started with Component::startRoutine; it runs at once up to its first wait:
//
//   engine::Routine Blink::flash() {
//       for (int i = 0; i < 3; ++i) {
//           co_await engine::WaitSeconds{0.2};
//           co_await engine::NextFrame{};
//       }
//       co_await engine::WaitUntil{[this] { return _ready; }};
//   }
//
// Waits resume in the routine phase of a later frame (EndOfFrame: at the end of this frame).
// Anything with isDone() (a scene load, a web request, another routine's handle) can be awaited.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

struct WaitCondition {
    enum class Kind { None, NextFrame, EndOfFrame, GameTime, UnscaledTime, Predicate };
    Kind kind = Kind::None;
    double until = 0;
    long frame = 0;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        template <class Awaitable>
            requires requires(Awaitable a, std::coroutine_handle<promise_type> h) { a.await_suspend(h); }
        Awaitable&& await_transform(Awaitable&& a) { return std::forward<Awaitable>(a); }

        template <class Operation>
            requires requires(const Operation& op) { { op.isDone() } -> std::convertible_to<bool>; }
        auto await_transform(const Operation& op);

        template <class Operation>
            requires requires(const Operation& op) { { op.isDone() } -> std::convertible_to<bool>; }
        auto await_transform(const std::shared_ptr<Operation>& op);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }
    Handle release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

namespace detail {
long currentFrame();
double currentTime();
double currentUnscaledTime();
} // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitCondition::Kind::NextFrame, 0, detail::currentFrame(), {}};
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = {WaitCondition::Kind::EndOfFrame, 0, 0, {}}; }
    void await_resume() const noexcept {}
};

// Seconds of game time (scaled by the time scale).
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitCondition::Kind::GameTime, detail::currentTime() + seconds, 0, {}};
    }
    void await_resume() const noexcept {}
};

// Seconds of unscaled time: keeps running while the game is paused with a time scale of 0.
struct WaitUnscaledSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitCondition::Kind::UnscaledTime, detail::currentUnscaledTime() + seconds, 0, {}};
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitCondition::Kind::Predicate, 0, 0, condition};
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitCondition::Kind::Predicate, 0, 0, [c = condition] { return !c(); }};
    }
    void await_resume() const noexcept {}
};

template <class Operation>
    requires requires(const Operation& op) { { op.isDone() } -> std::convertible_to<bool>; }
auto Routine::promise_type::await_transform(const Operation& op) {
    return WaitUntil{[op] { return op.isDone(); }};
}

template <class Operation>
    requires requires(const Operation& op) { { op.isDone() } -> std::convertible_to<bool>; }
auto Routine::promise_type::await_transform(const std::shared_ptr<Operation>& op) {
    return WaitUntil{[op] { return !op || op->isDone(); }};
}

// A started routine; copies share the same state.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool isDone() const { return !_state || _state->done; }
    bool operator==(const RoutineHandle& other) const { return _state == other._state; }

private:
    friend class RoutineScheduler;
    struct State {
        bool done = false;
    };
    explicit RoutineHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

} // namespace engine

#pragma once
// The static toolbox every part of the game uses: fan-out, random choice, list stepping, clock,
// number formatting, vector helpers and scene-graph helpers.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/time/Random.h"
#include "engine/tween/BasicTween.h"
#include "game/foundation/IAnalyticsService.h"

namespace kestrel::engine {
class CanvasGroup;
class NavMeshAgent;
class RectTransform;
class Sprite;
class Text;
class Texture;
}  // namespace kestrel::engine

namespace kestrel {

class Util {
public:
    // ---- delayed calls ----
    // A delay of exactly 0 runs `action` inside the call; any other delay runs it in a later frame
    // on the game clock, as a target-less sequence that outlives scene loads and its caller (the
    // action checks that what it touches still exists).
    static void Delayed(float delay, std::function<void()> action);
    // Easing and `loopsCount` loops playing forwards and backwards in turn.
    template <class Self>
    static Self& YoYo(engine::BasicTween<Self>& tween, int loopsCount, engine::Ease ease) {
        tween.SetEase(ease);
        return tween.SetLoops(loopsCount, engine::LoopType::Yoyo);
    }

    // ---- fan-out ----
    // Every live component of every loaded scene that implements T, inactive objects included,
    // in the engine's enumeration order. A new list each call.
    template <class T>
    static std::vector<T*> GetAll() {
        return engine::Engine::Get().FindObjectsOfType<T>(true);
    }
    // Calls `call(listener)` on each of GetAll<T>() in order, skipping listeners destroyed by an
    // earlier one. An exception ends the fan-out and reaches the caller.
    template <class T, class F>
    static void Raise(F&& call) {
        std::vector<std::pair<engine::Component*, T*>> listeners;
        engine::Engine::Get().ForEachComponent([&](engine::Component* c) {
            if (T* t = engine::detail::CastTo<T>(c)) listeners.emplace_back(c, t);
        });
        for (auto& [component, listener] : listeners)
            if (component->IsAlive()) call(*listener);
    }

    // ---- random (the game's one seeded generator) ----
    template <class T>
    static const T& Random(const std::vector<T>& items) {
        if (items.empty()) throw std::out_of_range("Util::Random on an empty list");
        return items[engine::Random::Range(0, static_cast<int>(items.size()))];
    }
    // `count` distinct values drawn from `items`; all of them in order when count covers the list.
    template <class T>
    static std::vector<T> Random(const std::vector<T>& items, int count) {
        if (count >= static_cast<int>(items.size())) return items;
        std::vector<T> result;
        while (static_cast<int>(result.size()) < count) {
            const T& value = Random(items);
            if (std::find(result.begin(), result.end(), value) == result.end()) result.push_back(value);
        }
        return result;
    }
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = engine::Random::Range(0, n);
            --n;
            std::swap(list[k], list[n]);
        }
        return list;
    }
    // The element after `current`; the last element and an absent value both give element 0.
    template <class T>
    static const T& Next(const std::vector<T>& list, const T& current) {
        if (list.empty()) throw std::out_of_range("Util::Next on an empty list");
        auto it = std::find(list.begin(), list.end(), current);
        auto i = it == list.end() ? -1 : static_cast<long>(it - list.begin());
        return i < static_cast<long>(list.size()) - 1 ? list[i + 1] : list[0];
    }
    static bool RandomBool(float chanceOfTrue);
    static engine::Vector3 RandomVector3();
    static std::string RandomString(int length);

    // ---- clock and numbers ----
    // Milliseconds since the Unix epoch, UTC.
    static int64_t GetTime();
    // Two decimals with the device's decimal separator (DeviceCulture).
    static std::string toPrice(float value);
    static std::string ToString2Decimal(float value);
    // Nearest integer, halves to the even neighbour.
    static int32_t round(float value);

    // ---- analytics profile; each returns the service for chaining ----
    static IAnalyticsService& IncreaseAttribute(IAnalyticsService& service, const std::string& key,
                                                double delta);
    static IAnalyticsService& SetStringAttribute(IAnalyticsService& service, const std::string& key,
                                                 const std::string& value);
    static IAnalyticsService& SetNumberAttribute(IAnalyticsService& service, const std::string& key,
                                                 double value);

    // ---- vectors and colours; comparisons hold only when true on all three axes ----
    static bool IsGreater(const engine::Vector3& local, const engine::Vector3& other);
    static bool IsLesser(const engine::Vector3& local, const engine::Vector3& other);
    static bool IsGreaterOrEqual(const engine::Vector3& local, const engine::Vector3& other);
    static bool IsLesserOrEqual(const engine::Vector3& local, const engine::Vector3& other);
    static bool IsInRange(int value, int minimum, int maximum);
    static bool IsInRange(float value, float minimum, float maximum);
    static engine::Vector2 ApplyX(engine::Vector2 v, float x);
    static engine::Vector2 ApplyY(engine::Vector2 v, float y);
    static engine::Vector3 ApplyX(engine::Vector3 v, float x);
    static engine::Vector3 ApplyY(engine::Vector3 v, float y);
    static engine::Vector3 ApplyZ(engine::Vector3 v, float z);
    static engine::Color ApplyAlpha(engine::Color c, float alpha);
    static float GetDistanceBetweenTwoVector2(const engine::Vector2& a, const engine::Vector2& b);
    // Summed straight distances between the corners of the agent's current path; -1 while the
    // path is being computed, when it is invalid or has no corners.
    static float GetPathRemainingDistance(const engine::NavMeshAgent* agent);

    // ---- scene graph ----
    static void DestroyAllChilds(engine::Transform* t);
    static void DisableAllChilds(engine::Transform* t);
    // The live direct children.
    static std::vector<engine::Transform*> GetAllChild(engine::Transform* t);
    static engine::Transform* GetRandomChild(engine::Transform* t);
    // Depth-first over `obj` and every descendant, inactive ones included.
    static engine::GameObject* GetChildWithName(engine::GameObject* obj, const std::string& name);
    static void SetLayer(engine::Transform* t, int layer);
    static void Reset(engine::Transform* t);

    // ---- UI ----
    // Sets the text and rebuilds the layout of its rectangle and its parent now and after 0.2 s;
    // `advanced` also rebuilds the grandparent now, then the text after 0.1 s, the parent after
    // 0.2 s and the grandparent after 0.3 s. Delayed rebuilds skip a text that is gone.
    static void SetTextWithUpdate(engine::Text* textObj, const std::string& text, bool advanced = false);
    // Interactable and blocks-pointer flags; alpha unchanged.
    static void SetClickable(engine::CanvasGroup* canvasGroup, bool clickable);
    // Alpha 1 or 0 and both flags.
    static void SetVisibleAndClickable(engine::CanvasGroup* canvasGroup, bool visible);
    // Changes the pivot and moves the rectangle so it stays where it was on screen.
    static void SetPivot(engine::RectTransform* rect, const engine::Vector2& pivot);
    // Edge insets (right and top are stored negated, from the far edge) and width.
    static void SetLeft(engine::RectTransform* rect, float left);
    static void SetRight(engine::RectTransform* rect, float right);
    static void SetTop(engine::RectTransform* rect, float top);
    static void SetBottom(engine::RectTransform* rect, float bottom);
    static void SetWidth(engine::RectTransform* rect, float width);
    static engine::RectTransform* GetRectTransform(engine::Transform* t);
    // The whole texture, pivot in the middle, 100 pixels per unit.
    static std::shared_ptr<engine::Sprite> ToSprite(std::shared_ptr<engine::Texture> texture);

    static void GuardNull(const engine::Object* obj);
};

}  // namespace kestrel

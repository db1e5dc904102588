#pragma once
// The synchronous event bus. Handlers are typed by their exact signature (their
// shape): actions with zero, one or two arguments and requests with zero, one or two
// arguments and a result. An identifier holds at most one handler of each shape: the
// first registration wins and later ones of the same shape are ignored. A raise reaches
// only the handler of exactly its shape, at once, on the caller's thread.
//
//     EventMgr::Instance().Rsgister(EVENT_ID::PICT_OVER, std::function<void(bool)>(...));
//     EventMgr::Instance().Dispatch<bool>(EVENT_ID::PICT_OVER, true);
//     auto results = EventMgr::Instance().Request<bool>(EVENT_ID::CHECK_GAME_PASS);
//
// Argument types of a raise are always spelled out, so a raise never reaches a handler
// of a merely convertible shape. Main thread only; exceptions of a handler reach the
// raising caller.

#include "Frame/EVENT_ID.h"
#include "Frame/Singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

class EventMgr : public Singleton<EventMgr> {
public:
    // `owner` (optional) marks the handler as one object's, so that object can take its
    // own handlers off again without touching anyone else's.
    template <class Signature>
    void Rsgister(EVENT_ID id, std::function<Signature> handler, const void* owner = nullptr) {
        static_assert(ShapeArity<Signature>::value <= 2, "handlers take at most two arguments");
        auto it = callbacks.find(id);
        if (it == callbacks.end()) {
            callbacks[id].push_back(Make(std::move(handler), owner));
            return;
        }
        for (const auto& existing : it->second)
            if (existing.shape == typeid(Signature))
                return; // first registration of a shape wins
        it->second.push_back(Make(std::move(handler), owner));
    }

    void UnRsgister(EVENT_ID id) { callbacks.erase(id); }
    // Removes only the handlers of `id` that `owner` registered.
    void UnRsgister(EVENT_ID id, const void* owner) {
        auto it = callbacks.find(id);
        if (it == callbacks.end())
            return;
        std::erase_if(it->second, [owner](const Handler& handler) { return handler.owner == owner; });
        if (it->second.empty())
            callbacks.erase(it);
    }
    void Clear() { callbacks.clear(); }

    // Actions: no result.
    template <class... Args> void Dispatch(EVENT_ID id, std::type_identity_t<Args>... args) {
        static_assert(sizeof...(Args) <= 2);
        if (auto handler = Find<void(Args...)>(id))
            (*handler)(args...);
    }

    // Requests: a new list holding the result of the handler of that shape, if any.
    template <class Result, class... Args>
    std::vector<Result> Request(EVENT_ID id, std::type_identity_t<Args>... args) {
        static_assert(sizeof...(Args) <= 2);
        std::vector<Result> results;
        if (auto handler = Find<Result(Args...)>(id))
            results.push_back((*handler)(args...));
        return results;
    }

    bool HasHandlers(EVENT_ID id) const { return callbacks.contains(id); }
    std::size_t HandlerCount(EVENT_ID id) const {
        auto it = callbacks.find(id);
        return it == callbacks.end() ? 0 : it->second.size();
    }

private:
    template <class S> struct ShapeArity;
    template <class R, class... A>
    struct ShapeArity<R(A...)> : std::integral_constant<std::size_t, sizeof...(A)> {};

    struct Handler {
        std::type_index shape;
        std::shared_ptr<void> function; // a std::function of exactly `shape`
        const void* owner = nullptr;
    };

    template <class Signature> static Handler Make(std::function<Signature> handler, const void* owner) {
        return Handler{typeid(Signature), std::make_shared<std::function<Signature>>(std::move(handler)),
                       owner};
    }

    // The handler is returned as a shared pointer, so it stays alive while it runs even
    // if it unregisters its own identifier.
    template <class Signature> std::shared_ptr<std::function<Signature>> Find(EVENT_ID id) const {
        auto it = callbacks.find(id);
        if (it == callbacks.end())
            return nullptr;
        for (const auto& handler : it->second)
            if (handler.shape == typeid(Signature)) {
                auto function = std::static_pointer_cast<std::function<Signature>>(handler.function);
                return *function ? function : nullptr;
            }
        return nullptr;
    }

    std::map<EVENT_ID, std::vector<Handler>> callbacks;
};

#pragma once
// A list of callbacks that a control calls when something happens to it (a click, a
// value change). Listeners run in the order they were added; a listener may add or
// remove listeners (the change applies from the next call).

#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args> class Listeners {
public:
    using Callback = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Callback callback) {
        entries.push_back({nextId, std::move(callback)});
        return nextId++;
    }
    void Remove(int id) {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { entries.clear(); }
    bool empty() const { return entries.empty(); }

    void Invoke(Args... args) const {
        const auto snapshot = entries;
        for (const auto& entry : snapshot)
            if (entry.callback)
                entry.callback(args...);
    }

private:
    struct Entry {
        int id;
        Callback callback;
    };
    std::vector<Entry> entries;
    int nextId = 1;
};

} // namespace engine::ui

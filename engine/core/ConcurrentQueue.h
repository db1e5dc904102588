#pragma once
// A first-in-first-out queue that any thread may fill and one thread drains. Strict
// arrival order across all producers; enqueueing never waits for the consumer.

#include <deque>
#include <mutex>
#include <optional>

namespace engine {

template <class T> class ConcurrentQueue {
public:
    void Enqueue(T item) {
        std::lock_guard lock(mutex);
        items.push_back(std::move(item));
    }
    std::optional<T> TryDequeue() {
        std::lock_guard lock(mutex);
        if (items.empty())
            return std::nullopt;
        T item = std::move(items.front());
        items.pop_front();
        return item;
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex);
        return items.size();
    }
    void Clear() {
        std::lock_guard lock(mutex);
        items.clear();
    }

private:
    mutable std::mutex mutex;
    std::deque<T> items;
};

} // namespace engine

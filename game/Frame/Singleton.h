#pragma once
// A plain object created on first use and kept for the rest of the process. Each type
// has its own lock; every access takes it.

#include <memory>
#include <mutex>

template <class T> class Singleton {
public:
    static T& Instance() {
        std::lock_guard lock(locked);
        if (!instance)
            instance.reset(new T());
        return *instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline std::recursive_mutex locked;
    static inline std::unique_ptr<T> instance;
};

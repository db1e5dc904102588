#pragma once
// A handle to a scene object or component that reads empty once its target has been
// destroyed (immediately or at the end of the frame): never a dangling pointer.

#include <memory>

namespace engine {

// Anything a Ref can point at: scene objects and components carry a destroyed flag that
// is set the moment destruction begins.
class Destructible {
public:
    virtual ~Destructible() = default;
    bool IsDestroyed() const { return destroyed; }

protected:
    friend class SceneObject;
    void MarkDestroyed() { destroyed = true; }

private:
    bool destroyed = false;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : ptr(target) {}
    template <class U> Ref(const Ref<U>& other) : ptr(other.weak()) {}

    T* get() const {
        auto locked = ptr.lock();
        if (!locked || locked->IsDestroyed())
            return nullptr;
        return locked.get();
    }
    std::shared_ptr<T> lock() const {
        auto locked = ptr.lock();
        return locked && !locked->IsDestroyed() ? locked : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { ptr.reset(); }
    const std::weak_ptr<T>& weak() const { return ptr; }

    template <class U> Ref<U> As() const { return Ref<U>(std::dynamic_pointer_cast<U>(ptr.lock())); }

private:
    std::weak_ptr<T> ptr;
};

} // namespace engine

#pragma once
// A component singleton on its own scene object that survives scene loads. If the
// object has been destroyed, the next access makes a new one. An instance placed in a
// scene by other means is not picked up.

#include "engine/scene/SceneObject.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

template <class T> class MonoSingleton : public engine::Component {
public:
    static T& Instance() {
        std::lock_guard lock(locked);
        if (!instance) {
            auto object = engine::SceneObject::Create(TypeName());
            object->DontDestroyOnLoad();
            instance = object->template AddComponent<T>().template ref<T>();
        }
        return *instance.get();
    }
    static bool Exists() {
        std::lock_guard lock(locked);
        return static_cast<bool>(instance);
    }

private:
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }
    static inline std::recursive_mutex locked;
    static inline engine::Ref<T> instance;
};

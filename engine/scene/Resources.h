#pragma once
// Templates by path ("View/UIToast", "Cell"): a template is a builder that makes an
// object tree with its components and references wired, under a parent.

#include "engine/scene/SceneObject.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    using Template = std::function<Ref<SceneObject>(Transform* parent)>;
    static void RegisterTemplate(const std::string& path, Template build);
    static bool HasTemplate(std::string_view path);
    // Builds the template under `parent`; an empty Ref (logged) for an unknown path.
    static Ref<SceneObject> Instantiate(std::string_view path, Transform* parent = nullptr);
};

} // namespace engine

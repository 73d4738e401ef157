#pragma once

#include <functional>
#include <string>

namespace Engine
{

class SceneObject;

// A prefab written as code: a name and a function that fills a fresh root object with
// components and children. Scene::Instantiate runs it and wakes the tree once it is whole.
class ObjectTemplate
{
public:
    using Builder = std::function<void(SceneObject& root)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder))
    {
    }

    const std::string& Name() const { return name_; }
    bool Valid() const { return static_cast<bool>(builder_); }
    void Build(SceneObject& root) const
    {
        if (builder_) builder_(root);
    }

private:
    std::string name_;
    Builder builder_;
};

} // namespace Engine

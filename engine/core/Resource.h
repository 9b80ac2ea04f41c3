// Resource: a named asset shared by scenes (audio clip, sprite, material, font). Components hold
// plain pointers to resources; the resource library that owns them outlives every scene.
#pragma once

#include <string>
#include <string_view>

namespace sw {

class Resource {
public:
    explicit Resource(std::string name) : name_(std::move(name)) {}
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;
    virtual ~Resource() = default;

    [[nodiscard]] const std::string& name() const { return name_; }
    // The resource kind as scene files name it: "AudioClip", "Sprite", "Material", "Font".
    [[nodiscard]] virtual std::string_view resourceType() const = 0;

private:
    std::string name_;
};

}  // namespace sw

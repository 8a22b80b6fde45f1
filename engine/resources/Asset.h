#pragma once
// Base of every loadable resource: knows the name and the resource path it was loaded by,
// so scene files can refer to it and write it back.

#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    // The file name without folder and extension.
    const std::string& name() const { return _name; }
    // The path it was loaded by: relative to the content root, without extension.
    const std::string& resourcePath() const { return _resourcePath; }

    void setIdentity(std::string resourcePath);

private:
    std::string _name;
    std::string _resourcePath;
};

} // namespace engine

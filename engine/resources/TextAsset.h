#pragma once
// A text or binary file among the resources (.txt, .json, .bytes, .csv, .xml).

#include "engine/resources/Asset.h"

#include <string>

namespace engine {

class TextAsset : public Asset {
public:
    explicit TextAsset(std::string contents) : _contents(std::move(contents)) {}
    const std::string& text() const { return _contents; }

private:
    std::string _contents;
};

} // namespace engine

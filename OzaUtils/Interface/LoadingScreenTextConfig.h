#pragma once
// The loading screen's line of text, configured by the text asset "loadingScreenTextConfig"
// (JSON, member names as below). Without the asset the defaults are used and logged as JSON,
// a model for the asset's authors.

#include "engine/core/Math.h"
#include "engine/render/TextAlignment.h"

#include <string>

namespace OzaUtils::Interface {

struct LoadingScreenTextConfig {
    static constexpr const char* RESOURCE = "loadingScreenTextConfig";

    std::string Text;
    engine::Vec3 Position;
    int FontSize = 0;
    float Width = 0;
    float Height = 0;
    engine::Color TextColor{0, 0, 0, 0};
    int SortingOrder = 0;
    std::string TextAlignment;

    static LoadingScreenTextConfig GetConfig();
    static LoadingScreenTextConfig Defaults();
    engine::TextAlignment GetAlignment() const { return _alignment; }

private:
    engine::TextAlignment _alignment;
};

} // namespace OzaUtils::Interface

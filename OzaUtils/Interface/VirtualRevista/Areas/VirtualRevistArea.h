#pragma once
// One area of the framework's area files: its rectangle and the free text reported on a click.

#include "OzaUtils/Interface/VirtualRevista/Areas/IAreaDefinition.h"

#include <string>

namespace OzaUtils::Interface::VirtualRevista::Areas {

class VirtualRevistArea : public IAreaDefinition {
public:
    VirtualRevistArea() = default;
    VirtualRevistArea(AreaRect rect, std::string metadata) : _rect(rect), _metadata(std::move(metadata)) {}

    const AreaRect& Rect() const override { return _rect; }
    void SetRect(const AreaRect& rect) { _rect = rect; }
    const std::string& Metadata() const { return _metadata; }
    void SetMetadata(std::string metadata) { _metadata = std::move(metadata); }

private:
    AreaRect _rect;
    std::string _metadata;
};

} // namespace OzaUtils::Interface::VirtualRevista::Areas

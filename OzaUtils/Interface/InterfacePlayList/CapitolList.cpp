/*
 * Copies a chapter through the three-argument action constructor, so the copies start without any
 * parser the originals have already made.
 */
#include "OzaUtils/Interface/InterfacePlayList/CapitolList.h"

namespace OzaUtils::Interface::InterfacePlayList {

CapitolList CapitolList::Clone() const {
    CapitolList copy(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i)
        copy.elements[i] = InterfaceAction(elements[i].type, elements[i].target, elements[i].subType);
    return copy;
}

} // namespace OzaUtils::Interface::InterfacePlayList

/*
 * Fills the shared ComponentRegistry with the canvas components: the rect and canvas types, images
 * and text, the interactive controls, and the layout helpers. One call does it all, and each entry
 * ties a C++ type to the string it is registered under.
 */
#include "engine/ui/UITypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace engine {

// The strings are written out by hand and not derived from the types, so renaming a class here
// leaves its registered name as it was.
void registerUITypes() {
    auto& r = ComponentRegistry::instance();
    r.add<RectTransform>("RectTransform");
    r.add<Canvas>("Canvas");
    r.add<CanvasScaler>("CanvasScaler");
    r.add<UIImage>("UIImage");
    r.add<UIText>("UIText");
    r.add<RectMask>("RectMask");
    r.add<Button>("Button");
    r.add<Toggle>("Toggle");
    r.add<Slider>("Slider");
    r.add<Scrollbar>("Scrollbar");
    r.add<ScrollRect>("ScrollRect");
    r.add<InputField>("InputField");
    r.add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.add<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.add<GridLayoutGroup>("GridLayoutGroup");
    r.add<LayoutElement>("LayoutElement");
    r.add<ContentSizeFitter>("ContentSizeFitter");
}

} // namespace engine

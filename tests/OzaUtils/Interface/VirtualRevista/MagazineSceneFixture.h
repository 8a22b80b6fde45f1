/*
 * Builds a complete magazine scene as JSON in the test's content folder and gives tests short ways
 * to drive and read its viewer. A test writes the pictures and the scene file first, then loads
 * the scene, and after that uses the viewer, the page field or a script. Objects are tied to the
 * viewer's fields by their ids, so the two sides have to agree.
 */
#pragma once
// A throw-away magazine: spreads and detail pictures as tiny PNGs, a scene with the page viewer,
// its four zones, next/previous and chapter buttons, a page-number field and a detail view.

#include "FrameworkSceneTest.h"

#include "OzaUtils/Events/MouseEventProccessor.h"
#include "OzaUtils/Interface/VirtualRevista/VirtualRevista.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Image.h"
#include "engine/render/SortingLayers.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace OzaUtils::test {

class MagazineSceneTest : public FrameworkSceneTest {
protected:
    using Json = nlohmann::json;
    using Viewer = Interface::VirtualRevista::VirtualRevista;

    MagazineSceneTest() {
        // The scene written below refers to these layers by name. The list is global, which is why
        // the destructor sets it back.
        engine::SortingLayers::set({"Default", "Pages", "Layer1", "layer5", "Layer6", "Layer7"});
        engine::installRenderAndInput();
    }
    ~MagazineSceneTest() override { engine::SortingLayers::set({"Default"}); }

    void picture(const std::string& path) {
        // The 40 pixels are 8 x 5; the count has to follow if the size changes.
        engine::Image image{8, 5, std::vector<engine::Rgba8>(40, {200, 180, 120, 255})};
        engine::savePng(image, content.root() / (path + ".png"));
    }

    // One spread picture per definition; details for the page numbers listed.
    void pictures(const std::vector<std::vector<int>>& pages, const std::vector<std::string>& details) {
        for (const auto& def : pages) {
            // The file name comes from the definition's own ToString(), so it follows the viewer's
            // naming without a second copy of the rule here.
            Interface::VirtualRevista::PageDefinition definition;
            definition.pageNumbers = def;
            picture("P/" + definition.ToString());
        }
        for (const auto& d : details) picture("D/" + d);
    }

    // The id is what other objects' fields refer to; it is left out when empty.
    static Json object(const std::string& name, std::vector<float> position, Json components, const std::string& id = "") {
        Json o = {{"name", name}, {"position", position}, {"components", components}};
        if (!id.empty()) o["id"] = id;
        return o;
    }
    // The name doubles as the id, so a field can list the button by name.
    static Json button(const std::string& name, float x, float y) {
        return object(name, {x, y},
                      Json::array({{{"type", "SpriteRenderer"}, {"fields", {{"sortingLayerName", "Layer6"}}}},
                                   {{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}}}),
                      name);
    }

    // The scene "VirtualRevista"; extra objects and viewer fields are merged in.
    void writeMagazine(const std::vector<std::vector<int>>& pages, Json viewerFields = Json::object(),
                       Json extraObjects = Json::array()) {
        Json defs = Json::array();
        for (const auto& p : pages) defs.push_back({{"pageNumbers", p}});
        Json objects = Json::array();
        objects.push_back(object("Main Camera", {0, 0, -10}, Json::array({{{"type", "Camera"}}})));
        objects.push_back(object("Spread", {0, 0}, Json::array({{{"type", "SpriteRenderer"}, {"fields", {{"sortingLayerName", "Pages"}}}}}), "spread"));
        // Four zones of 7.2 x 4.5 tile an area of 14.4 x 9 around the origin without overlap: the
        // left pair spans x from -7.2 to 0. Their order is also the order of pageColliders, both
        // left zones before both right ones.
        const float zx[] = {-3.6f, -3.6f, 3.6f, 3.6f}, zy[] = {2.25f, -2.25f, 2.25f, -2.25f};
        Json zones = Json::array();
        for (int i = 0; i < 4; ++i) {
            const std::string name = "Zone" + std::to_string(i);
            objects.push_back(object(name, {zx[i], zy[i]}, Json::array({{{"type", "BoxCollider2D"}, {"fields", {{"size", {7.2, 4.5}}}}}}), name));
            zones.push_back(name);
        }
        // At x = 8.5 with a width of 1, a button spans 8 to 9 and stays clear of the zones, which
        // end at 7.2.
        for (auto b : {button("Next", 8.5f, 0), button("Prev", -8.5f, 0), button("NextChapter", 8.5f, -2),
                       button("PrevChapter", -8.5f, -2)})
            objects.push_back(b);
        objects.push_back(object("PreviewFrame", {0, -3}, Json::array(), "preview"));
        objects.push_back(object("PreviewImage", {0, -3}, Json::array({{{"type", "SpriteRenderer"}}}), "previewImage"));
        Json holder = object("DetailHolder", {0, 0}, Json::array(), "holder");
        // An inactive holder hides the picture and the back button together until the detail view
        // is opened.
        holder["active"] = false;
        holder["children"] = Json::array({object("DetailView", {0, 0}, Json::array({{{"type", "SpriteRenderer"}, {"fields", {{"sortingLayerName", "Layer7"}}}}}), "detailView"),
                                          button("DetailBack", 0, -4.4f)});
        // button() puts its sprite on Layer6, but this one belongs with the detail picture on
        // Layer7. The indexes rely on the back button being the second child and the sprite its
        // first component.
        holder["children"][1]["components"][0]["fields"]["sortingLayerName"] = "Layer7";
        objects.push_back(holder);
        objects.push_back({{"name", "Canvas"},
                           {"components", Json::array({{{"type", "RectTransform"}}, {{"type", "Canvas"}}})},
                           {"children", Json::array({{{"name", "PageField"}, {"id", "field"},
                                                      {"components", Json::array({{{"type", "RectTransform"}},
                                                                                  {{"type", "InputField"}, {"fields", {{"contentType", 1}}}}})}}})}});
        Json fields = {{"pageColliders", zones}, {"doublePageRenderer", "spread"}, {"previewImage", "previewImage"},
                       {"previewFrame", "preview"}, {"pages", defs}, {"pageNumberField", "field"},
                       {"nextBtn", {"Next"}}, {"prevBtn", {"Prev"}}, {"nextChapterBtns", {"NextChapter"}},
                       {"prevChapterBtns", {"PrevChapter"}}, {"hasContent", false},
                       {"detailViewHolder", "holder"}, {"detailView", "detailView"}, {"detailViewBackButton", "DetailBack"},
                       {"doubleLocationInResources", "P/"}, {"detailLocationInResources", "D/"}};
        // A key given by the test replaces the whole default value; lists such as nextBtn aren't
        // joined.
        fields.update(viewerFields);
        Json magazine = object("Magazine", {0, 0}, Json::array({{{"type", "VirtualRevista"}, {"fields", fields}}}));
        // An entry with the key "magazineComponent" is added to the magazine object beside the
        // viewer; any other entry becomes an object of the scene.
        for (auto& c : extraObjects) {
            if (c.contains("magazineComponent")) magazine["components"].push_back(c["magazineComponent"]);
            else objects.push_back(c);
        }
        // Added after the loop because push_back stores a copy, and later components would miss
        // it.
        objects.push_back(magazine);
        content.write("Scenes/VirtualRevista.scene.json", Json{{"objects", objects}}.dump());
    }

    Viewer& viewer() {
        // Looked up on each call, so it finds the current object after the scene has been loaded
        // again.
        auto* magazine = driver.runtime().find("Magazine");
        EXPECT_NE(magazine, nullptr);
        return *magazine->getComponent<Viewer>();
    }
    engine::InputField& field() { return *viewer().pageNumberField; }
    std::vector<int> shownPages() {
        const auto* def = viewer().CurrentDefinition();
        // No current definition gives an empty list, so a test can compare the result without
        // testing for null.
        return def ? def->pageNumbers : std::vector<int>{};
    }
    // Types into the page-number field as a child would: focus, keys, then leave the field.
    void typePage(const std::string& text) {
        // Cleared first so that the typed text replaces the old number: typing 12 over 3 must not
        // leave both.
        field().setText("");
        field().selected();
        field().insert(text);
        field().deselected();
    }
    void script(const std::string& text) {
        // A failed script ends this helper, not the calling test, which goes on with the failure
        // recorded.
        auto result = driver.runScriptText(text);
        ASSERT_TRUE(result.passed) << result.message;
    }
};

} // namespace OzaUtils::test

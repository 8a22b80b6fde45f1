#pragma once
// One entry of a test menu: its label names an exercise scene, which a press opens directly
// (no navigator, no Intro). The exercise played last is marked red.

#include "engine/core/Component.h"
#include "engine/physics/ColliderPointerListener.h"
#include "engine/scene/TypeInfo.h"

#include <string>

class LoadTestingScene : public engine::Component, public engine::ColliderPointerListener {
public:
    std::string sceneName;

    void Start() override;
    void OnMouseDown() override;

    static void describe(engine::TypeInfoBuilder<LoadTestingScene>& t) { t.field("sceneName", &LoadTestingScene::sceneName); }
};

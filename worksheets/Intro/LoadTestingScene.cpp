/*
 * Takes a scene name from the text label beneath it, tints its first child red when that name
 * equals LoadHelper::selectedGameName, and on a press stores the name there before loading the
 * scene, which is how the entry is recognised when the menu starts again.
 */
#include "worksheets/Intro/LoadTestingScene.h"

#include "worksheets/Intro/LoadHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"

void LoadTestingScene::Start() {
    if (auto* label = gameObject().getComponentInChildren<engine::TextMesh>(true)) sceneName = label->text;
    if (sceneName != LoadHelper::selectedGameName) return;
    engine::Transform* first = transform().child(0);
    if (auto* sprite = first ? first->gameObject().getComponent<engine::SpriteRenderer>() : nullptr)
        sprite->setColor({1, 0, 0, 1});
}

void LoadTestingScene::OnMouseDown() {
    LoadHelper::selectedGameName = sceneName;
    engine::Runtime::current().scenes().loadScene(sceneName);
}

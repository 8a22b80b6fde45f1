#pragma once
// Shows exactly one of its children: the states of a letter box, a picture among several, a
// digit. Exercises switch the state by index and compare the names of the shown children.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace OzaUtils::Visual {

class ObjectSequence : public engine::Component {
public:
    // The states, in order; a sequence without children logs an error and does nothing.
    std::vector<engine::Ref<engine::GameObject>> children;
    // The component type whose instances were collected into SavedComponents, one per child.
    std::string NameOfComponentToSave = "Transform";
    std::vector<engine::Ref<engine::Component>> SavedComponents;
    // Show a random state when the scene starts.
    bool startRandom = false;

    engine::Event<ObjectSequence&, std::uint32_t> CurrentChildChanged;

    engine::GameObject* CurrentChild() const;
    std::uint32_t CurrentChildIndex() const { return _currentChild; }
    // Out of range: the last child, with a warning. The event follows every write.
    void setCurrentChildIndex(std::uint32_t spriteIndex);
    // Negative: child 0, with a warning.
    void setCurrentChildIndex(int spriteIndex);
    void setRandomCurrentChildIndex();
    // Shows the current child and hides the others (unless that is already so).
    void renderCurrentChild();
    void DispatchChangeEvent();
    std::size_t childCount() const { return children.size(); }

    // The saved component of that child as a T; null with an error when it is something else.
    template <class T>
    T* GetSavedComponentAt(int index) const {
        const auto clamped = savedComponentIndex(index);
        if (!clamped) return nullptr;
        T* typed = *clamped < SavedComponents.size() ? dynamic_cast<T*>(SavedComponents[*clamped].get()) : nullptr;
        if (!typed) engine::Log::error("Type missmatch, returning null");
        return typed;
    }
    template <class T>
    T* GetCurrentSavedComponent() const {
        return GetSavedComponentAt<T>(static_cast<int>(_currentChild));
    }

    template <class Array>
    static bool IsValidArray(const Array* array) {
        return array && !array->empty();
    }

    static void describe(engine::TypeInfoBuilder<ObjectSequence>& t) {
        t.field("children", &ObjectSequence::children)
            .field("currentChild", &ObjectSequence::_currentChild)
            .field("NameOfComponentToSave", &ObjectSequence::NameOfComponentToSave)
            .field("SavedComponents", &ObjectSequence::SavedComponents)
            .field("startRandom", &ObjectSequence::startRandom);
    }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool reportIfEmpty() const;
    std::optional<std::size_t> savedComponentIndex(int index) const;
    void showStoredIndex();

    std::uint32_t _currentChild = 0;
    std::uint32_t _actualCurrentChild = 0;
};

} // namespace OzaUtils::Visual

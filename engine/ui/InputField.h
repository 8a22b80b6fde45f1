#pragma once
// A one-line text box. A press focuses it (it becomes the selected element) and shows a
// blinking caret at the end; typed text (the keyboard's, or a script's `type`) goes in at the
// caret within the character limit (counted in characters, not bytes) and the content type:
// IntegerNumber takes digits and a leading minus, DecimalNumber also one decimal point or
// comma. Backspace deletes, the arrows move the caret. Return, a click elsewhere or losing the
// selection ends the edit and raises onEndEdit once; Escape first puts back the text it had.
// The placeholder shows while the text is empty.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

#include <string>

namespace engine {

class InputField : public Selectable {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2 };
    static constexpr double kCaretBlinkSeconds = 0.53;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    Ref<UIText> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0: no limit
    ContentType contentType = ContentType::Standard;
    Color caretColor{0.15f, 0.35f, 0.85f, 1};
    float caretWidth = 3;  // reference pixels

    const std::string& text() const { return _text; }
    // Cut to the character limit and filtered by the content type; raises onValueChanged.
    void setText(std::string text);
    bool isFocused() const { return _focused; }
    // Byte offset of the caret in the text.
    size_t caretPosition() const { return _caret; }
    // Inserts at the caret what the limit and the content type allow; true when anything went in.
    bool insert(std::string_view utf8);

    void selected() override;
    void deselected() override;
    void updateSelected() override;

    void Awake() override;
    void LateUpdate() override;

    static void describe(TypeInfoBuilder<InputField>& t) {
        describeFields(t);
        t.field("text", &InputField::_text)
            .field("textComponent", &InputField::textComponent)
            .field("placeholder", &InputField::placeholder)
            .field("characterLimit", &InputField::characterLimit)
            .field("contentType", &InputField::contentType)
            .field("caretColor", &InputField::caretColor)
            .field("caretWidth", &InputField::caretWidth);
    }

private:
    bool accepts(char32_t c, size_t at) const;
    void endEdit();
    void showText();
    void placeCaret();

    std::string _text;
    std::string _textBeforeEdit;
    size_t _caret = 0;
    bool _focused = false;
    double _blinkStart = 0;
    Ref<UIImage> _caretImage;
};

} // namespace engine

/*
 * Edits a UTF-8 string, with the caret kept as a byte offset on a character boundary. Typed and
 * set text both pass through accepts one character at a time, and a change is shown by showText
 * before onValueChanged is raised. Selection drives the edit: selected saves the text and starts
 * it, updateSelected handles the keys, and deselected finishes it through endEdit. LateUpdate then
 * places the caret from the current state.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <cmath>

namespace engine {
namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one character at `i` (advancing it); a malformed byte reads as itself.
char32_t nextChar(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    // The lead byte tells how many bytes follow. For C3 A9, one follows: 0x03 shifted by 6 plus
    // 0x29 gives U+00E9. A sequence cut short ends at the first byte that doesn't continue it, so
    // that byte is read as the next character.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t value = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    for (; extra > 0 && i < s.size() && isContinuation(static_cast<unsigned char>(s[i])); --extra)
        value = (value << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return value;
}

size_t characterCount(std::string_view s) {
    size_t count = 0;
    for (unsigned char c : s) count += isContinuation(c) ? 0 : 1;
    return count;
}

// Steps back over continuation bytes to the start of the previous character, so a caret move or
// Backspace never splits one.
size_t previousBoundary(std::string_view s, size_t i) {
    if (i == 0) return 0;
    do --i;
    while (i > 0 && isContinuation(static_cast<unsigned char>(s[i])));
    return i;
}

size_t nextBoundary(std::string_view s, size_t i) {
    if (i >= s.size()) return s.size();
    do ++i;
    while (i < s.size() && isContinuation(static_cast<unsigned char>(s[i])));
    return i;
}

} // namespace

// Judges one character against the text as it stands now, so callers must add each accepted
// character before asking about the next. That is how a long paste stops at the limit and a second
// decimal point is refused.
bool InputField::accepts(char32_t c, size_t at) const {
    if (c < 0x20 || c == 0x7F) return false;
    if (characterLimit > 0 && characterCount(_text) >= static_cast<size_t>(characterLimit)) return false;
    switch (contentType) {
    case ContentType::Standard: return true;
    case ContentType::IntegerNumber:
        return (c >= '0' && c <= '9') || (c == '-' && at == 0 && _text.find('-') == std::string::npos);
    case ContentType::DecimalNumber:
        if (c >= '0' && c <= '9') return true;
        if (c == '-') return at == 0 && _text.find('-') == std::string::npos;
        return (c == '.' || c == ',') && _text.find_first_of(".,") == std::string::npos;
    }
    return false;
}

bool InputField::insert(std::string_view utf8) {
    bool changed = false;
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        const char32_t c = nextChar(utf8, i);
        // A refused character is skipped, not the rest: "1a2" enters an integer field as "12".
        if (!accepts(c, _caret)) continue;
        _text.insert(_caret, utf8.substr(start, i - start));
        _caret += i - start;
        changed = true;
    }
    if (changed) {
        showText();
        onValueChanged.raise(_text);
    }
    return changed;
}

void InputField::setText(std::string text) {
    const std::string previous = _text;
    // Emptied first, because accepts would otherwise count the old text towards the limit and find
    // its minus or decimal point.
    _text.clear();
    _caret = 0;
    // The same rules as typing, so a set text never breaks the limit or the content type.
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const char32_t c = nextChar(text, i);
        if (accepts(c, _caret)) {
            _text.append(text, start, i - start);
            _caret = _text.size();
        }
    }
    showText();
    if (_text != previous) onValueChanged.raise(_text);
}

void InputField::selected() {
    if (!isInteractive() || _focused) return;
    _focused = true;
    // Escape goes back to this copy.
    _textBeforeEdit = _text;
    _caret = _text.size();
    _blinkStart = Time::unscaledTime();
    showText();
}

// The focus check keeps onEndEdit to one raise per edit.
void InputField::deselected() {
    if (_focused) endEdit();
}

void InputField::endEdit() {
    _focused = false;
    showText();
    onEndEdit.raise(_text);
}

void InputField::updateSelected() {
    if (!_focused) return;
    if (Input::keyDown(KeyCode::Escape)) {
        // The old text goes back before the selection is dropped, so that an onEndEdit raised by
        // losing the selection carries the restored text.
        if (_text != _textBeforeEdit) {
            _text = _textBeforeEdit;
            _caret = _text.size();
            showText();
            onValueChanged.raise(_text);
        }
        if (EventSystem* events = EventSystem::current()) events->setSelected(nullptr);
        return;
    }
    bool moved = false;
    if (!Input::inputString().empty()) moved |= insert(Input::inputString());
    // Runs after the typed text of the same frame, so it deletes the character just inserted, if
    // any.
    if (Input::keyDown(KeyCode::Backspace) && _caret > 0) {
        const size_t from = previousBoundary(_text, _caret);
        _text.erase(from, _caret - from);
        _caret = from;
        showText();
        onValueChanged.raise(_text);
        moved = true;
    }
    if (Input::keyDown(KeyCode::LeftArrow)) {
        _caret = previousBoundary(_text, _caret);
        moved = true;
    }
    if (Input::keyDown(KeyCode::RightArrow)) {
        _caret = nextBoundary(_text, _caret);
        moved = true;
    }
    // The caret stays lit while the child types.
    if (moved) _blinkStart = Time::unscaledTime();
    if (Input::keyDown(KeyCode::Return))
        if (EventSystem* events = EventSystem::current()) events->setSelected(nullptr);
}

void InputField::Awake() {
    Selectable::Awake();
    // The caret is a child of the label, anchored to the middle of its left edge, which placeCaret
    // relies on. It ignores the pointer so that it can't take presses meant for the field. Without
    // a label there is no caret.
    if (UIText* label = textComponent.get()) {
        GameObject* caret = GameObject::create("Caret", &label->transform());
        RectTransform& r = RectTransform::of(*caret);
        r.anchorMin = r.anchorMax = {0, 0.5f};
        r.pivot = {0.5f, 0.5f};
        auto* image = caret->addComponent<UIImage>();
        image->raycastTarget = false;
        image->tint = caretColor;
        image->setEnabled(false);
        _caretImage = image;
    }
    showText();
}

void InputField::LateUpdate() {
    // Every frame, since the blinking depends on time and not on events.
    Selectable::LateUpdate();
    placeCaret();
}

void InputField::showText() {
    if (UIText* label = textComponent.get()) label->text = _text;
    if (Graphic* hint = placeholder.get()) hint->setEnabled(_text.empty());
}

void InputField::placeCaret() {
    UIImage* caret = _caretImage.get();
    UIText* label = textComponent.get();
    if (!caret || !label) return;
    // One cycle is 1.06 seconds, lit for the first half. Resetting _blinkStart therefore restarts
    // it lit.
    const bool lit = _focused && std::fmod(Time::unscaledTime() - _blinkStart, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    caret->setEnabled(lit);
    if (!lit) return;
    Canvas* canvas = label->rectTransform().canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    RectTransform& r = caret->rectTransform();
    // caretX and the rect are in screen pixels, the anchored position in reference pixels. At
    // scale 2, a caret at 140 in a label starting at 100 goes to (140 - 100) / 2 = 20.
    r.anchoredPosition = {(label->caretX(_caret, scale) - label->rectTransform().rect().x) / scale, 0};
    r.sizeDelta = {caretWidth, label->lineHeight(scale) / scale};
    caret->tint = caretColor;
}

} // namespace engine

/*
 * Turns a number into zero-padded decimal text and gives each character to the digit sequence at
 * the same index. setNumber stores the number as current and as shown only after all its checks
 * passed. Update compares those two fields, so a value written straight into currentNumber is
 * displayed by the next Update.
 */
#include "OzaUtils/Visual/ObjectSequenceNumberDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <string>

namespace OzaUtils::Visual {

void ObjectSequenceNumberDisplay::setNumber(int number) {
    // Both fields must match, because Update passes currentNumber itself and the first test alone
    // would then stop every such call.
    if (number == currentNumber && number == _oldCurrentNumber) return;
    if (number < 0) {
        engine::Log::warning("Cannot display " + std::to_string(number) + ". Value must be positive.");
        return;
    }
    const std::size_t digits = numbers.size();
    if (digits == 0) {
        engine::Log::error("ObjectSequenceNumberDisplay '" + gameObject().path() + "' has no digits, cannot display " +
                           std::to_string(number));
        return;
    }
    std::string text = std::to_string(number);
    if (text.size() > digits) {
        engine::Log::warning("Cannot display " + text + ". Maximum amount of digits is: " + std::to_string(digits));
        return;
    }
    // Lines text[i] up with numbers[i]: on four digits, 42 becomes "0042".
    text.insert(0, digits - text.size(), '0');
    // Brings back digits that an earlier number hid; the loop below hides the leading zeros again.
    for (const auto& digit : numbers)
        if (digit) digit->gameObject().setActive(true);

    bool shownBefore = false;
    for (std::size_t i = 0; i < digits; ++i) {
        const int d = text[i] - '0';
        ObjectSequence* digit = numbers[i].get();
        if (!digit) continue;
        // A zero after a shown digit stays visible: 105 on four digits hides only the first.
        if (d != 0 || shownBefore || !AutoHideZero) shownBefore = true;
        else digit->gameObject().setActive(false);
        digit->setCurrentChildIndex(d - spritesStartFrom);
    }
    // With AutoHideZero on, 0 hides every digit, so the last is switched on again.
    if (!shownBefore)
        if (ObjectSequence* last = numbers.back().get()) {
            last->setCurrentChildIndex(0u);
            last->gameObject().setActive(true);
        }
    currentNumber = number;
    _oldCurrentNumber = number;
}

void ObjectSequenceNumberDisplay::Awake() {
    if (numbers.empty())
        engine::Log::error("ObjectSequenceNumberDisplay '" + gameObject().path() + "' has no digits");
}

void ObjectSequenceNumberDisplay::Update() {
    if (!numbers.empty() && _oldCurrentNumber != currentNumber) setNumber(currentNumber);
}

} // namespace OzaUtils::Visual

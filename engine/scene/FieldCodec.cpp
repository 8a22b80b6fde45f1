/*
 * Checks and converts the JSON shapes that need more than one type test: number arrays of bounded
 * length, and colors. Both helpers answer a mismatch with false and leave the wording of the error
 * to the caller.
 */
#include "engine/scene/FieldCodec.h"

namespace engine::detail {

bool readFloats(const Json& j, float* out, int minCount, int maxCount) {
    // The length is checked before anything is written, since out has room for maxCount floats. A
    // bad element further on leaves out partly filled, which is why callers pass a local buffer.
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

bool readColor(const Json& j, Color& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        // Alpha starts at 255, so the form without it is opaque: "#FF8000" fills three channels
        // with 255, 128 and 0 and gives about (1, 0.502, 0, 1).
        unsigned channels[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            unsigned v = 0;
            for (size_t k = 0; k < 2; ++k) {
                char ch = s[1 + i * 2 + k];
                int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
                if (d < 0) return false;
                v = v * 16 + static_cast<unsigned>(d);
            }
            channels[i] = v;
        }
        out = {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
        return true;
    }
    float v[4] = {1, 1, 1, 1};
    if (!readFloats(j, v, 3, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

} // namespace engine::detail

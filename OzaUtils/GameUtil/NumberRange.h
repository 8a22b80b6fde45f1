#pragma once
// An integer interval with a name, checked with one of four inclusion modes.

#include <string>
#include <vector>

namespace OzaUtils::GameUtil {

class NumberRange {
public:
    enum class ComparisonMethod { EQ_MIN_ONLY = 0, EQ_MAX_ONLY = 1, EQ_NONE = 2, EQ = 3 };

    NumberRange() = default;
    // Equal bounds are misuse (std::invalid_argument "Minimum and maximum cannot be equal!").
    NumberRange(int min, int max, std::string name = "unnamed");

    int min() const { return _nrMin; }
    int max() const { return _nrMax; }
    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    // An unknown method is misuse (std::invalid_argument "Bad comparison method!").
    bool verify(int nr, ComparisonMethod method) const;
    // Every integer from the smaller bound to the larger, ascending.
    std::vector<int> getArray() const;
    // "[min-max]".
    std::string ToString() const;

private:
    int _nrMin = 0;
    int _nrMax = 1;
    std::string _name = "unnamed";
};

} // namespace OzaUtils::GameUtil

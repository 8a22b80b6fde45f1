#pragma once
// Array helpers: an in-place shuffle that a parallel array can replay, comparisons,
// intersection, concatenation and text forms. The array forms take any random-access range;
// the list forms take vectors and differ only in their error texts.

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <optional>
#include <iterator>
#include <ranges>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OzaUtils::GameUtil {

template <class R>
concept ShuffleableRange = std::ranges::random_access_range<R> && std::ranges::sized_range<R>;

class ArrayUtils {
public:
    // Swaps every position i, in order, with a position drawn from the whole array; the swap
    // targets are kept for randomizeSameOrder.
    template <ShuffleableRange R>
    static void randomize(R&& arrToRandomize) {
        shuffle(arrToRandomize);
    }
    template <class T>
    static void randomizeList(std::vector<T>& listToRandomize) {
        shuffle(listToRandomize);
    }

    // Replays the last shuffle's swaps. Before any shuffle, or on another length, misuse
    // (std::logic_error) and the collection is unchanged.
    template <ShuffleableRange R>
    static void randomizeSameOrder(R&& arrToRandomize) {
        replay(arrToRandomize, "You need to use randomize first to use randomizeSameOrder!",
               "The given array needs to be same length as previously randomized array!");
    }
    template <class T>
    static void randomizeListSameOrder(std::vector<T>& listToRandomize) {
        replay(listToRandomize, "You need to use randomize first to use randomizeListSameOrder!",
               "The given list needs to be same length as previously randomized list!");
    }

    // The swap targets of the last shuffle, whoever made it.
    static const std::optional<std::vector<int>>& lastOrder() { return _lastOrder; }

    // Equal lengths and every element of the first somewhere in the second.
    template <std::ranges::sized_range A, std::ranges::sized_range B>
    static bool compareArrays(const A& array1, const B& array2) {
        if (std::ranges::size(array1) != std::ranges::size(array2)) return false;
        return std::ranges::all_of(array1, [&](const auto& e) { return contains(array2, e); });
    }
    template <std::ranges::forward_range A, std::ranges::forward_range B>
    static bool compareOrderedArrays(const A& array1, const B& array2) {
        return std::ranges::equal(array1, array2);
    }
    // The elements of the first that occur in the second, in the first's order, repeats kept.
    template <std::ranges::forward_range A, std::ranges::forward_range B>
    static std::vector<std::ranges::range_value_t<A>> getCommonElements(const A& array1, const B& array2) {
        std::vector<std::ranges::range_value_t<A>> common;
        for (const auto& e : array1)
            if (contains(array2, e)) common.push_back(e);
        return common;
    }
    template <std::ranges::forward_range A>
    static bool hasDuplicates(const A& array) {
        for (auto it = std::ranges::begin(array); it != std::ranges::end(array); ++it)
            if (std::find(std::next(it), std::ranges::end(array), *it) != std::ranges::end(array)) return true;
        return false;
    }
    template <std::ranges::forward_range A, std::ranges::forward_range B>
    static std::vector<std::ranges::range_value_t<A>> Concat(const A& array1, const B& array2) {
        std::vector<std::ranges::range_value_t<A>> joined(std::ranges::begin(array1), std::ranges::end(array1));
        joined.insert(joined.end(), std::ranges::begin(array2), std::ranges::end(array2));
        return joined;
    }
    template <std::ranges::forward_range A>
    static std::string ArrayToString(const A& array, std::string_view separator = ",") {
        std::ostringstream text;
        bool first = true;
        for (const auto& e : array) {
            if (!first) text << separator;
            text << e;
            first = false;
        }
        return text.str();
    }
    template <std::ranges::forward_range A>
    static void printArray(const A& arrToPrint) {
        engine::Log::info(ArrayToString(arrToPrint));
    }
    template <class T>
    static void printList(const std::vector<T>& arrToPrint) {
        engine::Log::info(ArrayToString(arrToPrint));
    }

private:
    template <class R, class T>
    static bool contains(const R& range, const T& value) {
        return std::find(std::ranges::begin(range), std::ranges::end(range), value) != std::ranges::end(range);
    }
    template <class R>
    static void shuffle(R& items) {
        const int n = static_cast<int>(std::ranges::size(items));
        std::vector<int> order(static_cast<std::size_t>(n));
        auto first = std::ranges::begin(items);
        for (int i = 0; i < n; ++i) {
            const int j = engine::Random::range(0, n);
            order[static_cast<std::size_t>(i)] = j;
            std::ranges::iter_swap(first + i, first + j);
        }
        _lastOrder = std::move(order);
    }
    template <class R>
    static void replay(R& items, const char* noShuffleYet, const char* otherLength) {
        if (!_lastOrder) throw std::logic_error(noShuffleYet);
        if (std::ranges::size(items) != _lastOrder->size()) throw std::invalid_argument(otherLength);
        auto first = std::ranges::begin(items);
        for (std::size_t i = 0; i < _lastOrder->size(); ++i)
            std::ranges::iter_swap(first + static_cast<std::ptrdiff_t>(i), first + (*_lastOrder)[i]);
    }

    static inline std::optional<std::vector<int>> _lastOrder;
};

} // namespace OzaUtils::GameUtil

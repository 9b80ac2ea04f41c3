// A stable sort that allocates nothing (std::stable_sort takes a temporary buffer): insertion sort,
// for the short lists sorted every frame (cameras by depth, canvases by sorting order).
#pragma once

#include <iterator>
#include <utility>

namespace sw {

// Sorts [first, last) by less, keeping equal elements in their order. Quadratic: short lists only.
template <class It, class Less>
void stableInsertionSort(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        while (j != first && less(value, *std::prev(j))) {
            *j = std::move(*std::prev(j));
            --j;
        }
        *j = std::move(value);
    }
}

}  // namespace sw

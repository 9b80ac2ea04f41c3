// HeapCounter: counts the heap allocations this thread makes while a counter is alive. The program
// replaces the global operator new to count them (HeapCounter.cpp), so `sitework bench` can report
// allocations per frame.
#pragma once

#include <cstddef>

namespace sw::app {

class HeapCounter {
public:
    HeapCounter();
    HeapCounter(const HeapCounter&) = delete;
    HeapCounter& operator=(const HeapCounter&) = delete;

    // Allocations made on this thread since the counter was made.
    [[nodiscard]] std::size_t count() const;

private:
    std::size_t start_;
};

}  // namespace sw::app

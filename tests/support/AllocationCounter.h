// Counts heap allocations made on this thread while a counter is alive (the test binary replaces
// the global operator new to do so).
#pragma once

#include <cstddef>

namespace sw::test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations since this counter was made.
    [[nodiscard]] std::size_t count() const;

private:
    std::size_t start_;
};

}  // namespace sw::test

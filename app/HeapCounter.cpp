/*
 * Replaces the global operator new and delete with versions over malloc, aligned_alloc and free,
 * and counts allocations in a per-thread total. Each form of new adds one, directly or through the
 * function it forwards to; the deletes leave the total alone, so freeing does not lower a count. A
 * HeapCounter notes the total when it is made and reports the growth since, so several can be
 * alive at once.
 */
#include "app/HeapCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Per thread, so the audio device's thread does not show in the game loop's figures.
thread_local std::size_t allocations = 0;

void* allocate(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    ++allocations;
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 20 bytes at alignment 16 give 35 / 16 * 16 = 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
// The nothrow forms too: the library's own would allocate where the replaced delete does not free
// (std::stable_sort's buffer comes from one), and their allocations would go uncounted.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Counted before the attempt, so a request that fails and returns null counts too.
    ++allocations;
    return std::malloc(size ? size : 1);
}
// Only forwards, without counting, or an array would count twice.
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    ++allocations;
    const auto a = static_cast<std::size_t>(align);
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& tag) noexcept {
    return operator new(size, align, tag);
}
// Plain free suits every form of delete, since both malloc and aligned_alloc hand out memory that
// free takes back.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace sw::app {

HeapCounter::HeapCounter() : start_(allocations) {}
// Call this on the thread that made the counter: start_ came from that thread's total. A start of
// 120 and a total of 135 give 15.
std::size_t HeapCounter::count() const { return allocations - start_; }

}  // namespace sw::app

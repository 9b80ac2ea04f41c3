#include <malloc.h>

#include "app/Commands.h"

namespace {

// The software rasteriser frees and takes back several megabytes of vertex and tile memory every
// frame; with the C library's default thresholds each round trip hands the pages back to the
// system and faults them in again, a third of a frame's time. Keep up to this much free memory.
constexpr int kKeptFreeHeapBytes = 256 * 1024 * 1024;
// Allocations above this size come from their own mapping (large buffers, made rarely).
constexpr int kOwnMappingBytes = 64 * 1024 * 1024;

}  // namespace

int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, kKeptFreeHeapBytes);
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    return sw::app::runMain(argc, argv);
}

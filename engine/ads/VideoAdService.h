// VideoAdService: the rewarded-video advertising service. A game initialises it once with its game
// identifier, then shows placements; each show ends with one result, delivered on the main thread
// after the video has closed.
#pragma once

#include <array>
#include <functional>
#include <string_view>

namespace sw {

template <class E>
struct EnumNames;

// How a shown video ended.
enum class ShowResult { Failed, Skipped, Finished };
template <>
struct EnumNames<ShowResult> {
    static constexpr std::array names{"Failed", "Skipped", "Finished"};
};

class VideoAdService {
public:
    virtual ~VideoAdService() = default;

    // True once an initialisation has completed.
    [[nodiscard]] virtual bool isInitialized() const = 0;
    // Starts initialising with the ad account's game identifier; completes in a later frame.
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    // Shows the video of a placement; onResult runs once, after it closes (Failed if none could be shown).
    virtual void show(std::string_view placementId, std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace sw

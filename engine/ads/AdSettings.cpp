/*
 * Fills an AdSettings from the program settings, key by key. Fields with a default hand their own
 * initial value over as the fallback, so a missing key keeps what the struct declares. The fill
 * share and the times also pass through a range check that logs and corrects them.
 */
#include "engine/ads/AdSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace sw {
namespace {

// Returns the value unchanged when it lies within low to high, both ends included; otherwise the
// nearer end, with a warning naming the key. For "ads.fill" with 0 to 1, a setting of 1.5 becomes
// 1 and -2 becomes 0.
double readRange(const Settings& settings, const char* key, double fallback, double low, double high, Log& log) {
    const double v = settings.getNumber(key, fallback);
    if (v >= low && v <= high) return v;
    const double clamped = v < low ? low : high;
    log.warning("settings: " + std::string(key) + " is " + std::to_string(v) + ", expected " + std::to_string(low) +
                " to " + std::to_string(high) + "; using " + std::to_string(clamped));
    return clamped;
}

}  // namespace

AdSettings AdSettings::fromSettings(const Settings& settings, Log& log) {
    // Longest wait or countdown accepted, in seconds; more is surely a typo and would hang a test.
    constexpr double kMaxSeconds = 600.0;
    AdSettings s;
    s.videoGameId = settings.getString("ads.videoGameId");
    s.testMode = settings.getBool("ads.testMode", s.testMode);
    s.rewardedUnitId = settings.getString("ads.rewardedUnitId");
    s.bannerUnitId = settings.getString("ads.bannerUnitId");
    s.interstitialUnitId = settings.getString("ads.interstitialUnitId");
    s.fill = readRange(settings, "ads.fill", s.fill, 0.0, 1.0, log);
    s.loadDelaySeconds = readRange(settings, "ads.loadDelaySeconds", s.loadDelaySeconds, 0.0, kMaxSeconds, log);
    s.videoSeconds = readRange(settings, "ads.videoSeconds", s.videoSeconds, 0.0, kMaxSeconds, log);
    s.interstitialSeconds =
        readRange(settings, "ads.interstitialSeconds", s.interstitialSeconds, 0.0, kMaxSeconds, log);
    s.rewardType = settings.getString("ads.rewardType", s.rewardType);
    s.rewardAmount = settings.getNumber("ads.rewardAmount", s.rewardAmount);
    return s;
}

}  // namespace sw

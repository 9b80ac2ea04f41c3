// AdSettings: the "ads" object of the program settings. The identifiers belong to the publisher's
// ad accounts and are never written into code; the rest lets a test script the built-in provider.
#pragma once

#include <string>

namespace sw {

class Settings;
class Log;

struct AdSettings {
    std::string videoGameId;         // "ads.videoGameId": the rewarded-video service's game identifier
    bool testMode = true;            // "ads.testMode": adverts are marked as test adverts
    std::string rewardedUnitId;      // "ads.rewardedUnitId"
    std::string bannerUnitId;        // "ads.bannerUnitId"
    std::string interstitialUnitId;  // "ads.interstitialUnitId"
    double fill = 1.0;               // "ads.fill": share of load requests that get an advert, 0..1
    double loadDelaySeconds = 1.0;   // "ads.loadDelaySeconds": real seconds from a load request to its outcome
    double videoSeconds = 5.0;       // "ads.videoSeconds": countdown of a rewarded video; closing earlier skips it
    double interstitialSeconds = 3.0;  // "ads.interstitialSeconds": countdown shown on an interstitial
    std::string rewardType = "coins";  // "ads.rewardType": kind reported with a reward
    double rewardAmount = 1.0;         // "ads.rewardAmount": amount reported with a reward

    // Reads the "ads" object; out-of-range values are logged with their key and clamped.
    [[nodiscard]] static AdSettings fromSettings(const Settings& settings, Log& log);
};

}  // namespace sw

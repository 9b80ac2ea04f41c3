// VexaAdsIntegration: a button plays a rewarded video of the video service; a finished video either
// adds the coin award to the stored coin total or skips the current dozer level through the dozer
// success panel. Shows the coin total and a status line, and loads a scene by name from a button.
#pragma once

#include <string>

#include "engine/ads/VideoAdService.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class Text;

class VexaAdsIntegration : public Component {
    SW_COMPONENT(VexaAdsIntegration)
public:
    static void reflect(TypeBuilder<VexaAdsIntegration>& t);

    // Takes the game identifiers from the "ads.videoGameId" setting.
    void Awake() override;
    // Shows the coin total, then reports whether the video service is initialised (initialising it if not).
    void Start() override;

    // Button: plays the rewarded video; levelSkipMode false pays coins, true skips the dozer level.
    void ShowAd(bool levelSkipMode);
    // Button: loads the named scene in place of the current ones.
    void LoadLevelName(const std::string& name);

    std::string zoneId = "rewardedVideo";
    Ref<Text> StatusText;
    Ref<Text> AwardText;
    int AwardedCoins = 1000;

private:
    void HandleShowResult(ShowResult result);
    // Asks the first active dozer success panel to continue to the next level.
    void ContinueDozerPanel();

    std::string androidGameId;
    std::string iOSGameId;
    bool enableTestMode = false;
    bool levelSkip = false;
};

}  // namespace sw

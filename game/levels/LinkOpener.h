// LinkOpener: the platform's way to open a link outside the game, registered on the world. Only
// the app store's market link of this game is ever opened: open() checks every link first, and a
// platform opener only launches what passed. DesktopLinkOpener hands the link to the desktop's URL
// opener as a single argument of a spawned process, with no shell in between.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "engine/core/FramePhase.h"

namespace sw {

class Log;

class LinkOpener : public WorldService {
public:
    // The scheme, path and query key of the store's market link.
    static constexpr std::string_view kMarketPrefix = "market://details?id=";
    // Longest package identifier accepted, in characters.
    static constexpr std::size_t kMaxPackageIdLength = 255;

    explicit LinkOpener(Log& log) : log_(&log) {}

    // The store page link built from the settings' prefix and package identifier, or "" with a log
    // line when the prefix is not the market link's or the identifier is not of [A-Za-z0-9._]+.
    [[nodiscard]] std::string marketLink(std::string_view prefix, std::string_view packageId) const;
    // True for a package identifier of letters, digits, dots and underscores only, of sensible length.
    [[nodiscard]] static bool isValidPackageId(std::string_view packageId);

    // Opens a market link; anything else is refused with a log line. True when it was handed on.
    bool open(std::string_view url);
    // How many links could not be opened so far: refused, not handed on, or (where the platform
    // tells) handed on to an opener that then failed. The menu compares it before and after.
    [[nodiscard]] int failedOpens() const { return failedOpens_; }
    // Counts one link that did not open (also one that could not even be built from the settings).
    void noteFailedOpen() { ++failedOpens_; }

protected:
    // Hands an already checked link to the platform. True when it was handed on.
    virtual bool launch(const std::string& url) = 0;
    [[nodiscard]] Log& log() const { return *log_; }

private:
    Log* log_;
    int failedOpens_ = 0;
};

// Opens links with the desktop's xdg-open, started directly (posix_spawnp, the link as one argument).
class DesktopLinkOpener : public LinkOpener {
public:
    using LinkOpener::LinkOpener;
    ~DesktopLinkOpener() override;

    // Reaps opener processes that have ended, once per frame.
    void onFramePhase(FramePhase phase, World& world) override;

protected:
    bool launch(const std::string& url) override;

private:
    void reap();
    std::vector<pid_t> children_;
};

}  // namespace sw

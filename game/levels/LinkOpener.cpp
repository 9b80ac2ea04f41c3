/*
 * Builds and checks store links, then starts the desktop's opener for those that pass. A link
 * takes the path open, launch, children_, and reap later collects the process's exit status.
 * Failures can therefore show up at once or some frames later, and both kinds raise the same
 * failure count.
 */
#include "game/levels/LinkOpener.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"

extern char** environ;

namespace sw {

bool LinkOpener::isValidPackageId(std::string_view packageId) {
    if (packageId.empty() || packageId.size() > kMaxPackageIdLength) return false;
    return std::all_of(packageId.begin(), packageId.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    });
}

// Returns an empty string on bad settings without raising the failure count; a caller that gives
// up there has to call noteFailedOpen itself.
std::string LinkOpener::marketLink(std::string_view prefix, std::string_view packageId) const {
    if (prefix != kMarketPrefix) {
        log_->error("settings: game.marketUrlPrefix must be \"" + std::string(kMarketPrefix) +
                    "\"; the store page is not opened");
        return {};
    }
    if (!isValidPackageId(packageId)) {
        log_->error("settings: game.packageId must be letters, digits, dots and underscores (at most " +
                    std::to_string(kMaxPackageIdLength) + "); the store page is not opened");
        return {};
    }
    return std::string(prefix) + std::string(packageId);
}

bool LinkOpener::open(std::string_view url) {
    // The prefix test must come first: substr throws when its start lies past the end of a shorter
    // link.
    const bool market = url.starts_with(kMarketPrefix) && isValidPackageId(url.substr(kMarketPrefix.size()));
    if (!market) {
        log_->error("refused to open a link that is not this game's store page");
        noteFailedOpen();
        return false;
    }
    if (launch(std::string(url))) return true;
    noteFailedOpen();
    return false;
}

DesktopLinkOpener::~DesktopLinkOpener() { reap(); }

bool DesktopLinkOpener::launch(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    // The argument list needs writable characters and a closing null pointer, hence the local
    // string copies.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int status = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (status != 0) {
        log().error("cannot start xdg-open to open the store page: " + std::string(std::strerror(status)));
        return false;
    }
    // Kept so that reap can collect the exit status; an ended child that is not waited for stays
    // as a zombie.
    children_.push_back(pid);
    return true;
}

void DesktopLinkOpener::onFramePhase(FramePhase phase, World& /*world*/) {
    if (phase == FramePhase::EndOfFrame && !children_.empty()) reap();
}

void DesktopLinkOpener::reap() {
    // WNOHANG makes waitpid return 0 for a process still running, which keeps its entry for the
    // next frame. An entry goes once its status is collected, or when ECHILD says there is no such
    // child to wait for.
    std::erase_if(children_, [this](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // xdg-open exits non-zero when no browser or handler took the link.
        if (r == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            log().warning("the desktop could not open the store page (no browser or handler for the link)");
            noteFailedOpen();
        }
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace sw

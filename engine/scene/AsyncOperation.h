// AsyncOperation: the handle of a background scene load. Its progress rises from 0 to 1; with
// activation held it stops at 0.9 and does not report done until activation is allowed; once
// allowed, the scene manager activates the loaded scene at the end of the frame it is ready in.
#pragma once

#include <string>

namespace sw {

class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    // 0 to 1: file read 0.1, objects built up to 0.9, activated 1.
    [[nodiscard]] float progress() const { return progress_; }
    // True once the scene is active, or once the load has failed.
    [[nodiscard]] bool isDone() const { return done_; }
    [[nodiscard]] bool allowSceneActivation() const { return allowActivation_; }
    // False holds the loaded scene back at progress 0.9 until set true again.
    void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    [[nodiscard]] const std::string& sceneName() const { return sceneName_; }
    // True when the file could not be loaded (the error is logged); nothing changes then.
    [[nodiscard]] bool failed() const { return failed_; }

private:
    friend class SceneManager;

    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    bool failed_ = false;
};

}  // namespace sw

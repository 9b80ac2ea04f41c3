// TransformWatcher: told when a watched transform's world pose may have changed, so a system can
// follow moves made by code without visiting every object each frame.
#pragma once

namespace sw {

class Transform;

class TransformWatcher {
public:
    virtual ~TransformWatcher() = default;
    // Called the first time a watched transform, or any of its ancestors, changes after the watcher
    // last acknowledged it (Transform::acknowledgeMove); further changes before then are not reported.
    virtual void transformMoved(Transform& t) = 0;
    // Called when a transform with an unacknowledged report stops being watched or is destroyed, so
    // the watcher drops it from what it still has to look at.
    virtual void transformForgotten(Transform& t) = 0;
};

}  // namespace sw

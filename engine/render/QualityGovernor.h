// QualityGovernor: while the game chooses the quality preset (GraphicsSettings::automatic), watches
// real frame times and steps one preset down when most frames of the last few seconds ran slower
// than the target rate. A single long frame (a scene load) does not count against the machine.
#pragma once

namespace sw {

class GraphicsSettings;

class QualityGovernor {
public:
    // Frames slower than this rate count as slow: a preset that runs most frames below it leaves the
    // game short of 60 per second, and on a software rasteriser the next one down draws about a
    // third faster (Medium 47-54, Low 60-75 on two threads).
    static constexpr double kTargetFps = 55.0;
    // How long frames are watched before judging, and the share of slow frames that steps down.
    static constexpr double kWindowSeconds = 3.0;
    static constexpr double kSlowShare = 0.75;

    // Call once per drawn frame with its real duration in seconds; may lower settings' preset.
    void addFrame(double seconds, GraphicsSettings& settings);

private:
    double watched_ = 0.0;
    int frames_ = 0;
    int slow_ = 0;
    int seenChange_ = -1;
};

}  // namespace sw

// FillSchedule: decides, without randomness, which load requests get an advert, so that a run with
// the same settings always sees the same adverts. Fill 1 fills every request, 0 none, and a value in
// between fills that share evenly: 0.5 fills every second request, starting with the second.
#pragma once

namespace sw {

class FillSchedule {
public:
    explicit FillSchedule(double fill = 1.0) { setFill(fill); }

    // Share of requests to fill, clamped to 0..1; restarts the pattern.
    void setFill(double fill) {
        fill_ = fill < 0.0 ? 0.0 : (fill > 1.0 ? 1.0 : fill);
        credit_ = 0.0;
    }
    [[nodiscard]] double fill() const { return fill_; }

    // True when the next load request gets an advert.
    [[nodiscard]] bool next() {
        // The tolerance keeps shares such as 0.1 from drifting one request late through rounding.
        constexpr double kTolerance = 1e-9;
        credit_ += fill_;
        if (credit_ + kTolerance < 1.0) return false;
        credit_ -= 1.0;
        return true;
    }

private:
    double fill_ = 1.0;
    double credit_ = 0.0;
};

}  // namespace sw

#pragma once

#include <chrono>
#include <vector>

namespace bench {

/// Real time and this process's processor time, in seconds, and the frames timed with them.
class FrameClock {
public:
    static double Now();
    static double ProcessorNow();
    /// The largest resident set the process has had, in megabytes.
    static double PeakMegabytes();
    /// Makes the present resident set the largest so far, so that a later peak is one of what follows.
    static void ResetPeak();

    void Add(double seconds) { frames_.push_back(seconds); }
    double Median() const;
    double Worst() const;
    bool Empty() const { return frames_.empty(); }
    int Count() const { return static_cast<int>(frames_.size()); }

private:
    std::vector<double> frames_;
};

}  // namespace bench

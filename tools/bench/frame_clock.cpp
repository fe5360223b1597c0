#include "bench/frame_clock.h"

#include <sys/resource.h>

#include <algorithm>
#include <ctime>

namespace bench {

namespace {
constexpr double kKilobytesPerMegabyte = 1024;
}

double FrameClock::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double FrameClock::ProcessorNow() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

double FrameClock::PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / kKilobytesPerMegabyte;
}

double FrameClock::Median() const {
    if (frames_.empty()) return 0;
    std::vector<double> sorted = frames_;
    std::ranges::nth_element(sorted, sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2));
    return sorted[sorted.size() / 2];
}

double FrameClock::Worst() const {
    return frames_.empty() ? 0 : *std::ranges::max_element(frames_);
}

}  // namespace bench

#include "bench/frame_clock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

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
    // The high-water mark of the address space, which a reset lowers; the processor's own account of the largest set
    // keeps that of threads that have ended.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        double kilobytes = 0;
        if (std::sscanf(line.c_str(), "VmHWM: %lf kB", &kilobytes) == 1) return kilobytes / kKilobytesPerMegabyte;
    }
    return 0;
}

void FrameClock::ResetPeak() {
    // Linux resets the process's high-water mark when 5 is written here.
    std::ofstream("/proc/self/clear_refs") << "5";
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

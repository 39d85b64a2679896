#pragma once
// Figures the benchmark programs share: peak memory, processor time, medians.

#include <QtGlobal>
#include <algorithm>
#include <ctime>
#include <sys/resource.h>
#include <vector>

// The process's peak resident memory so far, in kilobytes.
inline long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

// Processor time of this process, in ms: on a shared machine the wall clock
// also counts the time other processes held the processors.
inline qint64 cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The middle value (the mean of the two middle ones for an even count); 0 when empty.
template <typename T> double median(std::vector<T> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? double(v[n / 2]) : (double(v[n / 2 - 1]) + double(v[n / 2])) / 2;
}

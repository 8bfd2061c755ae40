#pragma once
// Times two pieces of work run back to back in each iteration, so that both see the same load
// on the machine, and keeps the total of each.
#include <chrono>

struct PairedTiming {
    double firstSeconds = 0;
    double secondSeconds = 0;

    template <typename First, typename Second>
    void run(First&& first, Second&& second) {
        const auto start = std::chrono::steady_clock::now();
        first();
        const auto middle = std::chrono::steady_clock::now();
        second();
        const auto end = std::chrono::steady_clock::now();
        firstSeconds += std::chrono::duration<double>(middle - start).count();
        secondSeconds += std::chrono::duration<double>(end - middle).count();
    }
};

// A process for the live tests to start, inspect and end: it runs the number
// of threads given as its argument (the main thread included) until it is
// killed.

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char* argv[])
{
    const int threads = argc > 1 ? std::atoi(argv[1]) : 1;
    const auto sleepForever = [] {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    };
    std::vector<std::thread> others;
    for (int started = 1; started < threads; ++started)
        others.emplace_back(sleepForever);
    sleepForever();
}

// Forced into every translation unit outside platform/ (see tamiru_library in CMakeLists.txt).
//
// Time, randomness and the process environment reach the logic only through the platform
// interfaces, so that a headless run on the virtual clock is exactly repeatable. This header
// pulls in the standard headers that declare the machine's own clocks and generators and then
// poisons their names: any later use outside platform/ is a compile error.
#ifndef TAMIRU_PLATFORM_FORBIDDEN_H_
#define TAMIRU_PLATFORM_FORBIDDEN_H_

#ifdef __cplusplus
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <mutex>
#include <random>
#include <shared_mutex>
#include <thread>
#include <stdlib.h>
#include <time.h>
#endif

#pragma GCC poison rand srand random_device system_clock steady_clock high_resolution_clock
#pragma GCC poison gettimeofday clock_gettime localtime gmtime getenv

#endif  // TAMIRU_PLATFORM_FORBIDDEN_H_

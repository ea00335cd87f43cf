/*
 * Provides the system clock, read as local time, and a random source built on a seeded Mersenne
 * Twister. It also removes the leftover temporary files of interrupted writes.
 */
#include "base/services.h"

#include <ctime>
#include <random>

namespace bk {

namespace {

class SystemClock : public Clock {
  public:
    DateTime now() const override {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
#ifdef _WIN32
        // localtime_s takes its arguments in the opposite order from localtime_r.
        localtime_s(&tm, &t);
#else
        localtime_r(&t, &tm);
#endif
        // std::tm counts years from 1900 and months from 0, so both are shifted here.
        return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                        tm.tm_hour,        tm.tm_min,     tm.tm_sec};
    }
};

class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    // The distribution holds no state, so making a new one on each call still draws from the
    // single engine; a given seed always gives the same byte sequence.
    int nextByte() override { return std::uniform_int_distribution<int>(0, 255)(engine_); }

  private:
    std::mt19937 engine_;
};

}  // namespace

std::unique_ptr<Clock> makeSystemClock() { return std::make_unique<SystemClock>(); }
std::unique_ptr<RandomSource> makeRandomSource(std::uint32_t seed) {
    return std::make_unique<SeededRandom>(seed);
}

const char* const kTemporarySuffix = ".tmp~";

void removeTemporaryFiles(FileSystem& fs, const Text& folder, const Text& separator) {
    const Text suffix = kTemporarySuffix;
    for (const Text& name : fs.listFiles(folder)) {
        // The name must be longer than the suffix, so a file named exactly ".tmp~" is kept.
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            fs.removeFile(folder + separator + name);
    }
}

}  // namespace bk

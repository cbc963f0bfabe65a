#pragma once
// The local time zone of the process for the length of a test (a POSIX TZ
// text such as "XYZ-14", fourteen hours ahead of UTC), given back however the
// test ends.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace rq::test {

class TimeZone {
public:
    explicit TimeZone(const std::string& zone) {
        if (const char* was = std::getenv("TZ")) before_ = was;
        set(zone);
    }
    ~TimeZone() {
        if (before_)
            ::setenv("TZ", before_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

    // Moves on to another zone, as a laptop taken abroad does.
    void set(const std::string& zone) {
        ::setenv("TZ", zone.c_str(), 1);
        ::tzset();
    }

private:
    std::optional<std::string> before_;
};

} // namespace rq::test

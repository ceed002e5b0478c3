// The system's zone, as the C library keeps it, set for the life of a test.
#pragma once

#include <stdlib.h>
#include <time.h>

#include <string>

// The system's zone for the life of a test.
class SystemZone {
 public:
  explicit SystemZone(const char* zone) {
    if (const char* tz = ::getenv("TZ")) saved_ = tz;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~SystemZone() {
    if (saved_.empty()) ::unsetenv("TZ"); else ::setenv("TZ", saved_.c_str(), 1);
    ::tzset();
  }

 private:
  std::string saved_;
};

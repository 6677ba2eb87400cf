/*
 * Returns one function-local static reporter that every caller shares.
 */
#include "config/read_reporter.h"

namespace satwatch {

ReadReporter& SilentReporter() {
  static ReadReporter silent;
  return silent;
}

}  // namespace satwatch

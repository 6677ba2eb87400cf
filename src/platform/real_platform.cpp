/*
 * Owns the host devices of the interactive program and exposes them through one Platform, built
 * after the other members and then given its remaining pointers. Start starts the presenter, then
 * the input; destruction calls Stop, which stops only the presenter.
 */
#include "platform/real_platform.h"

namespace satwatch {

RealPlatform::RealPlatform(const RealPlatformOptions& options)
    : presenter_(screen_, options.graphics),
      input_(presenter_, options.mouse),
      files_(options.directory),
      platform_{screen_, input_, clock_, speaker_, heap_, files_, &port_, &rotctld_} {
  if (options.startEpochSeconds) clock_.StartAt(*options.startEpochSeconds);
  presenter_.SetColour(options.colour);
  platform_.rigctld = &rigctld_;
  platform_.rigctldUp = &rigctldUp_;
  platform_.graphics = &graphics_;
  platform_.presenter = &presenter_;
  platform_.launcher = &launcher_;
}

RealPlatform::~RealPlatform() { Stop(); }

void RealPlatform::Start() {
  presenter_.Start();
  input_.Start();
}

void RealPlatform::Stop() { presenter_.Stop(); }

}  // namespace satwatch

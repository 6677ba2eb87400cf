#include "platform/pixel_graphics.h"

#include <algorithm>

namespace satwatch {
namespace {

// Whole pictures at most this often (seconds): a pixel picture is large.
constexpr double kFrameInterval = 0.25;
// A change of at most this many 8 x 8 blocks of the surface goes out at once
// as the cells that show it (the pointer and the fields under it are about
// 50); after this many such patches the next change sends a whole picture,
// which also lets a kitty terminal forget the patches' images.
constexpr int kPatchBlocks = 64;
constexpr int kMostPatches = 200;
// How often the input looks in again while a picture is being converted
// (milliseconds), and at most how long it waits for a changed surface.
constexpr int kConversionPollMs = 4;
constexpr int kMostPollMs = 20;

}  // namespace

PixelGraphics::PixelGraphics(TerminalSession& session, PixelProtocol protocol,
                             const TerminalAnswers& answers, const DisplayHooks& hooks)
    : session_(session),
      answers_(answers),
      gate_(hooks.conversionGate),
      picture_(protocol),
      pacer_(kFrameInterval, hooks.now) {}

void PixelGraphics::Enter(const GraphicsSurface& surface) {
  surface_ = &surface;
  valid_ = false;
  session_.SetPixelMouse(true, answers_);
}

void PixelGraphics::Leave() {
  worker_.Wait();  // a picture converted for the surface now left is not shown
  if (surface_ == nullptr) return;
  surface_ = nullptr;
  session_.Flush();
  session_.Write(PixelPicture::RemoveBytes(picture_.Protocol()));
  session_.SetPixelMouse(false, answers_);
}

void PixelGraphics::MouseReportingChanged() {
  if (surface_ != nullptr && session_.MouseReporting()) session_.SetPixelMouse(true, answers_);
}

void PixelGraphics::ShowPromptly(const SurfaceRect& area) {
  if (surface_ != nullptr) prompt_.push_back(area);
}

void PixelGraphics::SendPatches(const std::vector<SurfaceRect>& areas) {
  const auto cells = CellsShowing(areas, pane_, cellWidth_, cellHeight_);
  if (cells.empty()) return;
  session_.Write(picture_.Patch(*surface_, pane_, cellWidth_, cellHeight_, cells));
  patchesShown_ += static_cast<int>(cells.size());
}

void PixelGraphics::PresentWhole() {
  // A new picture, or the pane changed: the whole picture at once, before
  // anything else goes out.
  worker_.Wait();
  session_.CellSize(answers_, cellWidth_, cellHeight_);
  pane_ = PanePixelPicture(session_.Columns(), session_.Rows(), cellWidth_, cellHeight_);
  pacer_.Frame(*surface_);
  session_.Flush(true);  // the cleared screen goes out before the picture
  session_.Write(picture_.Frame(*surface_, pane_, cellWidth_, cellHeight_));
  patchesShown_ = 0;
  prompt_.clear();
  promptSinceCopy_.clear();
  valid_ = true;
}

void PixelGraphics::Present(bool resized) {
  if (surface_ == nullptr) return;
  if (resized || !valid_) {
    PresentWhole();
    return;
  }
  if (worker_.TakeFinished()) {
    session_.Write(converted_);
    patchesShown_ = 0;
    // The picture was made before the pointer's latest moves: they go over it.
    prompt_.insert(prompt_.end(), promptSinceCopy_.begin(), promptSinceCopy_.end());
    promptSinceCopy_.clear();
  }
  const bool changed = pacer_.Changed(*surface_);
  if (!worker_.Busy() && changed) {
    // A small change (the pointer, a text field) goes out at once as the
    // cells it touches; a large one waits for the next whole picture.
    const auto blocks = ChangedBlocks(pacer_.FramedPixels(), surface_->Pixels(), kPatchBlocks);
    if (blocks && patchesShown_ < kMostPatches) {
      SendPatches(*blocks);
      prompt_.clear();
      pacer_.Absorb(*surface_);
      return;
    }
  }
  if (!prompt_.empty()) {
    // The pointer does not wait for the whole picture.
    SendPatches(prompt_);
    if (worker_.Busy())
      promptSinceCopy_.insert(promptSinceCopy_.end(), prompt_.begin(), prompt_.end());
    prompt_.clear();
  }
  if (worker_.Busy() || !changed || !pacer_.Due(*surface_)) return;
  promptSinceCopy_.clear();
  // The worker reads its own copy: the passes go on drawing meanwhile.
  converting_ = *surface_;
  worker_.Start([this, layout = pane_, width = cellWidth_, height = cellHeight_] {
    if (gate_) gate_();
    converted_ = picture_.Frame(converting_, layout, width, height);
  });
}

std::optional<SurfacePoint> PixelGraphics::PointerPixel(int column, int row) const {
  if (session_.PixelMouse()) return DisplayToSurface(column, row, pane_.pixels);
  return DisplayToSurface(column * cellWidth_ + cellWidth_ / 2, row * cellHeight_ + cellHeight_ / 2,
                          pane_.pixels);
}

int PixelGraphics::PollMs() const {
  if (surface_ == nullptr || !valid_) return -1;
  // A picture being converted is shown soon after it is ready; a changed
  // surface waits for its frame.
  if (worker_.Busy()) return kConversionPollMs;
  return pacer_.MsUntilDue(*surface_, kMostPollMs);
}

}  // namespace satwatch

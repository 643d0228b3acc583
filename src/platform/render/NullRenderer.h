#pragma once
#include <memory>

#include "platform/render/Renderer.h"

namespace sa::render {

/// A renderer that draws nothing, for headless runs and tests: the same API, checks and
/// `FrameStats` as the GL renderer, and text metrics from the real fonts.
class NullRenderer final : public Renderer {
 public:
  /// Loads the fonts (needed for text metrics); fails when they are missing.
  static Result<std::unique_ptr<NullRenderer>> Create(const FontDef& fonts = {});
  /// Sets the pretend target size in pixels (default the logical size, 1080 × 2340).
  void Resize(int width, int height) { SetTargetSize(width, height); }
  /// Always fails: there are no pixels.
  Result<Image> ReadPixels() override;
  /// Nothing is shown, so the render system sends it no frames unless it is to count them.
  bool WantsFrames() const override { return countsFrames; }
  /// Asks to be sent frames anyway, to count what they submit (`LastFrameStats`): for tests and
  /// benchmarks of the submission itself. Off by default.
  void SetCountsFrames(bool counts) { countsFrames = counts; }

 private:
  explicit NullRenderer(std::unique_ptr<FontLibrary> fonts);
  bool countsFrames = false;
  void OnCreateMesh(MeshId, const MeshData&) override {}
  void OnDestroyMesh(MeshId) override {}
  void OnBeginFrame() override {}
  void OnDrawMesh(MeshId, int, const Mat4&, const Material&) override {}
  void OnDrawLine(const LineDef&) override {}
  void OnDrawParticles(std::span<const Particle>) override {}
  void OnDrawRoundedRect(const Rect&, float, Color) override {}
  void OnDrawRing(Vec2, float, float, Color) override {}
  void OnDrawPolygon(std::span<const Vec2>, Color) override {}
  void OnDrawText(std::string_view, Vec2, const TextStyle&) override {}
  void OnEndFrame() override {}
};

}  // namespace sa::render

#pragma once
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace sa::render {

/// The OpenGL 3.3 core renderer drawing into a `Window`'s default framebuffer. The window must
/// outlive the renderer, and its context must be current on the calling thread.
///
/// A frame: `BeginFrame(camera)`, draws, `EndFrame()`, then optionally `ReadPixels()` (a
/// screenshot of exactly that frame), then `window.Present()`.
class GlRenderer final : public Renderer {
 public:
  /// Compiles the shaders and loads the fonts; fails with the driver's message.
  static Result<std::unique_ptr<GlRenderer>> Create(Window& window, const FontDef& fonts = {});
  ~GlRenderer() override;

  Result<Image> ReadPixels() override;
  /// Blocks until the GPU has finished every frame submitted so far (for timing; frames
  /// themselves never wait).
  void WaitForGpu();

 private:
  struct Passes;
  GlRenderer(Window& window, std::unique_ptr<FontLibrary> fonts);
  void OnCreateMesh(MeshId id, const MeshData& mesh) override;
  void OnDestroyMesh(MeshId id) override;
  void OnBeginFrame() override;
  void OnDrawMesh(MeshId mesh, int triangles, const Mat4& model, const Material& material) override;
  void OnDrawLine(const LineDef& line) override;
  void OnDrawParticles(std::span<const Particle> particles) override;
  void OnDrawRoundedRect(const Rect& rect, float cornerRadius, Color color) override;
  void OnDrawRing(Vec2 centre, float radius, float thickness, Color color) override;
  void OnDrawPolygon(std::span<const Vec2> points, Color color) override;
  void OnDrawText(std::string_view text, Vec2 boxBottomLeft, const TextStyle& style) override;
  void OnEndFrame() override;

  Window& window;
  std::unique_ptr<Passes> passes;
};

}  // namespace sa::render

#pragma once
#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawItems.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Image.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/render/ScreenMapping.h"

namespace sa::render {

/// The scene-independent drawing interface a frame is fed through. Between `BeginFrame` and
/// `EndFrame` callers submit meshes, lines, particles and 2D shapes; the world is drawn first
/// (shadowed opaque meshes, outlines, sky, see-through meshes, lines, particles), then the 2D
/// shapes and texts on top in submission order. 2D coordinates are logical screen pixels
/// (1080 × 2340, origin bottom-left, y up), letterboxed into the target by `Mapping()`.
/// Boundary checks (frame state, handles, sizes) are asserts; every back end counts the same
/// `FrameStats`.
class Renderer {
 public:
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Uploads a mesh; the handle stays valid until `DestroyMesh`.
  MeshId CreateMesh(const MeshData& mesh);
  /// Frees a mesh; its handle (and copies of it) then fail `HasMesh`. Not during a frame.
  void DestroyMesh(MeshId mesh);
  /// True while `mesh` names a live mesh of this renderer.
  bool HasMesh(MeshId mesh) const;
  /// The built-in unit primitive (see `MeshBuilder` for sizes); owned by the renderer.
  MeshId Primitive(PrimitiveShape shape) const;

  /// The sun, ambient light, shadows, sky and fog used from the next frame on (not during one).
  void SetLighting(const Lighting& lighting);
  /// The lighting set last (defaults until then).
  const Lighting& GetLighting() const { return lighting; }
  /// Letterboxing of the logical screen into the target of the current or last frame.
  const ScreenMapping& Mapping() const { return mapping; }

  /// Starts a frame seen through `camera`.
  void BeginFrame(const CameraView& camera);
  /// Draws `mesh` placed by `model` (model to world).
  void DrawMesh(MeshId mesh, const Mat4& model, const Material& material);
  /// Draws a camera-facing ribbon through `line.points` (at least 2 to show anything).
  void DrawLine(const LineDef& line);
  /// Draws camera-facing squares; the span is read during the call only.
  void DrawParticles(std::span<const Particle> particles);
  /// Fills a rectangle (logical pixels, bottom-left corner) with corners rounded by `cornerRadius`.
  void DrawRoundedRect(const Rect& rect, float cornerRadius, Color color);
  /// Fills a disc of `radius` logical pixels.
  void DrawCircle(Vec2 centre, float radius, Color color);
  /// Draws a ring whose outer edge has `radius` and whose band is `thickness` wide (logical pixels).
  void DrawRing(Vec2 centre, float radius, float thickness, Color color);
  /// Fills a convex polygon (at least 3 points, logical pixels, either winding).
  void DrawPolygon(std::span<const Vec2> points, Color color);
  /// Sets `text` with its box's `style.pivot` at `position` (logical pixels).
  void DrawText(std::string_view text, Vec2 position, const TextStyle& style);
  /// Finishes the frame: everything submitted is drawn into the target (not yet presented).
  void EndFrame();

  /// Size of `text`'s box in logical pixels; needs no GL context.
  Vec2 MeasureText(std::string_view text, float pixelSize, FontWeight weight = FontWeight::Regular) const;
  /// The fonts behind `DrawText` and `MeasureText`.
  const FontLibrary& Fonts() const { return *fonts; }

  /// The whole target as drawn by the last `EndFrame` (before presenting), rows top to bottom.
  virtual Result<Image> ReadPixels() = 0;
  /// False for a renderer that puts nothing anywhere and is not asked to count what it is sent
  /// (the null renderer of a headless run): a frame loop may then skip feeding it, as nobody
  /// could see the difference.
  virtual bool WantsFrames() const { return true; }
  /// Counts of the last finished frame.
  const FrameStats& LastFrameStats() const { return lastStats; }
  /// True between `BeginFrame` and `EndFrame`.
  bool InFrame() const { return inFrame; }

 protected:
  /// Takes ownership of the fonts behind text drawing and measuring.
  explicit Renderer(std::unique_ptr<FontLibrary> fonts);
  /// Creates the built-in primitives; back ends call it once their own set-up is done.
  void CreatePrimitives();
  /// Sets the target size used for the next frame's mapping (pixels, > 0).
  void SetTargetSize(int width, int height);
  /// The camera of the current frame.
  const CameraView& Camera() const { return camera; }
  FrameStats& Stats() { return stats; }

  /// Back-end hooks, called after the boundary checks and counting of the public operation of
  /// the same name; `OnDrawRing` also draws circles (thickness = radius).
  virtual void OnCreateMesh(MeshId id, const MeshData& mesh) = 0;
  virtual void OnDestroyMesh(MeshId id) = 0;
  virtual void OnBeginFrame() = 0;
  virtual void OnDrawMesh(MeshId mesh, int triangles, const Mat4& model, const Material& material) = 0;
  virtual void OnDrawLine(const LineDef& line) = 0;
  virtual void OnDrawParticles(std::span<const Particle> particles) = 0;
  virtual void OnDrawRoundedRect(const Rect& rect, float cornerRadius, Color color) = 0;
  virtual void OnDrawRing(Vec2 centre, float radius, float thickness, Color color) = 0;
  virtual void OnDrawPolygon(std::span<const Vec2> points, Color color) = 0;
  virtual void OnDrawText(std::string_view text, Vec2 boxBottomLeft, const TextStyle& style) = 0;
  virtual void OnEndFrame() = 0;

 private:
  struct MeshSlot {
    std::uint32_t generation = 0;
    bool alive = false;
    int triangles = 0;
  };
  std::unique_ptr<FontLibrary> fonts;
  std::vector<MeshSlot> meshSlots;
  std::vector<std::uint32_t> freeSlots;
  std::array<MeshId, 6> primitives{};
  Lighting lighting;
  ScreenMapping mapping;
  CameraView camera;
  FrameStats stats;
  FrameStats lastStats;
  bool inFrame = false;
};

}  // namespace sa::render

/*
 * Collects a frame's draws into per-kind passes and issues them to OpenGL in one fixed order when
 * the frame ends. The begin hook works out the camera matrices, pixel rectangles and culling
 * planes once and leaves them in a shared frame record. Draw hooks only forward to their pass,
 * some with that record, so it has to be filled before the first draw. The end hook renders
 * shadows, world and interface, then empties the passes for the next frame. Pixels can be read
 * back once a frame has ended.
 */
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/DriverLeakScope.h"
#include "platform/render/Palette.h"
#include "platform/render/gl/GlCanvasPass.h"
#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlLinePass.h"
#include "platform/render/gl/GlMeshPass.h"
#include "platform/render/gl/GlParticlePass.h"
#include "platform/render/gl/GlShadowMap.h"
#include "platform/render/gl/GlSky.h"

namespace sa::render {

// The pass pointers stay null until `Create` fills them one by one, so no hook may run on a
// renderer whose `Create` has not finished. `frame` is overwritten in place by each
// `OnBeginFrame`.
struct GlRenderer::Passes {
  std::unique_ptr<gl::GlMeshPass> meshes;
  std::unique_ptr<gl::GlSky> sky;
  std::unique_ptr<gl::GlLinePass> lines;
  std::unique_ptr<gl::GlParticlePass> particles;
  std::unique_ptr<gl::GlCanvasPass> canvas;
  gl::GlShadowMap shadowMap;
  gl::GlFrame frame;
  bool reportedError = false;
};

// The context is made current first because the passes are built against it. An early error return
// destroys the half-filled renderer, which is fine since unset passes are null pointers.
// `CreatePrimitives` stays last: `OnCreateMesh` dereferences the mesh pass.
Result<std::unique_ptr<GlRenderer>> GlRenderer::Create(Window& window, const FontDef& fontDef) {
  window.MakeCurrent();
  auto fonts = FontLibrary::Create(fontDef);
  SA_RETURN_IF_ERROR(fonts);
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(window, std::move(fonts).Value()));
  Passes& p = *renderer->passes;
  auto meshes = gl::GlMeshPass::Create();
  SA_RETURN_IF_ERROR(meshes);
  p.meshes = std::move(meshes).Value();
  auto sky = gl::GlSky::Create();
  SA_RETURN_IF_ERROR(sky);
  p.sky = std::move(sky).Value();
  auto lines = gl::GlLinePass::Create();
  SA_RETURN_IF_ERROR(lines);
  p.lines = std::move(lines).Value();
  auto particles = gl::GlParticlePass::Create();
  SA_RETURN_IF_ERROR(particles);
  p.particles = std::move(particles).Value();
  auto canvas = gl::GlCanvasPass::Create(renderer->Fonts());
  SA_RETURN_IF_ERROR(canvas);
  p.canvas = std::move(canvas).Value();
  renderer->CreatePrimitives();
  return renderer;
}

GlRenderer::GlRenderer(Window& window, std::unique_ptr<FontLibrary> fonts)
    : Renderer(std::move(fonts)), window(window), passes(std::make_unique<Passes>()) {}

// Members are destroyed after this body, so the passes release their GL objects with this window's
// context current.
GlRenderer::~GlRenderer() { window.MakeCurrent(); }

void GlRenderer::OnCreateMesh(MeshId id, const MeshData& mesh) { passes->meshes->AddMesh(id, mesh); }
void GlRenderer::OnDestroyMesh(MeshId id) { passes->meshes->RemoveMesh(id); }

void GlRenderer::OnBeginFrame() {
  // Runs before the mapping is used, so every rectangle below fits the window's current size; a
  // drawable size of 0 becomes 1.
  SetTargetSize(std::max(1, window.DrawableWidth()), std::max(1, window.DrawableHeight()));
  const ScreenMapping& mapping = Mapping();
  const CameraView& camera = Camera();
  gl::GlFrame& frame = passes->frame;
  frame.camera = camera;
  frame.viewProjection = ProjectionMatrix(camera) * ViewMatrix(camera);
  frame.cameraRight = camera.Right();
  frame.cameraUp = camera.Up();
  frame.cameraForward = camera.Forward();
  const float tanHalf = std::tan(camera.fieldOfView * 0.5f * math::DegToRad);
  // Half extents of the view at distance 1: a 60 degree field of view gives 0.577 vertically and,
  // at 16:9, 1.026 horizontally.
  frame.tanHalf = {tanHalf * AspectRatio(camera), tanHalf};
  frame.canvasViewport = mapping.CanvasBottomUp();
  const PixelRect& canvas = frame.canvasViewport;
  // Edges are rounded, not sizes, so neighbouring viewports meet exactly. On a canvas 101 pixels
  // wide starting at 0, two halves cover 0 to 51 and 51 to 101; rounding each width would give 51
  // twice and overshoot by one.
  const auto x0 = static_cast<int>(std::lround(canvas.x + camera.viewport.x * canvas.width));
  const auto y0 = static_cast<int>(std::lround(canvas.y + camera.viewport.y * canvas.height));
  const auto x1 =
      static_cast<int>(std::lround(canvas.x + (camera.viewport.x + camera.viewport.width) * canvas.width));
  const auto y1 =
      static_cast<int>(std::lround(canvas.y + (camera.viewport.y + camera.viewport.height) * canvas.height));
  frame.worldViewport = {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  frame.pixelsPerLogical = mapping.Scale();
  frame.lighting = &GetLighting();
  frame.stats = &Stats();
  frame.viewPlanes = gl::GlFrame::ClipPlanes(frame.viewProjection);
  // Fitted now, so draws can be culled against the shadow's volume as they are submitted.
  frame.shadows = GetLighting().shadowStrength > 0;
  // With shadows off, `shadowPlanes` keeps values from an earlier frame, so read it only when
  // `frame.shadows` is set.
  if (frame.shadows) {
    passes->shadowMap.Fit(camera, GetLighting());
    frame.shadowPlanes = gl::GlFrame::ClipPlanes(passes->shadowMap.LightViewProjection());
  }
  passes->canvas->BeginFrame(frame.pixelsPerLogical);
}

void GlRenderer::OnDrawMesh(MeshId mesh, int, const Mat4& model, const Material& material) {
  passes->meshes->Submit(mesh, model, material, passes->frame);
}

// The span in `line.points` is valid only during this call, so the pass must not keep it for
// `Draw`.
void GlRenderer::OnDrawLine(const LineDef& line) { passes->lines->Submit(line, passes->frame); }
void GlRenderer::OnDrawParticles(std::span<const Particle> particles) {
  passes->particles->Submit(particles);
}

void GlRenderer::OnDrawRoundedRect(const Rect& rect, float cornerRadius, Color color) {
  passes->canvas->AddRoundedRect(rect, cornerRadius, color);
}

void GlRenderer::OnDrawRing(Vec2 centre, float radius, float thickness, Color color) {
  passes->canvas->AddRing(centre, radius, thickness, color);
}

void GlRenderer::OnDrawPolygon(std::span<const Vec2> points, Color color) {
  passes->canvas->AddPolygon(points, color);
}

void GlRenderer::OnDrawText(std::string_view text, Vec2 boxBottomLeft, const TextStyle& style) {
  passes->canvas->AddText(text, boxBottomLeft, style);
}

void GlRenderer::OnEndFrame() {
  Passes& p = *passes;
  const gl::GlFrame& frame = p.frame;
  const Lighting& lighting = GetLighting();
  // llvmpipe compiles shader variants on first use, inside the draw calls below.
  DriverLeakScope leakScope;
  p.meshes->Prepare();
  // Without a caster the shadow pass is skipped and the mesh draws below get a null shadow map.
  const bool shadows = frame.shadows && p.meshes->HasShadowCasters();
  if (shadows) {
    p.shadowMap.Begin(lighting);
    p.meshes->DrawShadowCasters(frame, p.shadowMap);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Mapping().WindowWidth(), Mapping().WindowHeight());
  // `glClear` obeys the scissor box and the depth mask, so both are reset first; otherwise the
  // letterbox bars or the old depth could survive.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(palette::Letterbox.r, palette::Letterbox.g, palette::Letterbox.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const PixelRect& world = frame.worldViewport;
  glViewport(world.x, world.y, world.width, world.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(world.x, world.y, world.width, world.height);
  const gl::GlShadowMap* shadowMap = shadows ? &p.shadowMap : nullptr;
  // Opaque meshes lay down colour and depth first; see-through meshes follow the sky because they
  // blend with what is already there.
  p.meshes->DrawOpaque(frame, shadowMap);
  p.sky->Draw(frame);
  p.meshes->DrawTransparent(frame, shadowMap);
  p.lines->Draw(frame);
  p.particles->Draw(frame);

  // The interface uses the whole canvas, even when the camera's viewport is smaller, and comes
  // last to lie on top.
  const PixelRect& canvas = frame.canvasViewport;
  glViewport(canvas.x, canvas.y, canvas.width, canvas.height);
  glScissor(canvas.x, canvas.y, canvas.width, canvas.height);
  p.canvas->Draw(frame);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);

  p.meshes->Clear();
  p.lines->Clear();
  p.particles->Clear();
  p.canvas->Clear();

  // The error is fetched every frame, even after one was reported, and may stem from any GL call
  // since the previous check.
  if (const GLenum error = glGetError(); error != GL_NO_ERROR && !p.reportedError) {
    // Once is enough: a broken state repeats every frame.
    p.reportedError = true;
    log::Error("render: GL error " + std::to_string(error) + " while drawing a frame");
  }
}

void GlRenderer::WaitForGpu() { glFinish(); }

Result<Image> GlRenderer::ReadPixels() {
  SA_ASSERT(!InFrame(), "render: ReadPixels reads a finished frame; call it after EndFrame");
  const int width = Mapping().WindowWidth();
  const int height = Mapping().WindowHeight();
  Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Rows must be tightly packed to fit the buffer: with an alignment of 8, a row of 3 pixels would
  // take 16 bytes instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    return Error{"render: reading the frame's pixels failed with GL error " + std::to_string(error)};
  }
  // GL rows run bottom to top; images run top to bottom. The frame is opaque whatever the
  // blending left in the alpha channel.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> row(rowBytes);
  // Swaps rows from the outside in. At height 5, rows 0 and 4 then 1 and 3 change places, and the
  // middle row stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* top = image.rgba.data() + rowBytes * y;
    std::uint8_t* bottom = image.rgba.data() + rowBytes * (height - 1 - y);
    std::memcpy(row.data(), top, rowBytes);
    std::memcpy(top, bottom, rowBytes);
    std::memcpy(bottom, row.data(), rowBytes);
  }
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace sa::render

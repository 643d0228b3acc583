/*
 * Checks and counts what is submitted, then hands it to a back-end hook, so these counts do not
 * depend on what a back end draws. Meshes live in a slot table addressed by index and generation,
 * and destroyed slots are recycled through a free list. BeginFrame opens a frame and clears the
 * running counts, the draw calls need it open, and EndFrame closes it and publishes the counts.
 * Creating or destroying meshes and changing the lighting need the frame closed.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Utf8.h"

namespace sa::render {

Renderer::Renderer(std::unique_ptr<FontLibrary> fonts) : fonts(std::move(fonts)) {
  // The parameter shadows the member and has already been moved from, so the check must go through
  // `this`.
  SA_ASSERT(this->fonts != nullptr, "render: a renderer needs its fonts");
}

Renderer::~Renderer() = default;

void Renderer::CreatePrimitives() {
  constexpr PrimitiveShape shapes[] = {PrimitiveShape::Box,      PrimitiveShape::Sphere,
                                       PrimitiveShape::Cylinder, PrimitiveShape::Capsule,
                                       PrimitiveShape::Plane,    PrimitiveShape::Quad};
  for (PrimitiveShape shape : shapes) {
    // The enum value is the array index, so a new shape needs a larger `primitives` array as well
    // as an entry in `shapes`.
    primitives[static_cast<std::size_t>(shape)] = CreateMesh(MeshBuilder::Primitive(shape));
  }
}

MeshId Renderer::CreateMesh(const MeshData& mesh) {
  SA_ASSERT(!inFrame, "render: meshes are created outside a frame");
  SA_ASSERT(mesh.indices.size() % 3 == 0, "render: mesh indices must come in triples");
  SA_ASSERT(std::all_of(mesh.indices.begin(), mesh.indices.end(),
                        [&](std::uint32_t i) { return i < mesh.vertices.size(); }),
            "render: mesh index out of range");
  std::uint32_t index = 0;
  // The slot freed last is reused first. It keeps its old generation, which the increment below
  // moves on: after {6, 1} is destroyed, slot 6 comes back as {6, 2} and leftover copies of {6, 1}
  // fail HasMesh.
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(meshSlots.size());
    meshSlots.emplace_back();
  }
  MeshSlot& slot = meshSlots[index];
  // Generation 0 is the empty handle, so a reused slot skips it when the counter wraps.
  slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  slot.alive = true;
  slot.triangles = mesh.TriangleCount();
  const MeshId id{index, slot.generation};
  // The slot is filled in before the hook runs, so HasMesh(id) already holds inside it.
  OnCreateMesh(id, mesh);
  return id;
}

void Renderer::DestroyMesh(MeshId mesh) {
  SA_ASSERT(!inFrame, "render: meshes are destroyed outside a frame");
  SA_ASSERT(HasMesh(mesh), "render: destroying a mesh that is not alive");
  SA_ASSERT(std::find(primitives.begin(), primitives.end(), mesh) == primitives.end(),
            "render: built-in primitives belong to the renderer");
  // The back end lets go while the handle is still alive; only afterwards can the slot be handed
  // out again.
  OnDestroyMesh(mesh);
  meshSlots[mesh.index].alive = false;
  freeSlots.push_back(mesh.index);
}

bool Renderer::HasMesh(MeshId mesh) const {
  // The range test must come before the lookups. `alive` rejects a destroyed mesh whose slot is
  // still free, the generation one whose slot has been reused.
  return mesh.IsValid() && mesh.index < meshSlots.size() && meshSlots[mesh.index].alive &&
         meshSlots[mesh.index].generation == mesh.generation;
}

MeshId Renderer::Primitive(PrimitiveShape shape) const {
  const MeshId id = primitives[static_cast<std::size_t>(shape)];
  SA_ASSERT(id.IsValid(), "render: primitives are created with the renderer");
  return id;
}

void Renderer::SetLighting(const Lighting& value) {
  SA_ASSERT(!inFrame, "render: lighting changes between frames");
  SA_ASSERT(value.shadowMapSize >= 64 && value.shadowMapSize <= 8192, "render: shadow map size out of range");
  SA_ASSERT(value.shadowDistance > 0, "render: shadow distance must be positive");
  lighting = value;
}

void Renderer::SetTargetSize(int width, int height) {
  if (width != mapping.WindowWidth() || height != mapping.WindowHeight())
    mapping = ScreenMapping(width, height);
}

void Renderer::BeginFrame(const CameraView& view) {
  SA_ASSERT(!inFrame, "render: BeginFrame twice without EndFrame");
  // The same checks as the conversions, so a bad lens fails here and not in a shader.
  SA_ASSERT(view.fieldOfView > 0 && view.fieldOfView < 180, "render: field of view must be in (0, 180)");
  SA_ASSERT(view.nearPlane > 0 && view.farPlane > view.nearPlane, "render: clip planes need 0 < near < far");
  SA_ASSERT(view.viewport.width > 0 && view.viewport.height > 0, "render: empty camera viewport");
  inFrame = true;
  camera = view;
  // Cleared before the hook, so anything a back end adds through Stats() while beginning the frame
  // is kept.
  stats = {};
  OnBeginFrame();
}

void Renderer::DrawMesh(MeshId mesh, const Mat4& model, const Material& material) {
  SA_ASSERT(inFrame, "render: DrawMesh outside a frame");
  SA_ASSERT(HasMesh(mesh), "render: DrawMesh of a mesh that is not alive");
  const int triangles = meshSlots[mesh.index].triangles;
  ++stats.meshes;
  stats.triangles += triangles;
  // These counts overlap: a see-through mesh with an outline raises both, on top of `meshes`. An
  // alpha of exactly 1 counts as opaque.
  if (material.outline) ++stats.outlinedMeshes;
  if (material.color.a < 1) ++stats.transparentMeshes;
  OnDrawMesh(mesh, triangles, model, material);
}

void Renderer::DrawLine(const LineDef& line) {
  SA_ASSERT(inFrame, "render: DrawLine outside a frame");
  SA_ASSERT(line.widthStart >= 0 && line.widthEnd >= 0, "render: line widths cannot be negative");
  SA_ASSERT(line.dashFill > 0 && line.dashFill <= 1, "render: dash fill must be in (0, 1]");
  ++stats.lines;
  stats.linePoints += static_cast<int>(line.points.size());
  // A line with one point still adds 1 to `lines` and to `linePoints`, but never reaches the back
  // end.
  if (line.points.size() >= 2) OnDrawLine(line);
}

void Renderer::DrawParticles(std::span<const Particle> particles) {
  SA_ASSERT(inFrame, "render: DrawParticles outside a frame");
  stats.particles += static_cast<int>(particles.size());
  if (!particles.empty()) OnDrawParticles(particles);
}

void Renderer::DrawRoundedRect(const Rect& rect, float cornerRadius, Color color) {
  SA_ASSERT(inFrame, "render: DrawRoundedRect outside a frame");
  SA_ASSERT(rect.width >= 0 && rect.height >= 0 && cornerRadius >= 0, "render: negative rectangle size");
  ++stats.roundedRects;
  OnDrawRoundedRect(rect, cornerRadius, color);
}

void Renderer::DrawCircle(Vec2 centre, float radius, Color color) {
  SA_ASSERT(inFrame, "render: DrawCircle outside a frame");
  SA_ASSERT(radius >= 0, "render: negative circle radius");
  ++stats.circles;
  OnDrawRing(centre, radius, radius, color);
}

void Renderer::DrawRing(Vec2 centre, float radius, float thickness, Color color) {
  SA_ASSERT(inFrame, "render: DrawRing outside a frame");
  SA_ASSERT(radius >= 0 && thickness >= 0, "render: negative ring size");
  ++stats.rings;
  // Limits the band to the radius so the hole cannot get a negative size: radius 10 with thickness
  // 15 is passed on as thickness 10, a full disc, yet still counted as a ring.
  OnDrawRing(centre, radius, thickness < radius ? thickness : radius, color);
}

void Renderer::DrawPolygon(std::span<const Vec2> points, Color color) {
  SA_ASSERT(inFrame, "render: DrawPolygon outside a frame");
  SA_ASSERT(points.size() >= 3, "render: a polygon needs at least 3 points");
  ++stats.polygons;
  OnDrawPolygon(points, color);
}

void Renderer::DrawText(std::string_view text, Vec2 position, const TextStyle& style) {
  SA_ASSERT(inFrame, "render: DrawText outside a frame");
  SA_ASSERT(style.pixelSize > 0, "render: text pixel size must be positive");
  ++stats.texts;
  // NextCodepoint moves `at` forward, which is why the loop has no step of its own. Code points
  // are counted rather than bytes, without spaces and line breaks: "a b\n" adds 2.
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = NextCodepoint(text, at);
    if (c != U' ' && c != U'\n') ++stats.glyphs;
  }
  const Vec2 size = fonts->MeasureText(text, style.pixelSize, style.weight);
  // Turns the pivot position into the box's bottom-left corner, which the hook expects. With pivot
  // (0.5, 0.5), a 200 x 40 box placed at (540, 100) starts at (440, 80).
  OnDrawText(text, position - style.pivot * size, style);
}

void Renderer::EndFrame() {
  SA_ASSERT(inFrame, "render: EndFrame without BeginFrame");
  // Runs before the counts are copied, so what a back end adds through Stats() here still reaches
  // LastFrameStats. InFrame() is also still true during the hook.
  OnEndFrame();
  inFrame = false;
  lastStats = stats;
}

Vec2 Renderer::MeasureText(std::string_view text, float pixelSize, FontWeight weight) const {
  return fonts->MeasureText(text, pixelSize, weight);
}

}  // namespace sa::render

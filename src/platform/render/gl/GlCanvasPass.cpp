/*
 * Gathers 2D shapes and text as triangles in two vectors and draws them with a single GL call.
 * BeginFrame stores the scale and lets the atlas start over, so it has to run before anything is
 * added. The Add methods append vertices and indices, mostly through AddQuad, and Draw uploads and
 * renders them. Each vertex carries a kind number beside its local and shape values, which lets
 * different shapes share one batch. The batch stays queued until Clear.
 */
#include "platform/render/gl/GlCanvasPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/ScreenMapping.h"
#include "platform/render/gl/GlShaderSources.h"

namespace sa::render::gl {
namespace {

// Must match the kinds in the canvas fragment shader.
constexpr float KindSolid = 0;
constexpr float KindRoundedRect = 1;
constexpr float KindDisc = 2;
constexpr float KindRing = 3;
constexpr float KindGlyph = 4;

}  // namespace

Result<std::unique_ptr<GlCanvasPass>> GlCanvasPass::Create(const FontLibrary& fonts) {
  auto program = GlProgram::Create("canvas", shaders::CanvasVertex, shaders::CanvasFragment);
  SA_RETURN_IF_ERROR(program);
  return std::unique_ptr<GlCanvasPass>(new GlCanvasPass(std::move(program).Value(), fonts));
}

GlCanvasPass::GlCanvasPass(GlProgram program, const FontLibrary& fonts)
    : program(std::move(program)), fonts(fonts), atlas(fonts) {
  vertices.reserve(4096);
  indices.reserve(6144);
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  // The vertex array object records the buffer bound when each attribute pointer is set, and also
  // the index buffer binding. Both binds therefore happen while it is bound, this one ahead of the
  // pointers.
  vertexBuffer.Bind();
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  auto attribute = [&](GLuint location, GLint components, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attribute(0, 2, offsetof(Vertex, position));
  attribute(1, 2, offsetof(Vertex, local));
  attribute(2, 4, offsetof(Vertex, shape));
  attribute(3, 4, offsetof(Vertex, color));
  attribute(4, 1, offsetof(Vertex, kind));
  indexBuffer.Bind();
  glBindVertexArray(0);
}

GlCanvasPass::~GlCanvasPass() { glDeleteVertexArrays(1, &vao); }

void GlCanvasPass::BeginFrame(float scale) {
  pixelsPerLogical = scale;
  atlas.BeginFrame();
}

void GlCanvasPass::AddQuad(Vec2 min, Vec2 max, Vec2 localMin, Vec2 localMax, const float (&shape)[4],
                           Color color, float kind) {
  const auto first = static_cast<std::uint32_t>(vertices.size());
  const Vec2 corners[] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  const Vec2 locals[] = {
      {localMin.x, localMin.y}, {localMax.x, localMin.y}, {localMax.x, localMax.y}, {localMin.x, localMax.y}};
  for (int i = 0; i < 4; ++i) {
    vertices.push_back({{corners[i].x, corners[i].y},
                        {locals[i].x, locals[i].y},
                        {shape[0], shape[1], shape[2], shape[3]},
                        {color.r, color.g, color.b, color.a},
                        kind});
  }
  // With 8 vertices already queued, first is 8 and the triangles are 8, 9, 10 and 8, 10, 11.
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void GlCanvasPass::AddRoundedRect(const Rect& rect, float cornerRadius, Color color) {
  const Vec2 half{rect.width * 0.5f, rect.height * 0.5f};
  const Vec2 centre{rect.x + half.x, rect.y + half.y};
  // A corner cannot exceed half the shorter side: a 100 by 20 rectangle asked for radius 16 gets
  // 10.
  const float radius = std::min({cornerRadius, half.x, half.y});
  // One target pixel of margin leaves room for the antialiased edge.
  const Vec2 extent = half + Vec2(1.0f / pixelsPerLogical);
  const float shape[4] = {half.x, half.y, radius, 0};
  AddQuad(centre - extent, centre + extent, -extent, extent, shape, color, KindRoundedRect);
}

void GlCanvasPass::AddRing(Vec2 centre, float radius, float thickness, Color color) {
  const Vec2 extent(radius + 1.0f / pixelsPerLogical);
  const float shape[4] = {0, 0, radius, thickness};
  // A ring at least as thick as its radius has no hole: radius 10 with thickness 10 becomes a
  // disc, with thickness 3 a ring.
  AddQuad(centre - extent, centre + extent, -extent, extent, shape, color,
          thickness >= radius ? KindDisc : KindRing);
}

// Fills a fan around the first point, so the outline should be convex. Five points give the
// triangles 0 1 2, 0 2 3 and 0 3 4; fewer than three add no indices and so draw nothing.
void GlCanvasPass::AddPolygon(std::span<const Vec2> points, Color color) {
  const auto first = static_cast<std::uint32_t>(vertices.size());
  for (const Vec2& p : points) {
    vertices.push_back({{p.x, p.y}, {0, 0}, {0, 0, 0, 0}, {color.r, color.g, color.b, color.a}, KindSolid});
  }
  for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
    indices.insert(indices.end(), {first, first + i, first + i + 1});
  }
}

void GlCanvasPass::AddText(std::string_view text, Vec2 boxBottomLeft, const TextStyle& style) {
  // Glyphs are rasterised at (about) the size they cover on the target, so text stays sharp at
  // any window size; the logical layout is the one MeasureText reports.
  const int rasterSize = FontLibrary::RasterSize(style.pixelSize * pixelsPerLogical);
  // Converts raster pixels back to logical ones: style size 20 with raster size 30 gives 2/3, so a
  // bitmap 15 wide covers 10.
  const float logicalPerRaster = style.pixelSize / static_cast<float>(rasterSize);
  const FontMetrics metrics = fonts.Metrics(style.pixelSize, style.weight);
  const float boxTop = boxBottomLeft.y + fonts.MeasureText(text, style.pixelSize, style.weight).y;
  // Rounds to the target's pixel grid: at 2 pixels per logical pixel, 10.3 goes to 20.6, then 21,
  // then 10.5.
  auto snap = [&](float logical) { return std::round(logical * pixelsPerLogical) / pixelsPerLogical; };
  const float noShape[4] = {0, 0, 0, 0};
  fonts.LayoutText(text, style.pixelSize, style.weight, [&](const PlacedGlyph& placed) {
    const AtlasGlyph* glyph = atlas.Find(placed.codepoint, rasterSize, style.weight);
    if (!glyph) return;
    const float baseline = boxTop - metrics.ascent - static_cast<float>(placed.line) * metrics.lineSkip;
    const float left =
        snap(boxBottomLeft.x + placed.penX + static_cast<float>(glyph->left) * logicalPerRaster);
    const float top = snap(baseline + static_cast<float>(glyph->top) * logicalPerRaster);
    // Only left and top are snapped. The opposite edges follow from the bitmap size, so snapping
    // moves a glyph without stretching it.
    const Vec2 min{left, top - static_cast<float>(glyph->height) * logicalPerRaster};
    const Vec2 max{left + static_cast<float>(glyph->width) * logicalPerRaster, top};
    // The atlas stores rows top-down, so the quad's bottom samples v1.
    AddQuad(min, max, {glyph->u0, glyph->v1}, {glyph->u1, glyph->v0}, noShape, style.color, KindGlyph);
  });
}

void GlCanvasPass::Draw(const GlFrame& frame) {
  if (indices.empty()) return;
  glBindVertexArray(vao);
  vertexBuffer.Upload(vertices.data(), vertices.size() * sizeof(Vertex));
  indexBuffer.Upload(indices.data(), indices.size() * sizeof(std::uint32_t));
  // With no depth test, submission order alone decides what covers what; with no culling, polygons
  // may wind either way.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that blending keeps an opaque target opaque: source alpha 0.5
  // over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program.Use();
  glUniform2f(program.Uniform("uLogicalSize"), ScreenMapping::LogicalWidth, ScreenMapping::LogicalHeight);
  // The quad margins used the scale given to BeginFrame, so the frame's value has to be the same
  // one.
  glUniform1f(program.Uniform("uPixelsPerLogical"), frame.pixelsPerLogical);
  glUniform1i(program.Uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas.Texture());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
  ++frame.stats->drawCalls;
}

void GlCanvasPass::Clear() {
  vertices.clear();
  indices.clear();
}

}  // namespace sa::render::gl

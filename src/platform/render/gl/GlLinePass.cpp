/*
 * Turns polylines into flat ribbons that face the camera and draws them blended. Submit does the
 * geometry at once, from the camera in the frame it is given, so a ribbon fits only that view.
 * Both kinds of ribbon share one vertex list, but overlays keep their own index list, which Draw
 * appends to the main one. Draw therefore changes the batch, and Clear has to follow before the
 * next frame's lines are submitted.
 */
#include "platform/render/gl/GlLinePass.h"

#include <cstddef>

#include <glm/geometric.hpp>

#include "platform/render/gl/GlShaderSources.h"

namespace sa::render::gl {
namespace {

Vec3 NormalizedOr(Vec3 v, Vec3 fallback) {
  const float length = glm::length(v);
  // Very short vectors take the fallback, since dividing by a length near zero would give
  // infinities or NaN.
  return length > 1e-6f ? v / length : fallback;
}

}  // namespace

Result<std::unique_ptr<GlLinePass>> GlLinePass::Create() {
  auto program = GlProgram::Create("line", shaders::LineVertex, shaders::LineFragment);
  SA_RETURN_IF_ERROR(program);
  return std::unique_ptr<GlLinePass>(new GlLinePass(std::move(program).Value()));
}

GlLinePass::GlLinePass(GlProgram program) : program(std::move(program)) {
  vertices.reserve(2048);
  indices.reserve(6144);
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  vertexBuffer.Bind();
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, pattern)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  indexBuffer.Bind();
  glBindVertexArray(0);
}

GlLinePass::~GlLinePass() { glDeleteVertexArrays(1, &vao); }

void GlLinePass::Submit(const LineDef& line, const GlFrame& frame) {
  const std::span<const Vec3> points = line.points;
  float total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
  // Stops lines with no points, one point or only repeated points. Past here points[1] exists and
  // the division by total is sound.
  if (total <= 0) return;

  const float fill = line.pattern == LinePattern::Solid ? 1.0f : line.dashFill;
  const auto first = static_cast<std::uint32_t>(vertices.size());
  Vec3 tangent = NormalizedOr(points[1] - points[0], frame.cameraRight);
  float along = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) along += glm::distance(points[i - 1], points[i]);
    // The tangent spans both neighbours so joints bend smoothly; repeated points keep the last.
    const Vec3& before = points[i == 0 ? 0 : i - 1];
    const Vec3& after = points[i + 1 < points.size() ? i + 1 : i];
    tangent = NormalizedOr(after - before, tangent);
    const Vec3 toCamera = NormalizedOr(frame.camera.position - points[i], -frame.cameraForward);
    // Looking straight along the line leaves no facing side; the screen's right will do.
    const Vec3 side = NormalizedOr(glm::cross(tangent, toCamera), frame.cameraRight);
    // Widths and colours blend by distance, not by point number. With segments of length 1 and 3
    // the middle point has t = 0.25, so a width going from 2 to 0 gives a half width of 0.75
    // there.
    const float t = along / total;
    const float halfWidth = 0.5f * math::Lerp(line.widthStart, line.widthEnd, t);
    const Color c = math::Lerp(line.colorStart, line.colorEnd, t);
    const float u = along * line.textureScale + line.textureOffset;
    const Vec3 left = points[i] - side * halfWidth;
    const Vec3 right = points[i] + side * halfWidth;
    vertices.push_back({{left.x, left.y, left.z}, {u, 0, fill}, {c.r, c.g, c.b, c.a}});
    vertices.push_back({{right.x, right.y, right.z}, {u, 1, fill}, {c.r, c.g, c.b, c.a}});
    if (i > 0) {
      // Each point adds a left and a right vertex, so the previous pair starts at a. With first =
      // 10 and i = 2, a is 12 and the triangles are 12, 13, 14 and 13, 15, 14.
      const std::uint32_t a = first + static_cast<std::uint32_t>(2 * (i - 1));
      std::vector<std::uint32_t>& batch = line.overlay ? overlayIndices : indices;
      batch.insert(batch.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
  }
}

void GlLinePass::Draw(const GlFrame& frame) {
  if (indices.empty() && overlayIndices.empty()) return;
  // One upload: the depth-tested ribbons first, the overlays after them (both keep their room
  // from frame to frame, so this allocates nothing once warmed up).
  const std::size_t tested = indices.size();
  indices.insert(indices.end(), overlayIndices.begin(), overlayIndices.end());
  glBindVertexArray(vao);
  vertexBuffer.Upload(vertices.data(), vertices.size() * sizeof(Vertex));
  indexBuffer.Upload(indices.data(), indices.size() * sizeof(std::uint32_t));
  glEnable(GL_DEPTH_TEST);
  // Ribbons are hidden by nearer geometry but write no depth, so a see-through ribbon cannot block
  // what is drawn later.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program.Use();
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, &frame.viewProjection[0][0]);
  if (tested > 0) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(tested), GL_UNSIGNED_INT, nullptr);
    ++frame.stats->drawCalls;
  }
  if (!overlayIndices.empty()) {
    glDisable(GL_DEPTH_TEST);
    // The last argument is a byte offset into the index buffer: 12 depth-tested indices put the
    // overlays at byte 48.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(overlayIndices.size()), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(tested * sizeof(std::uint32_t)));
    ++frame.stats->drawCalls;
    glEnable(GL_DEPTH_TEST);
  }
  // Clearing the depth buffer obeys this mask too, so it must not stay off.
  glDepthMask(GL_TRUE);
}

void GlLinePass::Clear() {
  vertices.clear();
  indices.clear();
  overlayIndices.clear();
}

}  // namespace sa::render::gl

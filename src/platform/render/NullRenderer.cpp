/*
 * Builds a renderer that keeps mesh handles, counts and text metrics working without graphics
 * output, and answers a pixel read with an error.
 */
#include "platform/render/NullRenderer.h"

namespace sa::render {

Result<std::unique_ptr<NullRenderer>> NullRenderer::Create(const FontDef& fontDef) {
  auto fonts = FontLibrary::Create(fontDef);
  SA_RETURN_IF_ERROR(fonts);
  std::unique_ptr<NullRenderer> renderer(new NullRenderer(std::move(fonts).Value()));
  // Cannot move into the base constructor: CreateMesh calls the pure virtual OnCreateMesh, which
  // has no override there.
  renderer->CreatePrimitives();
  return renderer;
}

NullRenderer::NullRenderer(std::unique_ptr<FontLibrary> fonts) : Renderer(std::move(fonts)) {}

Result<Image> NullRenderer::ReadPixels() {
  return Error{
      "render: the null renderer draws no pixels; create a window (offscreen mode works "
      "without a display) and a GlRenderer to take screenshots"};
}

}  // namespace sa::render

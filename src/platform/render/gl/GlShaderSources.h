#pragma once

// GLSL 3.30 sources of the GL back end. Attribute locations are fixed here and by the passes
// that bind them. MeshFragment filters shadows softly when SOFT_SHADOWS is defined.
namespace sa::render::gl::shaders {

extern const char* const MeshVertex;
extern const char* const MeshFragment;
extern const char* const OutlineVertex;
extern const char* const OutlineFragment;
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment;
extern const char* const LineVertex;
extern const char* const LineFragment;
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;
extern const char* const CanvasVertex;
extern const char* const CanvasFragment;

}  // namespace sa::render::gl::shaders

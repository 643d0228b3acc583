/*
 * Draws the game's icons in code. A paint function composes a few primitive shapes on the canvas,
 * a named constant pairs that function with the icon's string, and RegisterIcons hands the
 * constants to an icon set. Y points up, and arcs take a start angle and a sweep in degrees,
 * counter-clockwise from the right. Where parts of an icon should join, their shapes overlap
 * slightly so that no seam shows.
 */
#include "art/Icons.h"

#include <array>
#include <cmath>

namespace art::icons {
namespace {

using sa::Color;
using sa::IconCanvas;
using sa::Vec2;
namespace math = sa::math;

// Both sound icons share this body, which stays at x <= 0 to leave the right half free for waves
// or a cross.
void Speaker(IconCanvas& icon) {
  icon.Box({-0.85f, -0.3f}, {-0.45f, 0.3f}, 0.05f);
  icon.Polygon({{-0.45f, -0.3f}, {0.0f, -0.72f}, {0.0f, 0.72f}, {-0.45f, 0.3f}});
}

void PaintPlay(IconCanvas& icon) { icon.Polygon({{-0.55f, -0.78f}, {0.82f, 0.0f}, {-0.55f, 0.78f}}); }

void PaintPause(IconCanvas& icon) {
  icon.Box({-0.62f, -0.75f}, {-0.18f, 0.75f}, 0.08f);
  icon.Box({0.18f, -0.75f}, {0.62f, 0.75f}, 0.08f);
}

void PaintGear(IconCanvas& icon) {
  icon.Arc({0, 0}, 0.62f, 0.3f);
  for (int i = 0; i < 8; ++i) {
    const float angle = 45.0f * static_cast<float>(i) * math::DegToRad;
    const Vec2 out(std::cos(angle), std::sin(angle));
    // A quarter turn from the tooth's direction, so it measures across the tooth. For i = 0 the
    // corners are (0.55, -0.16), (0.92, -0.11), (0.92, 0.11) and (0.55, 0.16): a tooth that
    // narrows outwards and is rooted inside the ring's 0.62 radius.
    const Vec2 side(-out.y, out.x);
    icon.Polygon({out * 0.55f - side * 0.16f, out * 0.92f - side * 0.11f, out * 0.92f + side * 0.11f,
                  out * 0.55f + side * 0.16f});
  }
}

void PaintSoundOn(IconCanvas& icon) {
  Speaker(icon);
  // The start is minus half the sweep in both waves, which centres them on the speaker's axis: -45
  // to 45 here, -50 to 50 for the outer one.
  icon.Arc({0.0f, 0}, 0.45f, 0.13f, -45, 90);
  icon.Arc({0.0f, 0}, 0.82f, 0.13f, -50, 100);
}

void PaintSoundOff(IconCanvas& icon) {
  Speaker(icon);
  icon.Line({0.28f, -0.35f}, {0.85f, 0.35f}, 0.15f);
  icon.Line({0.28f, 0.35f}, {0.85f, -0.35f}, 0.15f);
}

void PaintMusicNote(IconCanvas& icon) {
  // The note head: a tilted ellipse.
  std::array<Vec2, 25> head{};
  for (std::size_t i = 0; i < head.size(); ++i) {
    // Dividing by the point count gives steps of 14.4 degrees that stop at 345.6, so the last
    // point does not repeat the first.
    const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(head.size()) * math::DegToRad;
    const Vec2 local(std::cos(angle) * 0.32f, std::sin(angle) * 0.23f);
    const float tilt = 20.0f * math::DegToRad;
    // The tilt is applied before the offset, so the ellipse turns about its own centre and not
    // about the canvas centre.
    head[i] = Vec2(-0.28f, -0.55f) + Vec2(local.x * std::cos(tilt) - local.y * std::sin(tilt),
                                          local.x * std::sin(tilt) + local.y * std::cos(tilt));
  }
  icon.Polygon(head);
  // The tilted head reaches to about x = 0.03, so a stem whose left edge is at -0.04 cuts into it.
  icon.Box({-0.04f, -0.5f}, {0.08f, 0.82f});
  icon.Polygon({{0.08f, 0.82f}, {0.08f, 0.52f}, {0.58f, 0.26f}, {0.58f, 0.5f}});
}

void PaintVibration(IconCanvas& icon) {
  icon.Box({-0.34f, -0.78f}, {0.34f, 0.78f}, 0.12f);
  icon.Polyline({{-0.55f, -0.42f}, {-0.72f, -0.21f}, {-0.55f, 0.0f}, {-0.72f, 0.21f}, {-0.55f, 0.42f}},
                0.09f);
  icon.Polyline({{0.55f, -0.42f}, {0.72f, -0.21f}, {0.55f, 0.0f}, {0.72f, 0.21f}, {0.55f, 0.42f}}, 0.09f);
}

void PaintLock(IconCanvas& icon) {
  // The half ring ends at y = 0.12, just below the body's top edge at 0.14, so the shackle meets
  // the body.
  icon.Arc({0, 0.12f}, 0.46f, 0.15f, 0, 180);
  icon.Box({-0.62f, -0.82f}, {0.62f, 0.14f}, 0.1f);
}

void PaintCoin(IconCanvas& icon) {
  icon.Arc({0, 0}, 0.92f, 0.14f);
  icon.Disc({0, 0}, 0.66f);
}

void PaintStar(IconCanvas& icon) {
  // A centre, then the closed outline of five points.
  std::array<Vec2, 12> star{};
  star[0] = {0, 0.05f};
  // Even steps are tips and odd ones notches. The loop includes 10 because 90 + 360 degrees is the
  // top tip again, which closes the outline and fills the last slot, star[11].
  for (int i = 0; i <= 10; ++i) {
    const float radius = (i % 2 == 0) ? 0.95f : 0.4f;
    const float angle = (90.0f + 36.0f * static_cast<float>(i)) * math::DegToRad;
    // The lift must match the centre's in star[0]; it puts the top tip at y = 1, the edge of the
    // design square.
    star[static_cast<std::size_t>(i) + 1] = Vec2(std::cos(angle), std::sin(angle)) * radius + Vec2(0, 0.05f);
  }
  icon.Polygon(star);
}

void PaintSkull(IconCanvas& icon) {
  // Only the alpha comes from the ink, so the holes fade with the skull but stay dark whatever the
  // ink's colour.
  const Color dark{0.06f, 0.06f, 0.08f, icon.Ink().a};
  icon.Disc({0, 0.15f}, 0.72f);
  icon.Box({-0.42f, -0.85f}, {0.42f, -0.25f}, 0.1f);
  icon.Disc({-0.28f, 0.1f}, 0.19f, &dark);
  icon.Disc({0.28f, 0.1f}, 0.19f, &dark);
  icon.Polygon({{0.0f, -0.1f}, {-0.1f, -0.3f}, {0.1f, -0.3f}}, &dark);
}

void PaintArrow(IconCanvas& icon) {
  icon.Box({-0.82f, -0.2f}, {0.15f, 0.2f});
  icon.Polygon({{0.1f, -0.62f}, {0.9f, 0.0f}, {0.1f, 0.62f}});
}

void PaintCheck(IconCanvas& icon) { icon.Polyline({{-0.7f, 0.05f}, {-0.25f, -0.45f}, {0.72f, 0.6f}}, 0.24f); }

void PaintCross(IconCanvas& icon) {
  icon.Line({-0.62f, -0.62f}, {0.62f, 0.62f}, 0.26f);
  icon.Line({-0.62f, 0.62f}, {0.62f, -0.62f}, 0.26f);
}

void PaintHome(IconCanvas& icon) {
  icon.Polygon({{-0.92f, 0.02f}, {0.0f, 0.86f}, {0.92f, 0.02f}});
  icon.Box({-0.6f, -0.82f}, {0.6f, 0.06f});
}

void PaintRetry(IconCanvas& icon) {
  // Three quarters of a ring, with the arrowhead at its counter-clockwise end.
  const float radius = 0.75f;
  const float thickness = 0.2f;
  const float end = 20.0f;
  // The start is worked back from the end: -260 plus a sweep of 280 stops at 20 degrees, leaving
  // 20 to 100 open.
  icon.Arc({0, 0}, radius, thickness, end - 280.0f, 280.0f);
  const float angle = end * math::DegToRad;
  const Vec2 outward(std::cos(angle), std::sin(angle));
  // The ring's tangent in the direction of the sweep, so the arrowhead points on into the gap.
  const Vec2 along(-outward.y, outward.x);
  // The middle of the band, 0.75 - 0.1 = 0.65 from the centre, so the arrowhead sticks out equally
  // on both sides of it.
  const Vec2 base = outward * (radius - thickness * 0.5f);
  icon.Polygon({base - outward * 0.28f, base + along * 0.36f, base + outward * 0.28f});
}

// The four ticks cross the ring but stop 0.42 from the centre, which keeps clear space around the
// dot.
void PaintCrosshair(IconCanvas& icon) {
  icon.Arc({0, 0}, 0.7f, 0.1f);
  icon.Box({-0.05f, 0.42f}, {0.05f, 0.95f});
  icon.Box({-0.05f, -0.95f}, {0.05f, -0.42f});
  icon.Box({0.42f, -0.05f}, {0.95f, 0.05f});
  icon.Box({-0.95f, -0.05f}, {-0.42f, 0.05f});
  icon.Disc({0, 0}, 0.1f);
}

}  // namespace

const sa::IconShape Play{"play", PaintPlay};
const sa::IconShape Pause{"pause", PaintPause};
const sa::IconShape Gear{"gear", PaintGear};
const sa::IconShape SoundOn{"sound_on", PaintSoundOn};
const sa::IconShape SoundOff{"sound_off", PaintSoundOff};
const sa::IconShape MusicNote{"music_note", PaintMusicNote};
const sa::IconShape Vibration{"vibration", PaintVibration};
const sa::IconShape Lock{"lock", PaintLock};
const sa::IconShape Coin{"coin", PaintCoin};
const sa::IconShape Star{"star", PaintStar};
const sa::IconShape Skull{"skull", PaintSkull};
const sa::IconShape Arrow{"arrow", PaintArrow};
const sa::IconShape Check{"check", PaintCheck};
const sa::IconShape Cross{"cross", PaintCross};
const sa::IconShape Home{"home", PaintHome};
const sa::IconShape Retry{"retry", PaintRetry};
const sa::IconShape Crosshair{"crosshair", PaintCrosshair};

}  // namespace art::icons

namespace art {

void RegisterIcons(sa::IconSet& icons) {
  // This list is kept by hand: an icon defined above but left out here is not added to the set.
  for (const sa::IconShape* icon :
       {&icons::Play, &icons::Pause, &icons::Gear, &icons::SoundOn, &icons::SoundOff, &icons::MusicNote,
        &icons::Vibration, &icons::Lock, &icons::Coin, &icons::Star, &icons::Skull, &icons::Arrow,
        &icons::Check, &icons::Cross, &icons::Home, &icons::Retry, &icons::Crosshair}) {
    icons.Add(*icon);
  }
}

}  // namespace art

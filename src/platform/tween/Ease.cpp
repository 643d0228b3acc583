/*
 * Computes eased fractions without any shared state. Evaluate settles both ends itself, then picks
 * a formula that only has to hold strictly between 0 and 1. Back, Elastic and Bounce go through
 * helpers, and the InOut forms that split at t = 0.5 run an In curve at double speed and half
 * height, then an Out curve, meeting at 0.5.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace sa::ease {
namespace {

constexpr float HalfPi = 1.57079632679489661923f;
constexpr float Pi = 3.14159265358979323846f;
constexpr float TwoPi = 6.28318530717958647692f;

float Pow2(float x) { return x * x; }

// Four parabolas of equal steepness. Because n is d squared, the first reaches 1 at t = 1/d, and
// the offsets make each later arc start and end at 1 too, so there is no jump between them. The
// second, for example, dips to 0.75 at t = 1.5/2.75, about 0.545.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Amplitude below 1 would not reach the end value at the first peak, so it is raised to 1 and the
// phase shift follows from the (possibly raised) amplitude.
struct ElasticShape {
  float amplitude;
  float period;
  float shift;
};

// The shift makes the sine equal -1/amplitude where the swing is strongest, which puts OutElastic
// at 0 for t = 0 and InElastic at 1 for t = 1. Amplitude 2 with period 0.3 gives 0.3 / TwoPi *
// asin(0.5) = 0.025. The early return also keeps the asin argument within its domain.
ElasticShape Elastic(const EaseParams& params, float defaultPeriod) {
  const float period = params.period > 0 ? params.period : defaultPeriod;
  if (params.amplitude <= 1.0f) return {1.0f, period, period / 4};
  return {params.amplitude, period, period / TwoPi * std::asin(1.0f / params.amplitude)};
}

float InElastic(float t, const ElasticShape& e) {
  const float u = t - 1;
  return -(e.amplitude * std::exp2(10 * u) * std::sin((u - e.shift) * TwoPi / e.period));
}

// The swing has decayed only to amplitude/1024 by t = 1, so landing exactly on 1 depends on the
// early return in Evaluate.
float OutElastic(float t, const ElasticShape& e) {
  return e.amplitude * std::exp2(-10 * t) * std::sin((t - e.shift) * TwoPi / e.period) + 1;
}

// Negative while t is below s / (s + 1), which is the pull backwards: with s = 1.70158 the curve
// stays under 0 until t is about 0.63.
float InBack(float t, float s) { return t * t * ((s + 1) * t - s); }

}  // namespace

float Evaluate(Ease ease, float t) { return Evaluate(ease, t, EaseParams{}); }

// The negated test below also sends NaN to 0, which a plain t <= 0 would let through to the
// curves.
float Evaluate(Ease ease, float t, const EaseParams& params) {
  // Exact ends for every curve, so a finished tween lands on its end value and not a rounding away.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * HalfPi);
    case Ease::OutSine:
      return std::sin(t * HalfPi);
    case Ease::InOutSine:
      return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      // -2t + 2 is twice the time left, so the second half mirrors the first: t = 0.75 gives 1 -
      // 0.25 / 2 = 0.875, and t = 0.25 gives 0.125.
      return t < 0.5f ? 2 * t * t : 1 - Pow2(-2 * t + 2) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - Pow2(1 - t) * (1 - t);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - Pow2(-2 * t + 2) * (-2 * t + 2) / 2;
    case Ease::InQuart:
      return Pow2(t * t);
    case Ease::OutQuart:
      return 1 - Pow2(Pow2(1 - t));
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * Pow2(t * t) : 1 - Pow2(Pow2(-2 * t + 2)) / 2;
    case Ease::InQuint:
      return Pow2(t * t) * t;
    case Ease::OutQuint:
      return 1 - Pow2(Pow2(1 - t)) * (1 - t);
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * Pow2(t * t) * t : 1 - Pow2(Pow2(-2 * t + 2)) * (-2 * t + 2) / 2;
    case Ease::InExpo:
      // Tends to 2^-10 rather than 0 as t nears 0, so the curve steps by about 0.001 when it
      // leaves the exact start.
      return std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc:
      // With t strictly inside 0 to 1 the square root never sees a negative number.
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - Pow2(t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - Pow2(2 * t))) / 2 : (std::sqrt(1 - Pow2(-2 * t + 2)) + 1) / 2;
    case Ease::InBack:
      return InBack(t, params.overshoot);
    case Ease::OutBack:
      return 1 - InBack(1 - t, params.overshoot);
    case Ease::InOutBack: {
      // Penner scales the overshoot so each half overshoots as much as a whole Back curve would.
      const float s = params.overshoot * 1.525f;
      return t < 0.5f ? InBack(2 * t, s) / 2 : 1 - InBack(2 - 2 * t, s) / 2;
    }
    case Ease::InElastic:
      return InElastic(t, Elastic(params, 0.3f));
    case Ease::OutElastic:
      return OutElastic(t, Elastic(params, 0.3f));
    case Ease::InOutElastic: {
      const ElasticShape shape = Elastic(params, 0.45f);
      // Both halves share one shape and run at double speed, so the period counts against half the
      // tween: 0.45 spans 0.225 of the whole.
      return t < 0.5f ? InElastic(2 * t, shape) / 2 : (OutElastic(2 * t - 1, shape) + 1) / 2;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enumeration, which then eases linearly.
  return t;
}

const char* Name(Ease ease) {
  // Indexed by the enumerator's value, so the order must match Ease. A missing name at the end
  // would leave a null entry, not a compile error.
  static constexpr const char* names[EaseCount] = {
      "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
      "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
      "InBounce",  "OutBounce",  "InOutBounce"};
  const int index = static_cast<int>(ease);
  return index >= 0 && index < EaseCount ? names[index] : "?";
}

}  // namespace sa::ease

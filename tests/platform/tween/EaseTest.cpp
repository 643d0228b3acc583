/*
 * Sets the engine's easing curves against a second set of formulas, then pins down their end
 * values, clamping, symmetry and response to overshoot, amplitude and period. The parameterised
 * suite turns each integer below EaseCount into an Ease, so a new enumerator is picked up by
 * itself but needs its own case in Reference. The mirror test depends on the order of the
 * enumeration as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/Ease.h"

namespace sa {
namespace {

// Robert Penner's published equations in their original form: time t of duration d, from b by c.
// Written independently of the engine's normalised forms; the tests compare the two.
namespace penner {
constexpr double Pi = 3.14159265358979323846;
// Four parabolas share the factor 7.5625, which is 2.75 squared, so the first reaches exactly 1 at
// t = 1 / 2.75. Each later arc shifts t to its own middle and adds its low point: at t = 1.5 /
// 2.75 the second gives 0.75. The first condition also divides t by d, and all the later ones rely
// on that.
double OutBounce(double t, double b, double c, double d) {
  if ((t /= d) < (1 / 2.75)) return c * (7.5625 * t * t) + b;
  if (t < (2 / 2.75)) {
    t -= 1.5 / 2.75;
    return c * (7.5625 * t * t + .75) + b;
  }
  if (t < (2.5 / 2.75)) {
    t -= 2.25 / 2.75;
    return c * (7.5625 * t * t + .9375) + b;
  }
  t -= 2.625 / 2.75;
  return c * (7.5625 * t * t + .984375) + b;
}
// Mirrors OutBounce in time and value. The inner call starts from 0 so that b is added only once.
double InBounce(double t, double b, double c, double d) { return c - OutBounce(d - t, 0, c, d) + b; }

// Only the Back cases read s. The Elastic cases fix amplitude and period, so they match Evaluate
// only with its default parameters.
double Reference(Ease ease, double t, double s = 1.70158) {
  const double b = 0, c = 1, d = 1;
  switch (ease) {
    case Ease::Linear:
      return c * t / d + b;
    case Ease::InSine:
      return -c * std::cos(t / d * (Pi / 2)) + c + b;
    case Ease::OutSine:
      return c * std::sin(t / d * (Pi / 2)) + b;
    case Ease::InOutSine:
      return -c / 2 * (std::cos(Pi * t / d) - 1) + b;
    case Ease::InQuad:
      t /= d;
      return c * t * t + b;
    case Ease::OutQuad:
      t /= d;
      return -c * t * (t - 2) + b;
    case Ease::InOutQuad:
      // Dividing by half the duration makes t run from 0 to 2, so below 1 is the first half. The
      // condition changes t, and the lines after it need the changed value: 0.25 becomes 0.5 and
      // gives 0.5 × 0.25 = 0.125.
      if ((t /= d / 2) < 1) return c / 2 * t * t + b;
      --t;
      return -c / 2 * (t * (t - 2) - 1) + b;
    case Ease::InCubic:
      t /= d;
      return c * t * t * t + b;
    case Ease::OutCubic:
      t = t / d - 1;
      return c * (t * t * t + 1) + b;
    case Ease::InOutCubic:
      if ((t /= d / 2) < 1) return c / 2 * t * t * t + b;
      // Moves the second half onto -1 to 0, where the cubic climbs to its end: t = 0.75 became
      // 1.5, is now -0.5, and gives (-0.125 + 2) / 2 = 0.9375.
      t -= 2;
      return c / 2 * (t * t * t + 2) + b;
    case Ease::InQuart:
      t /= d;
      return c * t * t * t * t + b;
    case Ease::OutQuart:
      t = t / d - 1;
      return -c * (t * t * t * t - 1) + b;
    case Ease::InOutQuart:
      if ((t /= d / 2) < 1) return c / 2 * t * t * t * t + b;
      t -= 2;
      return -c / 2 * (t * t * t * t - 2) + b;
    case Ease::InQuint:
      t /= d;
      return c * t * t * t * t * t + b;
    case Ease::OutQuint:
      t = t / d - 1;
      return c * (t * t * t * t * t + 1) + b;
    case Ease::InOutQuint:
      if ((t /= d / 2) < 1) return c / 2 * t * t * t * t * t + b;
      t -= 2;
      return c / 2 * (t * t * t * t * t + 2) + b;
    case Ease::InExpo:
      // The power is still 2^-10 at t = 0, so the exact start has to be returned separately.
      return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b;
    case Ease::OutExpo:
      return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b;
    case Ease::InOutExpo:
      if (t == 0) return b;
      if (t == d) return b + c;
      if ((t /= d / 2) < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
      --t;
      return c / 2 * (-std::pow(2, -10 * t) + 2) + b;
    case Ease::InCirc:
      t /= d;
      return -c * (std::sqrt(1 - t * t) - 1) + b;
    case Ease::OutCirc:
      t = t / d - 1;
      return c * std::sqrt(1 - t * t) + b;
    case Ease::InOutCirc:
      if ((t /= d / 2) < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
      t -= 2;
      return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
    case Ease::InBack:
      t /= d;
      return c * t * t * ((s + 1) * t - s) + b;
    case Ease::OutBack:
      t = t / d - 1;
      return c * (t * t * ((s + 1) * t + s) + 1) + b;
    case Ease::InOutBack:
      // Each half covers half the change, which would halve the overshoot too. Raising s from
      // 1.70158 to about 2.595 deepens the dip to about 0.2, and half of that is again 0.1.
      s *= 1.525;
      if ((t /= d / 2) < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
      t -= 2;
      return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
    case Ease::InElastic: {
      if (t == 0) return b;
      if ((t /= d) == 1) return b + c;
      // The shift of a quarter period makes the sine -1 where the shifted t is 0, so the
      // oscillation meets the end value at its full swing.
      const double p = d * .3, a = c, sh = p / 4;
      t -= 1;
      return -(a * std::pow(2, 10 * t) * std::sin((t * d - sh) * (2 * Pi) / p)) + b;
    }
    case Ease::OutElastic: {
      if (t == 0) return b;
      if ((t /= d) == 1) return b + c;
      const double p = d * .3, a = c, sh = p / 4;
      return a * std::pow(2, -10 * t) * std::sin((t * d - sh) * (2 * Pi) / p) + c + b;
    }
    case Ease::InOutElastic: {
      if (t == 0) return b;
      // t has been scaled to 0 to 2, so the end is 2 here and not 1.
      if ((t /= d / 2) == 2) return b + c;
      const double p = d * (.3 * 1.5), a = c, sh = p / 4;
      t -= 1;
      if (t < 0) return -.5 * (a * std::pow(2, 10 * t) * std::sin((t * d - sh) * (2 * Pi) / p)) + b;
      return a * std::pow(2, -10 * t) * std::sin((t * d - sh) * (2 * Pi) / p) * .5 + c + b;
    }
    case Ease::InBounce:
      return InBounce(t, b, c, d);
    case Ease::OutBounce:
      return OutBounce(t, b, c, d);
    case Ease::InOutBounce:
      // InBounce fills the lower half at double speed and OutBounce the upper half. Both give 0.5
      // at the middle, so the halves join.
      if (t < d / 2) return InBounce(t * 2, 0, c, d) * .5 + b;
      return OutBounce(t * 2 - d, 0, c, d) * .5 + c * .5 + b;
  }
  return 0;
}
}  // namespace penner

class EveryEase : public ::testing::TestWithParam<int> {
 protected:
  Ease ease() const { return static_cast<Ease>(GetParam()); }
};

TEST_P(EveryEase, MatchesPennerClosedFormAcrossTheCurve) {
  for (int i = 0; i <= 200; ++i) {
    const double t = i / 200.0;
    // The tolerance leaves room for float rounding against a reference computed in double.
    EXPECT_NEAR(ease::Evaluate(ease(), static_cast<float>(t)), penner::Reference(ease(), t), 2e-5)
        << "t = " << t;
  }
}

TEST_P(EveryEase, StartsAndEndsExactlyAndContinuously) {
  // The ends are compared exactly, so a formula that merely comes close, as the exponential one
  // does, is not enough.
  EXPECT_EQ(ease::Evaluate(ease(), 0.0f), 0.0f);
  EXPECT_EQ(ease::Evaluate(ease(), 1.0f), 1.0f);
  // Elastic curves start and end with oscillations of about 2^-10 of the change, and Circ curves
  // meet their ends with a vertical tangent (about sqrt(2 t) away); one bound covers them all.
  EXPECT_NEAR(ease::Evaluate(ease(), 1e-6f), 0.0f, 2e-3f);
  EXPECT_NEAR(ease::Evaluate(ease(), 1.0f - 1e-6f), 1.0f, 2e-3f);
}

TEST_P(EveryEase, ClampsTimeOutsideZeroToOne) {
  EXPECT_EQ(ease::Evaluate(ease(), -0.5f), 0.0f);
  EXPECT_EQ(ease::Evaluate(ease(), 1.5f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Ease, EveryEase, ::testing::Range(0, EaseCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // GoogleTest needs these suffixes to be unique and made of letters,
                           // digits or underscores, so Name must return such text for every curve.
                           return std::string(ease::Name(static_cast<Ease>(info.param)));
                         });

TEST(Ease, InIsOutMirroredAndInOutHalvesMeet) {
  // Families in enumeration order: In, Out, InOut for each curve after Linear.
  for (int first = static_cast<int>(Ease::InSine); first < EaseCount; first += 3) {
    // The loop steps by three, so an enumerator added inside a family would pair unrelated curves
    // from there on.
    const Ease in = static_cast<Ease>(first);
    const Ease out = static_cast<Ease>(first + 1);
    const Ease inOut = static_cast<Ease>(first + 2);
    for (float t = 0.05f; t < 1.0f; t += 0.1f) {
      EXPECT_NEAR(ease::Evaluate(in, t), 1 - ease::Evaluate(out, 1 - t), 1e-5f)
          << ease::Name(in) << " t " << t;
    }
    EXPECT_NEAR(ease::Evaluate(inOut, 0.5f), 0.5f, 1e-5f) << ease::Name(inOut);
  }
}

TEST(Ease, BackOvershootsByTenPercentWithTheDefaultAndScalesWithTheParameter) {
  float lowest = 0;
  float highest = 0;
  for (int i = 0; i <= 1000; ++i) {
    lowest = std::min(lowest, ease::Evaluate(Ease::InBack, i / 1000.0f));
    highest = std::max(highest, ease::Evaluate(Ease::OutBack, i / 1000.0f));
  }
  EXPECT_NEAR(lowest, -0.1f, 1e-3f);
  EXPECT_NEAR(highest, 1.1f, 1e-3f);
  const EaseParams stronger{.overshoot = 3.0f};
  EXPECT_NEAR(ease::Evaluate(Ease::InBack, 0.3f, stronger), penner::Reference(Ease::InBack, 0.3, 3.0), 1e-5);
  // At t = 0.3 the dip is 0.09 × (4 × 0.3 - 3) = -0.162 with overshoot 3, against about -0.08 with
  // the default.
  EXPECT_LT(ease::Evaluate(Ease::InBack, 0.3f, stronger), ease::Evaluate(Ease::InBack, 0.3f));
}

TEST(Ease, ElasticAmplitudeAndPeriodShapeTheOscillation) {
  // With amplitude a > 1 the first overshoot of OutElastic grows; a shorter period oscillates more often.
  auto peak = [](const EaseParams& params) {
    float best = 0;
    for (int i = 0; i <= 2000; ++i)
      best = std::max(best, ease::Evaluate(Ease::OutElastic, i / 2000.0f, params));
    return best;
  };
  auto crossings = [](const EaseParams& params) {
    int count = 0;
    float previous = ease::Evaluate(Ease::OutElastic, 0.001f, params) - 1;
    for (int i = 2; i <= 2000; ++i) {
      const float now = ease::Evaluate(Ease::OutElastic, i / 2000.0f, params) - 1;
      // Counts changes of side around the end value. A sample exactly on it counts as below.
      if ((now > 0) != (previous > 0)) ++count;
      previous = now;
    }
    return count;
  };
  EXPECT_GT(peak({.amplitude = 2.0f}), peak({}));
  // Crossings lie half a period apart: 0.05 at period 0.1, against 0.15 at the default of 0.3.
  EXPECT_GT(crossings({.period = 0.1f}), crossings({}));
  // Amplitudes below 1 behave as 1, so the curve still reaches its end value on the first swing.
  EXPECT_FLOAT_EQ(ease::Evaluate(Ease::OutElastic, 0.3f, {.amplitude = 0.5f}),
                  ease::Evaluate(Ease::OutElastic, 0.3f));
}

TEST(Ease, KnownPointsOfTheCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The points work out by hand: OutSine at 1/3 is the sine of 30 degrees, InExpo at 0.9 is 2^-1,
  // and InCirc at 0.6 is 1 - sqrt(0.64) = 0.2.
  const Case cases[] = {
      {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},    {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutSine, 1 / 3.0f, 0.5f}, {Ease::InExpo, 0.9f, 0.5f},
      {Ease::OutBounce, 1 / 2.75f, 1.0f}, {Ease::InCirc, 0.6f, 0.2f},      {Ease::InOutCubic, 0.75f, 0.9375f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ease::Evaluate(c.ease, c.t), c.expected, 1e-5f) << ease::Name(c.ease);
}

}  // namespace
}  // namespace sa

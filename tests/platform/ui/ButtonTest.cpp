/*
 * Plays finger presses into the UI and checks which element receives them and when a button counts
 * a click. Tests queue Down, Held and Up events on the UI and then run Frame, after which the
 * pressed state, click counters and logs are compared. Several events queued before one Frame
 * belong to that same frame. The fixtures build their elements in member initialisers and attach
 * handlers that count into the fixture, so a test only has to send events and read the counters.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "UiFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace sa {
namespace {

using ::testing::ElementsAre;

/// A 200 × 200 button centred on the screen (440..640, 1070..1270) that counts its clicks.
class ButtonTest : public testing::UiFixture {
 public:
  ButtonTest() {
    rect.GetGameObject().AddComponent<Image>();
    button.OnClick().Add([this] { ++clicks; });
  }
  // The three helpers only queue an event; it has no effect until the next Frame. Finger 0 is used
  // unless a test names another.
  void Down(Vec2 at, int finger = 0) { ui.QueuePointer({finger, UiPointerPhase::Down, at}); }
  void Held(Vec2 at, int finger = 0) { ui.QueuePointer({finger, UiPointerPhase::Held, at}); }
  void Up(Vec2 at, int finger = 0) { ui.QueuePointer({finger, UiPointerPhase::Up, at}); }

  // Must stay declared above button, whose initialiser adds its component to this object.
  UiRect& rect = MakeRect("Retry", {.sizeDelta = {200, 200}});
  Button& button = rect.GetGameObject().AddComponent<Button>();
  int clicks = 0;
};

// Inside is the centre of the button and OtherInside a second point on it, for a finger that moves
// without leaving it.
const Vec2 Inside{540, 1170};
const Vec2 OtherInside{600, 1100};
const Vec2 Outside{100, 100};

struct ClickCase {
  const char* name;
  Vec2 down;
  Vec2 up;
  // True queues the up in the same frame as the down, as a very short tap does.
  bool sameFrame;
  int clicks;
};

class ClickTable : public ButtonTest, public ::testing::WithParamInterface<ClickCase> {};

// The down and the up have to be on the button, though not at the same point. Whatever the case,
// the button must not stay pressed after the finger is up.
TEST_P(ClickTable, ClicksOnlyWhenDownAndUpAreBothOnTheButton) {
  const ClickCase& c = GetParam();
  Down(c.down);
  if (!c.sameFrame) Frame();
  Up(c.up);
  Frame();
  EXPECT_EQ(clicks, c.clicks);
  EXPECT_FALSE(button.IsPressed());
}

// The last argument names each test after its case, so case names must be unique and made of
// letters and digits without spaces.
INSTANTIATE_TEST_SUITE_P(DownUp, ClickTable,
                         ::testing::Values(ClickCase{"DownInUpIn", Inside, Inside, false, 1},
                                           ClickCase{"DownInUpElsewhereIn", Inside, OtherInside, false, 1},
                                           ClickCase{"DownAndUpInOneFrame", Inside, Inside, true, 1},
                                           ClickCase{"DownInUpOut", Inside, Outside, false, 0},
                                           ClickCase{"DownOutUpIn", Outside, Inside, false, 0},
                                           ClickCase{"DownOutUpOut", Outside, Outside, false, 0}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

// Where assertions are compiled in, each statement runs in a child process that has to die with
// the given message. In a build with NDEBUG the statement is simply executed.
TEST_F(ButtonTest, AButtonOrImageWithoutARectAssertsWithItsObjectsPath) {
  GameObject& bare = world.CreateObject("Bare", &canvasObject);
  EXPECT_DEBUG_DEATH(bare.AddComponent<Button>(), "ui: /Canvas/Bare: a Button needs a UiRect");
  EXPECT_DEBUG_DEATH(bare.AddComponent<Image>(), "ui: /Canvas/Bare: an Image or Text needs a UiRect");
}

TEST_F(ButtonTest, ANonInteractableButtonNeverClicksButStillBlocks) {
  button.SetInteractable(false);
  Down(Inside);
  Up(Inside);
  Frame();
  EXPECT_EQ(clicks, 0);
  // The disabled button still covers what lies behind it, so a press on it doesn't count as one
  // beside the UI.
  EXPECT_TRUE(ui.IsOverElement(Inside));
}

TEST_F(ButtonTest, SlidingOffReleasesThePressedLookAndSlidingBackRestoresIt) {
  Down(Inside);
  Frame();
  EXPECT_TRUE(button.IsPressed());
  Held(Outside);
  Frame();
  EXPECT_FALSE(button.IsPressed());
  // On the very edge of the button at rest: inside, although the pressed button is drawn smaller.
  Held({639, 1170});
  Frame();
  EXPECT_TRUE(button.IsPressed());
  // The same point once more, now with the button pressed and drawn smaller. Testing against the
  // drawn size would release it here and press it again in the next frame, so the button would
  // flicker under a resting finger.
  Held({639, 1170});
  Frame();
  EXPECT_TRUE(button.IsPressed());
  // Sliding off and back doesn't cost the click; what counts is that the finger lifts on the
  // button.
  Up({639, 1170});
  Frame();
  EXPECT_EQ(clicks, 1);
}

// The box has no handler, yet being in front is enough to keep the press from the button.
TEST_F(ButtonTest, AnElementInFrontStealsThePress) {
  MakeBox("Popup", {0, 0}, {1080, 2340});
  Down(Inside);
  Up(Inside);
  Frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ANonTargetChildPassesThePointerThroughAndATargetChildBubblesUp) {
  UiRect& label = MakeRect("Label", {.sizeDelta = {100, 50}}, &rect.GetGameObject());
  Down(Inside);
  Up(Inside);
  Frame();
  EXPECT_EQ(clicks, 1);
  // As a target the label now takes the hit itself, and the press must climb to the button above
  // it in the hierarchy. The counter runs on, so the second click makes 2.
  label.SetRaycastTarget(true);
  Down(Inside);
  Up(Inside);
  Frame();
  EXPECT_EQ(clicks, 2);
}

// Finger 1 lifts on the button while finger 0 still holds it. That must neither click nor release
// the button, since each finger's up belongs to its own down.
TEST_F(ButtonTest, FingersAreTrackedApart) {
  Down(Inside, 0);
  Down(Outside, 1);
  Frame();
  Up(Inside, 1);  // finger 1 went down outside: no click
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(button.IsPressed());
  Up(Inside, 0);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AClickHandlerMayDestroyItsOwnButton) {
  // Added after the counting handler of the fixture. Once the frame has run, rect and button refer
  // to a destroyed object, so the checks below use only the counter and a search by name.
  button.OnClick().Add([this] { world.Destroy(rect.GetGameObject()); });
  Down(Inside);
  Up(Inside);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world.Find("Retry"), nullptr);
  Down(Inside);
  Up(Inside);
  Frame();
  EXPECT_EQ(clicks, 1);
}

// The frame that runs while the button is inactive drops the press. Activating it again before the
// finger lifts must not bring the press back.
TEST_F(ButtonTest, DisablingThePressedButtonCancelsTheClick) {
  Down(Inside);
  Frame();
  rect.GetGameObject().SetActive(false);
  Frame();
  rect.GetGameObject().SetActive(true);
  Up(Inside);
  Frame();
  EXPECT_EQ(clicks, 0);
}

class PointerEventTest : public testing::UiFixture {};

// The press lands on the face, which has no handlers, and climbs to the toggle around it. The
// finger then lifts over another box, but the up still goes to the toggle that took the down, with
// the position where the finger really lifted.
TEST_F(PointerEventTest, DownGoesToTheFirstHandlerUpTheChainAndUpFollowsTheFinger) {
  std::vector<std::string> log;
  UiRect& toggle = MakeBox("Toggle", {0, 0}, {300, 300});
  UiRect& face = MakeBox("Face", {0, 0}, {100, 100}, &toggle.GetGameObject());
  UiRect& other = MakeBox("Other", {500, 500}, {100, 100});
  toggle.OnPointerDown().Add(
      [&](const UiPointer& p) { log.push_back("down " + std::to_string(int(p.position.x))); });
  toggle.OnPointerUp().Add(
      [&](const UiPointer& p) { log.push_back("up " + std::to_string(int(p.position.x))); });
  other.OnPointerDown().Add([&](const UiPointer&) { log.push_back("other down"); });
  (void)face;
  ui.QueuePointer({0, UiPointerPhase::Down, {50, 50}});
  Frame();
  ui.QueuePointer({0, UiPointerPhase::Up, {550, 550}});
  Frame();
  EXPECT_THAT(log, ElementsAre("down 50", "up 550"));
}

TEST_F(PointerEventTest, HandlersCanUnsubscribeThemselvesWhileCalled) {
  UiRect& target = MakeBox("Target", {0, 0}, {100, 100});
  int calls = 0;
  // Declared ahead of the handler, which captures it by reference. The id is filled in when Add
  // returns, before any event can run the handler.
  UiHandlerId self = 0;
  self = target.OnPointerDown().Add([&](const UiPointer&) {
    ++calls;
    target.OnPointerDown().Remove(self);
  });
  int later = 0;
  target.OnPointerDown().Add([&](const UiPointer&) { ++later; });
  for (int i = 0; i < 2; ++i) {
    ui.QueuePointer({0, UiPointerPhase::Down, {50, 50}});
    ui.QueuePointer({0, UiPointerPhase::Up, {50, 50}});
    Frame();
  }
  EXPECT_EQ(calls, 1);
  // The second handler must be called in both rounds; it would miss the first if removing the
  // entry in front of it made the loop skip one.
  EXPECT_EQ(later, 2);
}

/// Where presses land: one screen holding a button with a plain label and a target label on
/// it, a handler box, and a bare box over part of the button.
class PressTargetTest : public testing::UiFixture {
 public:
  PressTargetTest() {
    button.GetGameObject().AddComponent<Button>();
    // Positions inside the button count from its corner at (100, 100), so the two labels cover x
    // from 100 to 200 and from 200 to 300 on the screen.
    MakeBox("PlainLabel", {0, 0}, {100, 100}, &button.GetGameObject()).SetRaycastTarget(false);
    MakeBox("TargetLabel", {100, 0}, {100, 100}, &button.GetGameObject());
    handler.OnPointerDown().Add([this](const UiPointer&) { ++handlerDowns; });
  }

  UiRect& button = MakeBox("Button", {100, 100}, {400, 200});
  UiRect& handler = MakeBox("Handler", {600, 100}, {200, 200});
  // Lies over the right quarter of the button, x from 400 to 500, and has no handler, so a press
  // there is stopped and reaches nobody.
  UiRect& cover = MakeBox("Cover", {400, 100}, {100, 200});
  int handlerDowns = 0;
};

// PressTarget predicts who gets a press, and the real routing has to agree. For each point the
// prediction is read first, then a press is sent and the button's state and the handler's count
// are compared with it.
TEST_F(PressTargetTest, APressReachesWhatTheRoutingDeliversItTo) {
  struct Case {
    const char* name;
    Vec2 point;
    const char* reached;  ///< nullptr: nothing takes the press
  };
  const Case cases[] = {
      {"ButtonFace", {350, 250}, "Button"},
      {"PlainLabelBubblesUp", {150, 150}, "Button"},
      {"TargetLabelBubblesUp", {250, 150}, "Button"},
      {"HandlerBox", {700, 200}, "Handler"},
      {"BareBoxInFrontOfTheButton", {450, 200}, nullptr},
      {"NothingThere", {900, 2000}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UiRect* reached = ui.PressTarget(c.point);
    EXPECT_EQ(reached ? reached->GetGameObject().Name() : std::string("nothing"),
              c.reached ? std::string(c.reached) : std::string("nothing"));
    // The routing delivers a real press to that same element, and to nothing else.
    const int downsBefore = handlerDowns;
    ui.QueuePointer({0, UiPointerPhase::Down, c.point});
    Frame();
    EXPECT_EQ(button.GetGameObject().GetComponent<Button>()->IsPressed(), reached == &button);
    // The count runs on through the cases, so only its growth in this case tells whether the
    // handler was reached.
    EXPECT_EQ(handlerDowns - downsBefore, reached == &handler ? 1 : 0);
    // Lifts the finger where no box lies, so the button is released without a click and the next
    // case starts unpressed.
    ui.QueuePointer({0, UiPointerPhase::Up, {1000, 2300}});
    Frame();
  }
}

}  // namespace
}  // namespace sa

/*
 * Builds one fixed HUD as a tree of scene objects and times three things on it: layout with
 * painting, layout alone, and raycasts. Each benchmark makes its own Hud before the timed loop, so
 * building the tree stays out of the time, and does one or more passes before the loop so that
 * first-time work stays out too. The two layout benchmarks call Animate before each pass, which
 * moves a slider and a dot and leaves the rest of the tree as built; the raycast benchmark changes
 * nothing between casts. Heap allocations are summed from a scope opened in each pass and reported
 * as an average.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "art/Icons.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecordingPainter.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/AllocationCounter.h"
#include "support/BenchMain.h"

namespace {

using namespace sa;

/// The in-play screen: top bar, money, level, corner button, round markers, boss segments, ink
/// gauge, range ring, menu bar with buttons, title and prompt, a fade, and a faded-out panel.
class Hud {
 public:
  // The canvas object comes first because everything else is created beneath it, and each parent
  // is made before its children since Rect needs the parent's reference. References such as top
  // are used again after more objects have been created, so this relies on World keeping its
  // objects at fixed addresses.
  Hud() {
    GameObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    root = &canvasObject;

    // The anchors run along the whole top edge, so a width delta of 0 keeps the bar as wide as its
    // parent, and the pivot at y = 1 makes its 220 units of height hang down from that edge.
    GameObject& top =
        Rect(*root, "TopBar",
             {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 220}});
    Img(top, {.color = {0, 0, 0, 0.35f}});
    GameObject& money = Rect(top, "Money",
                             {.anchorMin = {0, 0.5f},
                              .anchorMax = {0, 0.5f},
                              .anchoredPosition = {220, 0},
                              .sizeDelta = {300, 90}});
    money.AddComponent<Text>(TextDef{.text = "12500",
                                     .pixelSize = 64,
                                     .alignment = TextAlignment::Left,
                                     .bold = true,
                                     .outlineWidth = 3,
                                     .shadowOffset = {3, -3}});
    Img(Rect(top, "Coin",
             {.anchorMin = {0, 0.5f},
              .anchorMax = {0, 0.5f},
              .anchoredPosition = {50, 0},
              .sizeDelta = {80, 80}}),
        {.color = {1, 0.8f, 0.2f, 1}, .sprite = Sprite::Icon(art::icons::Coin)});
    Rect(top, "Level", {.sizeDelta = {400, 100}})
        .AddComponent<Text>(TextDef{.text = "LEVEL 12", .pixelSize = 72});
    GameObject& corner = Rect(top, "Pause",
                              {.anchorMin = {1, 0.5f},
                               .anchorMax = {1, 0.5f},
                               .anchoredPosition = {-100, 0},
                               .sizeDelta = {140, 140}});
    Img(corner, {.sprite = Sprite::Circle()});
    corner.AddComponent<Button>();
    Img(Rect(corner, "Face", {.sizeDelta = {80, 80}}),
        {.color = {0.1f, 0.1f, 0.1f, 1}, .sprite = Sprite::Icon(art::icons::Pause)});

    GameObject& rounds = Rect(*root, "Rounds",
                              {.anchorMin = {0.5f, 1},
                               .anchorMax = {0.5f, 1},
                               .anchoredPosition = {0, -300},
                               .sizeDelta = {600, 60}});
    // Centres are 120 apart from 60, giving 60, 180, 300, 420 and 540 across the 600-wide row.
    // Each marker is two elements, a ring and the disc inside it.
    for (int i = 0; i < 5; ++i) {
      GameObject& marker = Rect(rounds, "Round",
                                {.anchorMin = {0, 0.5f},
                                 .anchorMax = {0, 0.5f},
                                 .anchoredPosition = {60.0f + 120.0f * static_cast<float>(i), 0},
                                 .sizeDelta = {60, 60}});
      Img(marker, {.sprite = Sprite::Ring(8)});
      Img(Rect(marker, "Fill", {.sizeDelta = {40, 40}}), {.sprite = Sprite::Circle()});
    }
    GameObject& boss = Rect(*root, "BossHp",
                            {.anchorMin = {0.5f, 1},
                             .anchorMax = {0.5f, 1},
                             .anchoredPosition = {0, -400},
                             .sizeDelta = {800, 40}});
    // Ten steps of 80 fill the 800-wide bar. With the pivot on its left edge, segment 9 starts at
    // 720 and ends at 792, and each segment's width of 72 leaves a gap of 8 before the next.
    for (int i = 0; i < 10; ++i) {
      GameObject& segment = Rect(boss, "Segment",
                                 {.anchorMin = {0, 0},
                                  .anchorMax = {0, 1},
                                  .pivot = {0, 0.5f},
                                  .anchoredPosition = {80.0f * static_cast<float>(i), 0},
                                  .sizeDelta = {72, 0}});
      Img(segment, {.color = {0.2f, 0, 0, 1}, .sprite = Sprite::RoundedRect(6)});
      Img(Rect(segment, "Bar", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-8, -8}}),
          {.color = {0.9f, 0.1f, 0.1f, 1}, .sprite = Sprite::RoundedRect(4)});
    }

    GameObject& targets = Rect(*root, "Targets",
                               {.anchorMin = {0, 1},
                                .anchorMax = {0, 1},
                                .pivot = {0, 1},
                                .anchoredPosition = {40, -240},
                                .sizeDelta = {420, 60}});
    // Six icons 56 wide at steps of 70 leave gaps of 14; their anchored x runs from 35 to 385
    // within the 420-wide row. A seventh, at 455, would fall outside it.
    for (int i = 0; i < 6; ++i) {
      Img(Rect(targets, "Target",
               {.anchorMin = {0, 0.5f},
                .anchorMax = {0, 0.5f},
                .anchoredPosition = {35.0f + 70.0f * static_cast<float>(i), 0},
                .sizeDelta = {56, 56}}),
          {.color = {1, 1, 1, 0.9f}, .sprite = Sprite::Icon(art::icons::Skull)});
    }

    GameObject& ink = Rect(*root, "Ink",
                           {.anchorMin = {0.5f, 0},
                            .anchorMax = {0.5f, 0},
                            .anchoredPosition = {0, 200},
                            .sizeDelta = {700, 40}});
    Img(ink, {.color = {0, 0, 0, 0.5f}, .sprite = Sprite::RoundedRect(20)});
    GameObject& fill = Rect(ink, "Fill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    Img(fill, {.color = {0.2f, 0.6f, 1, 1}, .sprite = Sprite::RoundedRect(20)});
    GameObject& handle = Rect(ink, "Handle", {.sizeDelta = {50, 50}});
    Img(handle, {.sprite = Sprite::Circle()});
    // The slider sits on the gauge itself and is added once the fill and handle exist, because it
    // is given their UiRects. The 0.6 holds until the first Animate call, which sets 0.5, so the
    // raycast benchmark keeps 0.6 throughout.
    inkSlider = &ink.AddComponent<Slider>(SliderDef{.value = 0.6f});
    inkSlider->SetFillRect(fill.GetComponent<UiRect>());
    inkSlider->SetHandleRect(handle.GetComponent<UiRect>());

    GameObject& range = Rect(
        *root, "Range",
        {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .anchoredPosition = {540, 900}, .sizeDelta = {300, 300}});
    Img(range, {.color = {1, 1, 1, 0.6f}, .sprite = Sprite::Ring(6)});
    // GetComponent finds the UiRect that Rect has just added. The pointer is kept because Animate
    // moves this dot on every frame.
    dot = Rect(range, "Dot", {.sizeDelta = {40, 40}}).GetComponent<UiRect>();
    Img(dot->GetGameObject(), {.sprite = Sprite::Circle()});
    Img(Rect(range, "State", {.sizeDelta = {120, 120}}),
        {.color = {0.3f, 1, 0.3f, 0.5f}, .sprite = Sprite::Icon(art::icons::Crosshair)});

    GameObject& menu = Rect(*root, "Buttons",
                            {.anchorMin = {0.5f, 0},
                             .anchorMax = {0.5f, 0},
                             .anchoredPosition = {0, 420},
                             .sizeDelta = {1000, 200}});
    // The loop below indexes this array with the same i that places the buttons, so its length and
    // the loop's bound of 5 must change together.
    const IconShape* icons[5] = {&art::icons::Gear, &art::icons::Star, &art::icons::Home, &art::icons::Lock,
                                 &art::icons::MusicNote};
    for (int i = 0; i < 5; ++i) {
      // Buttons stand 200 apart and are 170 wide, which leaves 30 between neighbours; x runs from
      // 100 to 900 in a row of 1000.
      GameObject& button = Rect(menu, "MenuButton",
                                {.anchorMin = {0, 0.5f},
                                 .anchorMax = {0, 0.5f},
                                 .anchoredPosition = {100.0f + 200.0f * static_cast<float>(i), 0},
                                 .sizeDelta = {170, 170}});
      Img(button, {.sprite = Sprite::RoundedRect(30)});
      button.AddComponent<Button>();
      Img(Rect(button, "Icon", {.anchoredPosition = {0, 15}, .sizeDelta = {90, 90}}),
          {.color = {0.15f, 0.15f, 0.2f, 1}, .sprite = Sprite::Icon(*icons[i])});
      Rect(button, "Caption",
           {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {0, 40}})
          .AddComponent<Text>(TextDef{.text = "MENU", .pixelSize = 30, .color = {0.15f, 0.15f, 0.2f, 1}});
      // Only the second button gets the extra dot, so the menu adds 17 elements: the row, three
      // for each of the five buttons, and this one.
      if (i == 1)
        Img(Rect(button, "GreenDot", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .sizeDelta = {30, 30}}),
            {.color = {0.2f, 0.9f, 0.3f, 1}, .sprite = Sprite::Circle()});
    }

    Rect(*root, "Title", {.anchoredPosition = {0, 500}, .sizeDelta = {900, 300}})
        .AddComponent<Text>(TextDef{.text = "SILENT ARC", .pixelSize = 140, .bold = true, .outlineWidth = 6});
    Rect(*root, "Start", {.anchoredPosition = {0, -500}, .sizeDelta = {800, 100}})
        .AddComponent<Text>(TextDef{.text = "TOUCH TO START", .pixelSize = 56, .color = {1, 1, 1, 0.7f}});
    Img(Rect(*root, "Fade", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}),
        {.color = {0, 0, 0, 0.3f}});

    // An alpha of 0 on the panel still leaves its ten elements in the tree: the panel, and three
    // toggles of three elements each. They are included in the reported element count.
    GameObject& panel = Rect(*root, "Settings", {.sizeDelta = {900, 1100}, .alpha = 0});
    Img(panel, {.sprite = Sprite::RoundedRect(40)});
    const IconShape* toggles[3] = {&art::icons::MusicNote, &art::icons::SoundOn, &art::icons::Vibration};
    for (int i = 0; i < 3; ++i) {
      // The toggles go downwards in steps of 250, at y = 300, 50 and -200; at 180 high they are 70
      // apart.
      GameObject& toggle =
          Rect(panel, "Toggle",
               {.anchoredPosition = {0, 300.0f - 250.0f * static_cast<float>(i)}, .sizeDelta = {600, 180}});
      Img(toggle, {.color = {0.9f, 0.9f, 0.95f, 1}, .sprite = Sprite::RoundedRect(30)});
      Img(Rect(toggle, "Icon",
               {.anchorMin = {0, 0.5f},
                .anchorMax = {0, 0.5f},
                .anchoredPosition = {100, 0},
                .sizeDelta = {110, 110}}),
          {.sprite = Sprite::Icon(*toggles[i])});
      Img(Rect(toggle, "Check",
               {.anchorMin = {1, 0.5f},
                .anchorMax = {1, 0.5f},
                .anchoredPosition = {-100, 0},
                .sizeDelta = {90, 90}}),
          {.sprite = Sprite::Icon(art::icons::Check)});
    }
    // The size is set here so that it is in place before a benchmark's first layout, paint or
    // raycast.
    ui.SetScreenSize({1080, 2340});
  }

  /// One frame's changes a live HUD sees: the ink drains, the dot follows the finger.
  void Animate(int frame) {
    // The value depends only on the frame number: 0 gives 0.5, 50 gives 0.75, 99 gives 0.995, and
    // 100 is back at 0.5. Neighbouring frames always differ, so no frame repeats the slider value
    // of the one before.
    inkSlider->SetValue(0.5f + 0.5f * static_cast<float>(frame % 100) / 100.0f);
    // x goes from -60 to 59 one unit at a time and starts again at frame 120. With the slider's
    // cycle of 100, the same pair of values comes back after 600 frames.
    dot->SetAnchoredPosition({static_cast<float>(frame % 120) - 60.0f, 30});
  }

  // Must stay declared before ui, which is constructed from it and, with members destroyed in
  // reverse order, is gone before the world is.
  World world;
  UiSystem ui{world};
  RecordingPainter painter;
  // Raised by Rect alone, so it counts 81 rectangles once the constructor is done and leaves out
  // the canvas object.
  std::size_t elements = 0;
  Slider* inkSlider = nullptr;
  UiRect* dot = nullptr;

 private:
  // Creating every HUD rectangle through here keeps elements correct; an object made directly with
  // CreateObject would be missed.
  GameObject& Rect(GameObject& parent, const char* name, const UiRectDef& def) {
    GameObject& object = world.CreateObject(name, &parent);
    object.AddComponent<UiRect>(def);
    ++elements;
    return object;
  }
  // Puts the image on an existing object, so a picture adds no element of its own.
  void Img(GameObject& object, const ImageDef& def) { object.AddComponent<Image>(def); }

  GameObject* root = nullptr;
};

void BM_HudLayoutAndPaint(benchmark::State& state) {
  Hud hud;
  // These paints run without Animate, so the tree is still in its built state when the timed loop
  // makes the first change.
  for (int warm = 0; warm < 3; ++warm) hud.ui.Paint(hud.painter);
  std::uint64_t frames = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    // Counted around the frame only, so the harness's own bookkeeping stays out of the figure.
    const bench::AllocationScope scope;
    // The counter is raised after its value is passed, so the first timed frame is frame 0, and
    // after the loop frames equals the number of passes and can serve as the divisor below.
    hud.Animate(static_cast<int>(frames++));
    hud.ui.Paint(hud.painter);
    allocations += scope.Count();
    benchmark::DoNotOptimize(hud.painter.Calls().data());
  }
  state.counters["elements"] = static_cast<double>(hud.elements);
  // Read after the loop, so this is the length of the painter's call list as the last frame left
  // it, not a total or an average over frames.
  state.counters["paint_calls"] = static_cast<double>(hud.painter.Calls().size());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_HudLayoutAndPaint);

// Makes the same changes per frame as BM_HudLayoutAndPaint but never touches the painter, so the
// two times can be compared to see what painting adds.
void BM_HudLayoutOnly(benchmark::State& state) {
  Hud hud;
  hud.ui.UpdateLayout();
  std::uint64_t frames = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const bench::AllocationScope scope;
    hud.Animate(static_cast<int>(frames++));
    hud.ui.UpdateLayout();
    allocations += scope.Count();
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_HudLayoutOnly);

void BM_HudRaycast(benchmark::State& state) {
  Hud hud;
  // One vector serves all casts so that its capacity can be reused; a new one in each pass would
  // have to allocate whenever something was hit. The cast before the loop lets it grow outside the
  // count.
  std::vector<UiRect*> hits;
  hud.ui.RaycastAll({300, 500}, hits);
  std::uint64_t casts = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const bench::AllocationScope scope;
    // x stays at 300 while y steps through 420 to 619 and then starts over, so 200 different
    // points are tested rather than one repeated query.
    hud.ui.RaycastAll({300, 420 + static_cast<float>(casts++ % 200)}, hits);
    allocations += scope.Count();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["allocs_per_cast"] = static_cast<double>(allocations) / static_cast<double>(casts);
}
BENCHMARK(BM_HudRaycast);

}  // namespace

SA_BENCHMARK_MAIN()

/*
 * Runs a cut-scene as one TrackRun per track, kept at the same index as its track in the asset and
 * moving from Pending towards Done. Play resolves the cameras into fresh runs, and Evaluate,
 * called from Play and Advance, begins, keys and ends them for the current time. Switching camera
 * objects or raising the stop event can run handlers that call back into the player, so state is
 * settled before such calls and playSerial is compared after them. Stop and a restart move the
 * runs out before ending them.
 */
#include "platform/cutscene/CutscenePlayer.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/content/FieldList.h"
#include "platform/scene/World.h"
#include "platform/vcam/VirtualCamera.h"

namespace sa {
namespace {

// Cameras a cut-scene switches on are usually inactive until then, which `World::Find` skips.
GameObject* FindIncludingInactive(const World& world, std::string_view nameOrPath) {
  // Dropping the leading slash makes "/Cameras/Victory" and "Cameras/Victory" the same path: root
  // "Cameras", then "Victory" below it. A name without a further slash is matched at any depth
  // instead.
  if (nameOrPath.starts_with('/')) nameOrPath.remove_prefix(1);
  const std::size_t slash = nameOrPath.find('/');
  for (std::size_t i = 0; i < world.RootCount(); ++i) {
    GameObject& root = world.Root(i);
    if (root.IsPendingDestroy()) continue;
    if (slash != std::string_view::npos) {
      if (root.Name() != nameOrPath.substr(0, slash)) continue;
      if (GameObject* found = root.FindChild(nameOrPath.substr(slash + 1))) return found;
      continue;
    }
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
      GameObject* at = stack.back();
      stack.pop_back();
      if (at->IsPendingDestroy()) continue;
      if (at->Name() == nameOrPath) return at;
      // Pushed last to first so that the first child is popped first: the search goes depth first,
      // a parent before its children and those in order.
      for (std::size_t c = at->ChildCount(); c-- > 0;) stack.push_back(&at->Child(c));
    }
  }
  return nullptr;
}

}  // namespace

void CutscenePlayer::DescribeFields(FieldList<CutscenePlayer>& fields) {
  fields.Add("cutscene", &CutscenePlayer::resourcePath).Add("clock", &CutscenePlayer::clock, 2);
}

void CutscenePlayer::SetAsset(CutsceneAsset newAsset) {
  // The old asset must still be in place here, because ending a run looks up its track there by
  // index.
  Stop();
  asset = std::move(newAsset);
}

void CutscenePlayer::SetBinding(std::string name, Ref<GameObject> object) {
  // Replacing in place keeps one entry per name, so Binding can return the first match.
  for (auto& [bound, target] : bindings) {
    if (bound == name) {
      target = object;
      return;
    }
  }
  bindings.emplace_back(std::move(name), object);
}

void CutscenePlayer::ClearBinding(std::string_view name) {
  std::erase_if(bindings, [&](const auto& binding) { return binding.first == name; });
}

GameObject* CutscenePlayer::Binding(std::string_view name) const {
  for (const auto& [bound, target] : bindings) {
    if (bound == name) return target.Get();
  }
  return nullptr;
}

std::string CutscenePlayer::Name() const {
  return asset.origin.empty() ? GetGameObject().Path() : asset.origin;
}

Result<void> CutscenePlayer::Resolve(std::vector<TrackRun>& out) const {
  out.resize(asset.tracks.size());
  for (std::size_t i = 0; i < asset.tracks.size(); ++i) {
    const CutsceneTrack& track = asset.tracks[i];
    const std::string where = "cutscene: " + Name() + ": track " + std::to_string(i) + ": ";
    GameObject* object = Binding(track.camera);
    // A bound reference that yields null also falls through to the scene lookup.
    if (!object) object = FindIncludingInactive(GetWorld(), track.camera);
    if (!object) return Error{where + "no binding or object named \"" + track.camera + "\""};
    auto* camera = object->GetComponent<VirtualCamera>();
    if (track.NeedsVirtualCamera() && !camera) {
      return Error{where + object->Path() + " has no VirtualCamera for the track's keys"};
    }
    if (!track.followOffset.empty() && !camera->GetFollowBody()) {
      return Error{where + object->Path() + " has no follow-offset body to key"};
    }
    out[i] = {.object = object, .camera = camera};
  }
  return Ok();
}

Result<void> CutscenePlayer::Play() {
  if (!IsActiveAndEnabled()) {
    return Error{"cutscene: " + Name() + ": cannot play while the player's object is inactive"};
  }
  std::vector<TrackRun> fresh;
  // Resolving before anything is ended means that a failed Play leaves a play in progress
  // untouched.
  if (Result<void> resolved = Resolve(fresh); !resolved) return resolved;
  if (playing) {
    playing = false;
    const std::uint32_t serial = ++playSerial;
    std::vector<TrackRun> ending = std::move(runs);
    runs.clear();
    EndRuns(ending);
    // A camera handler run by the restart began a play of its own; that one stands.
    if (playSerial != serial) return Ok();
  }
  runs = std::move(fresh);
  playing = true;
  ++playSerial;
  playTime = 0;
  startedThisFrame = true;
  Evaluate(0);
  return Ok();
}

void CutscenePlayer::Stop(StopNotify notify) {
  if (!playing) {
    if (notify == StopNotify::Always) RaiseStopped();
    return;
  }
  // Cleared before any handler can run, so a nested plain Stop finds the player idle and does not
  // raise the event a second time.
  playing = false;
  ++playSerial;
  // Moved out first: a handler run by a camera's deactivation may start a new play.
  std::vector<TrackRun> ending = std::move(runs);
  runs.clear();
  EndRuns(ending);
  RaiseStopped();
}

void CutscenePlayer::Advance(float gameDelta, float realDelta) {
  // The frame that called `Play` has already been shown at time 0.
  if (!playing || startedThisFrame) return;
  // Clamping lands the last step exactly on the duration: at 4.99 of 5 seconds, a delta of 0.03
  // gives 5, not 5.02, and the comparison below sees the end.
  playTime = std::min(playTime + (clock == CutsceneClock::Real ? realDelta : gameDelta), asset.duration);
  const std::uint32_t serial = playSerial;
  Evaluate(playTime);
  if (playSerial != serial || playTime < asset.duration) return;
  playing = false;
  ++playSerial;
  // Tracks that end by the duration, as the reader requires, were already ended by the Evaluate
  // above, so the runs can simply be dropped.
  runs.clear();
  RaiseStopped();
}

void CutscenePlayer::OnDisable() { Stop(); }

void CutscenePlayer::Evaluate(float at) {
  const std::uint32_t serial = playSerial;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const CutsceneTrack& track = asset.tracks[i];
    TrackRun& run = runs[i];
    if (run.phase == Phase::Done || at < track.start) continue;
    if (run.phase == Phase::Pending && at >= track.end) {
      // The whole track fell inside one frame: there is nothing to show, but its end values hold.
      Key(track, run, track.Length());
      run.phase = Phase::Done;
      continue;
    }
    if (run.phase == Phase::Pending) {
      // Set before Begin, so that if a handler stops the player during the activation, EndRuns
      // finds this run On and puts the camera back.
      run.phase = Phase::On;
      Begin(track, run);
    } else if (at >= track.end) {
      run.phase = Phase::Done;
      Key(track, run, track.Length());
      End(track, run);
    }
    // Camera handlers run by the activation may have stopped or restarted this player.
    if (playSerial != serial) return;
    if (run.phase == Phase::On) Key(track, runs[i], at - track.start);
  }
}

void CutscenePlayer::Begin(const CutsceneTrack& track, TrackRun& run) {
  VirtualCamera* camera = run.camera.Get();
  if (track.priority && camera) {
    run.savedPriority = camera->Priority();
    camera->SetPriority(*track.priority);
  }
  GameObject* object = run.object.Get();
  if (!object) return;
  // Must be read before the activation; afterwards it would be true even for a camera that had
  // been off, and Revert would leave that camera on.
  run.wasActive = object->ActiveSelf();
  // The run must not be touched after this call: a handler may stop the player and free the vector
  // that holds it.
  object->SetActive(true);
}

void CutscenePlayer::Key(const CutsceneTrack& track, TrackRun& run, float trackTime) {
  VirtualCamera* camera = run.camera.Get();
  if (!camera) return;
  if (!track.fieldOfView.empty()) camera->SetFieldOfView(EvaluateKeys(track.fieldOfView, trackTime));
  if (!track.followOffset.empty()) {
    if (FollowBody* body = camera->GetFollowBody())
      body->followOffset = EvaluateKeys(track.followOffset, trackTime);
  }
}

void CutscenePlayer::End(const CutsceneTrack& track, TrackRun& run) {
  VirtualCamera* camera = run.camera.Get();
  if (track.priority && camera) camera->SetPriority(run.savedPriority);
  GameObject* object = run.object.Get();
  if (!object) return;
  switch (track.after) {
    case TrackEnd::Revert:
      object->SetActive(run.wasActive);
      break;
    case TrackEnd::Inactive:
      object->SetActive(false);
      break;
    case TrackEnd::Active:
      break;
  }
}

void CutscenePlayer::EndRuns(std::vector<TrackRun>& ending) {
  for (std::size_t i = 0; i < ending.size() && i < asset.tracks.size(); ++i) {
    // Pending runs have not changed their camera and Done ones are finished, so only runs that are
    // On have something to put back.
    if (ending[i].phase != Phase::On) continue;
    ending[i].phase = Phase::Done;
    End(asset.tracks[i], ending[i]);
  }
}

CutsceneSubscription CutscenePlayer::OnStopped(StopHandler handler) {
  SA_ASSERT(handler, "cutscene: " + ObjectPath() + ": a stop handler must be callable");
  const CutsceneSubscription subscription{nextSubscription++};
  handlers.emplace_back(subscription.id, std::move(handler));
  return subscription;
}

void CutscenePlayer::Unsubscribe(CutsceneSubscription subscription) {
  for (auto& [id, handler] : handlers) {
    // While handlers run, only blank the entry: erasing would shift the ones still to call.
    if (id == subscription.id) handler = nullptr;
  }
  // Outside a raise the blanked entry can go at once; during one, the outermost RaiseStopped
  // sweeps it out.
  if (raising == 0) std::erase_if(handlers, [](const auto& entry) { return !entry.second; });
}

void CutscenePlayer::RaiseStopped() {
  // A count rather than a flag, because a handler can play and stop this player and so raise again
  // inside this raise; only the outermost pass may erase entries.
  ++raising;
  // Handlers added while raising wait for the next stop.
  const std::size_t count = handlers.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!handlers[i].second) continue;
    // A copy: the handler may unsubscribe itself, which would destroy the callable it runs in.
    const StopHandler handler = handlers[i].second;
    handler(*this);
  }
  if (--raising == 0) std::erase_if(handlers, [](const auto& entry) { return !entry.second; });
}

}  // namespace sa

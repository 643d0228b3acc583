#include "platform/audio/ClipLibrary.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/base/Assert.h"

namespace sa {

ClipLibrary::ClipLibrary() = default;

ClipLibrary::~ClipLibrary() {
  if (filler.joinable()) filler.join();
}

void ClipLibrary::FillInBackground(std::function<void(ClipLibrary&)> fill) {
  SA_ASSERT(!filler.joinable() && !filling && clips.empty(), "audio: a clip library is filled once, empty");
  filling = std::make_unique<ClipLibrary>();
  filler = std::thread([fill = std::move(fill), target = filling.get()] {
    // Lowest priority of this thread only (Linux keeps a nice value per thread): on a single
    // processor the frames go first, and the fill runs when the game waits for it.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
    fill(*target);
  });
}

void ClipLibrary::Settle() const {
  if (!filler.joinable()) return;
  filler.join();
  // NOTE: the library itself is never a const object; only the lookups that wait are const.
  auto& self = const_cast<ClipLibrary&>(*this);
  self.clips = std::move(self.filling->clips);
  self.byName = std::move(self.filling->byName);
  self.filling.reset();
}

bool ClipLibrary::Contains(ClipId id) const {
  Settle();
  return id.index < clips.size();
}

ClipId ClipLibrary::Register(AudioClip clip) {
  Settle();
  SA_ASSERT(!clip.name.empty(), "audio: a clip needs a name");
  SA_ASSERT(!clip.samples.empty(), "audio: clip \"" + clip.name + "\": a clip needs at least one frame");
  SA_ASSERT(clip.sampleRate > 0, "audio: clip \"" + clip.name + "\": a clip's sample rate must be positive");
  SA_ASSERT(byName.find(clip.name) == byName.end(),
            "audio: clip \"" + clip.name + "\": clip names must be unique");
  const ClipId id{static_cast<std::uint32_t>(clips.size())};
  byName.emplace(clip.name, id);
  clips.push_back(std::move(clip));
  return id;
}

ClipId ClipLibrary::Find(std::string_view name) const {
  Settle();
  const auto it = byName.find(name);
  return it == byName.end() ? ClipId{} : it->second;
}

const AudioClip& ClipLibrary::Get(ClipId id) const {
  Settle();
  SA_ASSERT(Contains(id), "audio: no clip with this id in the library");
  return clips[id.index];
}

std::size_t ClipLibrary::Count() const {
  Settle();
  return clips.size();
}

std::vector<std::string> ClipLibrary::Names() const {
  Settle();
  std::vector<std::string> names;
  names.reserve(clips.size());
  for (const AudioClip& clip : clips) names.push_back(clip.name);
  return names;
}

}  // namespace sa

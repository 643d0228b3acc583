#include "platform/audio/ClipLibrary.h"

#include "platform/base/Assert.h"

namespace sa {

ClipId ClipLibrary::Register(AudioClip clip) {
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
  const auto it = byName.find(name);
  return it == byName.end() ? ClipId{} : it->second;
}

const AudioClip& ClipLibrary::Get(ClipId id) const {
  SA_ASSERT(Contains(id), "audio: no clip with this id in the library");
  return clips[id.index];
}

std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(clips.size());
  for (const AudioClip& clip : clips) names.push_back(clip.name);
  return names;
}

}  // namespace sa

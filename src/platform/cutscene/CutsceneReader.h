#pragma once
#include <string>
#include <string_view>

#include "platform/base/Json.h"
#include "platform/base/Result.h"
#include "platform/cutscene/CutsceneAsset.h"

namespace sa {

/// Reads a cut-scene from JSON text. The file is an object:
///
///     { "duration": 3,
///       "tracks": [ { "camera": "LastFire", "start": 0, "end": 2.5, "after": "revert",
///                     "priority": 30,
///                     "fieldOfView": [ { "time": 0, "value": 110 }, { "time": 2, "value": 60 } ],
///                     "followOffset": [ { "time": 0, "value": [0, 3, -2.5] } ] } ] }
///
/// `start` defaults to 0 and `end` to the duration; `after` is "revert" (default), "inactive"
/// or "active"; key times are seconds from the track's start. Unknown fields are errors. A bad
/// file gives one error naming the file and the JSON path of the field:
/// `cutscene: cutscenes/Victory.json: /tracks/1/end: must be after start (2)`.
Result<CutsceneAsset> ReadCutscene(std::string_view text, std::string_view origin);
/// Reads a cut-scene from parsed JSON (a document already loaded); `origin` names the file in errors.
Result<CutsceneAsset> ReadCutsceneJson(const Json& json, std::string_view origin);
/// Loads the file at `path` and reads it.
Result<CutsceneAsset> LoadCutsceneFile(const std::string& path);

}  // namespace sa

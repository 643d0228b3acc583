#pragma once
#include <string>
#include <string_view>

namespace sa {
class Component;
}

/// How the stage scripts speak of their own content in the log: the stage's template and slot,
/// the script's object inside the stage, its type and the field, as `--check-content` names them,
/// so a designer can open the file at the line that needs a value.
namespace ScriptMessages {

/// "stages/1~10/7.json (slot 6): /Stage: KillEvent13_1.onTarget1" for the member at `field` of
/// `script`. The type and field names come from the content registry's field lists; without one
/// (a stage built in code) the field is "a field". Outside a slot the stage is named by its path.
std::string FieldPlace(sa::Component& script, const void* field);

/// Logs "stage script: <FieldPlace>: <problem>" as an error.
void FieldError(sa::Component& script, const void* field, std::string_view problem);

}  // namespace ScriptMessages

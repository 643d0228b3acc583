/*
 * Logs the number of stage slots, which is the holder's child count.
 */
#include "core/StageController.h"

#include "platform/log/Log.h"

void StageController::GetCount() const { sa::log::Info(std::to_string(SlotCount())); }

#include "platform/device/Haptics.h"

#pragma once
#include "core/StageManager.h"

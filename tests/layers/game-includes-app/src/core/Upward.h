#pragma once
#include "app/GameComponents.h"

#pragma once
#include "ui/MainUiController.h"

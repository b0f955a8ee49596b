#pragma once

#include "framework/managers/Manager.h"

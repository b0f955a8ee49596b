#pragma once

// A manager that includes a form: the themes' include check must refuse it.

#include "engine/core/Handle.h"
#include "framework/forms/Form.h"

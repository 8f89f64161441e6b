// SPDX-License-Identifier: MIT
#include "reports/chosen_method.h"

int16_t chosenMethod = 1;

void ResetChosenMethod() { chosenMethod = 1; }

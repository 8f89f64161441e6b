// SPDX-License-Identifier: MIT
#pragma once
// The whole program's state, for a fresh start.

void ResetProgramState();  // every subsystem back to its start value; tests call it

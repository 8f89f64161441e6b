#include "shell/menu_commands.h"

bool EntryNeedsFile(int entry) { return entry >= 3 && entry <= 9; }

void RunMenuCommand(int /*entry*/) {}

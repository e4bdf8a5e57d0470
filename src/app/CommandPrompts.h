#pragma once

#include <string>

// The string table's prompts: the text before "\n" is the status-bar prompt shown while a menu
// item or button is hovered, the text after it the button's tooltip. Commands without a string
// (Print, the program's own 32771..32790) show neither.
std::string GetStatusPrompt(int commandId);
std::string GetToolTip(int commandId);

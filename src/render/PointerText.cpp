/*
 * Builds the pointer's text from a cell's position and its value's label.
 */
#include "PointerText.h"

#include "ValueLabel.h"

std::string PointerText(int column, int row, std::uint32_t value)
{
    char label[8];
    const int length = FormatValueLabel(value, label);
    // FormatValueLabel writes no terminating zero, so its length must bound the string.
    std::string hex(label, static_cast<std::size_t>(length));
    hex.erase(0, hex.find_first_not_of(' '));
    return "x " + std::to_string(column) + ", y " + std::to_string(row) + ": " + hex + " (" +
           std::to_string(value) + ")";
}

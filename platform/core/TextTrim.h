#pragma once
// Blanks (spaces, tabs, carriage returns) cut from both ends of a line of a data file.
#include <string>

inline std::string TrimBlanks(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

#pragma once
// Upper case for the game's texts (level names in end messages, descriptions on panels): ASCII letters
// only, other bytes (the parts of UTF-8 letters) unchanged.
#include <cctype>
#include <string>

namespace Core::Utilities {

inline std::string UpperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace Core::Utilities

#pragma once
// Upper-cased ASCII text for titles and messages built from level names.
#include <cctype>
#include <string>

namespace Core::Utilities {

inline std::string UpperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace Core::Utilities

#pragma once
// A script command that cannot do what it says, or an expectation that does not hold: the runner adds the
// file and line to the message.
#include <stdexcept>
#include <string>

namespace frontend::scenario {

class CommandFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void Fail(const std::string& message) {
    throw CommandFailure(message);
}

inline std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace frontend::scenario

#pragma once
// The two ends of a crash campaign's pipe: a writer that announces each value before it writes it (so the
// parent, after killing it, knows every value that may have reached the files), and the reader of those
// announcements. Header-only, for the tests and for the soak program alike.
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace testing_support {

// Sends first, first + 1, … down `pipe`, each before `write(value)`; never returns (the parent kills it).
template <typename Write>
[[noreturn]] void AnnounceAndWrite(int pipe, std::int32_t first, Write write) {
    for (std::int32_t value = first;; ++value) {
        if (::write(pipe, &value, sizeof value) != sizeof value) ::_exit(2);
        write(value);
    }
}

// Every value announced down `pipe` until its writer end closed.
inline std::vector<std::int32_t> ReadAnnounced(int pipe) {
    std::vector<std::int32_t> values;
    std::int32_t value = 0;
    while (::read(pipe, &value, sizeof value) == sizeof value)
        values.push_back(value);
    return values;
}

}  // namespace testing_support

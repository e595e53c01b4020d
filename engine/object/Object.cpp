/*
 * Names an object by its most derived C++ type, in readable form when demangling succeeds and
 * mangled otherwise.
 */
#include "engine/object/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace engine {

std::string Object::ToString() const {
    return TypeNameOf(*this);
}

std::string TypeNameOf(const Object& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc; free accepts the null of a failure.
    std::free(demangled);
    return name;
}

}  // namespace engine

/*
 * Turns a runtime type name into its short unqualified form, falling back to the raw name if
 * demangling fails.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>

namespace engine {

std::string SimpleTypeName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // __cxa_demangle allocates with malloc and the caller owns the result; free accepts null after
    // a failure.
    std::free(demangled);
    // "engine::SpriteRenderer" -> "SpriteRenderer"; templates keep their arguments.
    size_t angle = name.find('<');
    // Searching back from the bracket skips any "::" inside the arguments: "a::B<c::D>" gives
    // "B<c::D>".
    size_t colons = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    if (colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

} // namespace engine

#pragma once
// The simple (unqualified) name of a type, for logs and objects named after their component.
#include <string>
#include <typeinfo>

namespace engine {

std::string SimpleTypeName(const std::type_info& type);
template <class T> std::string TypeNameOf() {
    return SimpleTypeName(typeid(T));
}

} // namespace engine

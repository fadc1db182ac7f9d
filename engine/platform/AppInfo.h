#pragma once
// Who we are: the product's identity as CMake wrote it into AppVersion.h, and the platform we run on.
#include <string>

namespace engine {

class AppInfo {
public:
    static std::string version();      // "0.1.0", from project(VERSION)
    static std::string productName();  // "Vaeloria Clash"
    static std::string identifier();   // "com.vaeloria.clash"
    static std::string platformName(); // SDL's name: "Linux", "Android", ...
    // Replaces version() (tests of version checks); an empty string restores the built-in one.
    static void OverrideVersion(std::string version);
};

} // namespace engine

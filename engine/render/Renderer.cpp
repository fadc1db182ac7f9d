/*
 * Each renderer joins one shared list on construction and leaves it on destruction.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
    // Built on first use, so it exists before any renderer registers.
    static std::vector<Renderer*> renderers;
    return renderers;
}
uint64_t g_nextCreation = 1;
} // namespace

Renderer::Renderer() : _creationIndex(g_nextCreation++) {
    Registry().push_back(this);
}

Renderer::~Renderer() {
    auto& r = Registry();
    // Keeps the others in creation order, but invalidates iterators held over All().
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

} // namespace engine

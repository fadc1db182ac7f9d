#pragma once
// Paged dialogs (the control help, the credits) show exactly one of their page objects.
#include <vector>

#include "engine/core/GameObject.h"

namespace vaeloria {

// Activates exactly pages[page], wrapping a page before the first to the last and one after the last to the
// first; returns the page shown (0 when there are no pages).
inline int ShowOnlyPage(std::vector<engine::Ref<engine::GameObject>>& pages, int page) {
    int n = int(pages.size());
    if (n == 0) return 0;
    page = ((page % n) + n) % n;
    for (int i = 0; i < n; ++i)
        if (engine::GameObject* g = pages[i].Get()) g->SetActive(i == page);
    return page;
}

} // namespace vaeloria

/*
 * Builds one widget tree up front and refills it for each advert instead of creating widgets per
 * advert. Awake builds the tree and registers the screen with the house ad server; OpenAd stores
 * the session, fills in the creative and shows the panel; Update then redraws from the session
 * every frame until CloseAd clears the pointer. _session is the switch for all of this: it gates
 * the redraw, the close button and the release of the suspended keys. The banner is a separate
 * branch of the tree that needs no session.
 */
#include "game/services/HouseAdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/PlatformServices.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/UIRect.h"

namespace vaeloria {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr const char* TITLE_FONT = "fonts/BebasNeue-Regular.otf";
constexpr const char* BODY_FONT = "fonts/RobotoCondensed-Bold.ttf";
constexpr Color ACCENT{1.0f, 0.965f, 0.0f, 1.0f}; // #FFF600
constexpr Color PANEL{0.03f, 0.04f, 0.08f, 0.78f};
// Sizes both the portrait list of a Creative and the row of image widgets made in Build.
// _portraitX in the class has 8 slots, so a value above 8 needs that array widened too.
constexpr int MAX_PORTRAITS = 5;

// One advert's art and texts. Portraits are filled from the front and the first nullptr ends the
// list, so an entry after a gap would not be shown; a full list of five has no terminator.
struct Creative {
    const char* backdrop;
    const char* title;
    const char* pitch;
    const char* tag;
    const char* portraits[MAX_PORTRAITS];
};

// Our own game, advertised with its own fighters, stages and modes.
constexpr Creative CREATIVES[] = {
    {"sprites/stages/map_temple.svg",
     "THE TOURNAMENT",
     "Eight fighters, three rounds, one cup.\nRivals grow stronger every round.",
     "Win the bracket. Lift the cup.",
     {"sprites/avatars/avatar_kael.svg", "sprites/avatars/avatar_lyra.svg",
      "sprites/avatars/avatar_brakk.svg", "sprites/avatars/avatar_nyx.svg",
      "sprites/avatars/avatar_mira.svg"}},
    {"sprites/stages/map_volcano.svg",
     "BOSS BATTLE",
     "Bosses keep the damage you deal.\nWear them down, claim the bounty.",
     "Every hit counts, even when you fall.",
     {"sprites/avatars/avatar_grax_overlord.svg", "sprites/avatars/avatar_kael_ascended.svg", nullptr,
      nullptr, nullptr}},
    {"sprites/stages/map_orbital.svg",
     "NEW FORMS AWAKEN",
     "Charge your ki and transform.\nKael Zenith, Mira Radiant, Brakk Titan.",
     "Stronger with every form.",
     {"sprites/avatars/avatar_kael_zenith.svg", "sprites/avatars/avatar_mira_radiant.svg",
      "sprites/avatars/avatar_brakk_titan.svg", nullptr, nullptr}},
    {"sprites/stages/map_rooftop.svg",
     "CLIMB THE CHALLENGES",
     "A new fighter on every rung.\nEvery rung beaten pays out.",
     "How high can you climb?",
     {"sprites/avatars/avatar_zephyra.svg", "sprites/avatars/avatar_varos.svg",
      "sprites/avatars/avatar_veil.svg", "sprites/avatars/avatar_dorn.svg", nullptr}},
};
// Taken from the table itself, so a new entry in CREATIVES joins the rotation without another
// edit.
constexpr int CREATIVE_COUNT = int(sizeof CREATIVES / sizeof CREATIVES[0]);

// Creates a child and hands back two things: the object through out, for adding components, and
// its rect as the result. Equal anchors pin the node to a point and size is its real size; with
// spread anchors size is added to the spanned area, so a negative value shrinks it.
engine::UIRect* Node(GameObject*& out, const char* name, engine::Transform* parent, Vector2 anchorMin,
                     Vector2 anchorMax, Vector2 position = {}, Vector2 size = {}) {
    out = GameObject::Create(name, parent);
    auto* rect = out->AddComponent<engine::UIRect>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

engine::Text* Label(GameObject* go, const char* font, float size, Color color, engine::TextStyle::Align align,
                    float outline = 0) {
    auto* text = go->AddComponent<engine::Text>();
    text->SetFont(font);
    text->SetFontSize(size);
    text->color = color;
    text->SetAlignment(align, engine::TextStyle::VAlign::MIDDLE);
    text->SetOutline(outline);
    text->raycastTarget = false;
    return text;
}
} // namespace

int HouseAdScreen::CreativeCount() {
    return CREATIVE_COUNT;
}

// Build has to come first: once registered, the screen can be asked to open an advert, and
// ShowCreative uses the widgets without checking them.
void HouseAdScreen::Awake() {
    Build();
    engine::Engine::Current().Service<engine::PlatformServices>().houseAds().SetScreen(this);
}

// Can run while the engine is shutting down, so it checks that an engine exists and looks services
// up with TryService. An advert still open here gives the keys back, as no CloseAd may follow to
// do it.
void HouseAdScreen::OnDestroy() {
    if (!engine::Engine::HasCurrent()) return;
    if (_session)
        if (auto* input = engine::Engine::Current().TryService<engine::InputSystem>())
            input->SetKeysSuspended(false);
    // Unregisters only if this screen is still the registered one, so a replacement that has
    // already taken over stays in place.
    if (auto* p = engine::Engine::Current().TryService<engine::PlatformServices>())
        if (p->houseAds().screen() == this) p->houseAds().SetScreen(nullptr);
}

void HouseAdScreen::Build() {
    using engine::Transform;
    auto* root = &gameObject();
    // A rect or canvas already on the object is kept as it is; SORTING_ORDER applies only to a
    // canvas added here.
    if (!root->GetComponent<engine::UIRect>()) root->AddComponent<engine::UIRect>()->SetFillParent();
    if (!root->GetComponent<engine::Canvas>())
        root->AddComponent<engine::Canvas>()->sortingOrder = SORTING_ORDER;
    Transform* rt = &root->transform();

    // --- the full-screen advert ---
    GameObject* full = nullptr;
    Node(full, "Advert", rt, {0, 0}, {1, 1});
    _full = full;
    auto* block = full->AddComponent<engine::Image>(); // takes every tap the advert does not use
    block->color = {0.01f, 0.01f, 0.03f, 1.0f};
    Transform* ft = &full->transform();

    GameObject* go = nullptr;
    Node(go, "Backdrop", ft, {0, 0}, {1, 1});
    _backdrop = go->AddComponent<engine::Image>();
    _backdrop->color = {0.75f, 0.75f, 0.8f, 1.0f};
    _backdrop->raycastTarget = false;

    Node(go, "Shade", ft, {0, 0}, {1, 0.42f});
    auto* shade = go->AddComponent<engine::Image>();
    shade->color = {0.0f, 0.0f, 0.02f, 0.72f};
    shade->raycastTarget = false;

    // All portraits start stacked on the same point, at half the width and 62% of the height.
    // ShowCreative spreads them out and switches off the ones an advert does not use.
    for (int i = 0; i < MAX_PORTRAITS; ++i) {
        Node(go, "Portrait", ft, {0.5f, 0.62f}, {0.5f, 0.62f}, {}, {300, 300});
        auto* img = go->AddComponent<engine::Image>();
        img->raycastTarget = false;
        _portraits.push_back(img);
    }

    Node(go, "Title", ft, {0.05f, 0.24f}, {0.95f, 0.38f});
    _title = Label(go, TITLE_FONT, 132, ACCENT, engine::TextStyle::Align::CENTER, 4);
    Node(go, "Pitch", ft, {0.1f, 0.11f}, {0.9f, 0.25f});
    _pitch = Label(go, BODY_FONT, 44, Color::White(), engine::TextStyle::Align::CENTER);
    Node(go, "Tag", ft, {0.02f, 0.9f}, {0.6f, 0.98f});
    _tag = Label(go, TITLE_FONT, 44, Color{1, 1, 1, 0.85f}, engine::TextStyle::Align::LEFT, 2);

    // The call to play (decorative: the game is already open).
    Node(go, "PlayNow", ft, {0.5f, 0.055f}, {0.5f, 0.055f}, {0, 0}, {420, 96});
    auto* pill = go->AddComponent<engine::Image>();
    pill->color = ACCENT;
    pill->raycastTarget = false;
    GameObject* playLabel = nullptr;
    Node(playLabel, "Label", &go->transform(), {0, 0}, {1, 1});
    Label(playLabel, TITLE_FONT, 64, Color{0.06f, 0.06f, 0.1f, 1}, engine::TextStyle::Align::CENTER)
        ->SetText("PLAY VAELORIA CLASH");
    playLabel->GetComponent<engine::Text>()->SetBestFit(true, 24);

    // Countdown and close, top right.
    Node(go, "Countdown", ft, {0.55f, 0.9f}, {0.8f, 0.98f});
    _countdown = Label(go, TITLE_FONT, 52, Color::White(), engine::TextStyle::Align::RIGHT, 2);
    Node(go, "Close", ft, {1, 1}, {1, 1}, {-160, -70}, {260, 96});
    auto* closeBg = go->AddComponent<engine::Image>();
    closeBg->color = PANEL;
    _close = go->AddComponent<engine::Button>();
    // The click only tells the session; hiding the panel is left to CloseAd. A click with no
    // session does nothing.
    _close->onClick.Subscribe([this] {
        if (_session) _session->Close();
    });
    GameObject* closeText = nullptr;
    Node(closeText, "Label", &go->transform(), {0, 0}, {1, 1});
    _closeLabel = Label(closeText, TITLE_FONT, 52, Color::White(), engine::TextStyle::Align::CENTER);

    // Progress of a video, along the top.
    Node(go, "ProgressBack", ft, {0, 1}, {1, 1}, {0, -6}, {0, 12});
    _progressBack = go->AddComponent<engine::Image>();
    _progressBack->color = {0, 0, 0, 0.6f};
    _progressBack->raycastTarget = false;
    // A child of the track, so Refresh hides both by switching off the track alone. It fills by
    // moving its right anchor from 0 to 1.
    Node(go, "Progress", &go->transform(), {0, 0}, {1, 1});
    _progress = go->AddComponent<engine::Image>();
    _progress->color = ACCENT;
    _progress->raycastTarget = false;
    full->SetActive(false);

    // --- the banner strip ---
    GameObject* banner = nullptr;
    Node(banner, "Banner", rt, {0.5f, 0}, {0.5f, 0}, {0, 60}, {1100, 120});
    _banner = banner;
    auto* strip = banner->AddComponent<engine::Image>();
    strip->color = {0.05f, 0.06f, 0.12f, 0.95f};
    Node(go, "Emblem", &banner->transform(), {0, 0.5f}, {0, 0.5f}, {70, 0}, {100, 100});
    auto* emblem = go->AddComponent<engine::Image>();
    emblem->sprite = "sprites/ui/emblem.svg";
    emblem->raycastTarget = false;
    // The text area is 160 narrower than the strip and shifted 70 to the right, which leaves room
    // for the emblem.
    Node(go, "Text", &banner->transform(), {0, 0}, {1, 1}, {70, 0}, {-160, 0});
    _bannerText = Label(go, TITLE_FONT, 54, ACCENT, engine::TextStyle::Align::CENTER);
    banner->SetActive(false);
}

// Fills the shared widgets from one table entry and lays out its portraits. Each field is
// overwritten, so nothing from the previous advert remains.
void HouseAdScreen::ShowCreative(int creative, bool rewarded) {
    // Wraps any index into the table, negative ones included, because % keeps the sign in C++.
    // With 4 entries, 5 gives 1, and -1 gives -1, then 3, then 3.
    const Creative& c = CREATIVES[((creative % CREATIVE_COUNT) + CREATIVE_COUNT) % CREATIVE_COUNT];
    _backdrop->sprite = c.backdrop;
    _title->SetText(c.title);
    _pitch->SetText(c.pitch);
    _tag->SetText(rewarded ? "REWARDED VIDEO  ·  VAELORIA CLASH" : "ADVERTISEMENT  ·  VAELORIA CLASH");
    int count = 0;
    while (count < MAX_PORTRAITS && c.portraits[count])
        ++count;
    // Portraits side by side, the middle one (or the only one) largest.
    const float size = count == 1 ? 440.0f : count == 2 ? 400.0f : 300.0f;
    // The spacing is 8% more than the size. With five portraits of 300 it is 324, just enough for
    // the enlarged middle one: 172.5 + 150 = 322.5.
    const float gap = size * 1.08f;
    for (int i = 0; i < MAX_PORTRAITS; ++i) {
        engine::Image* img = _portraits[i].Get();
        img->gameObject().SetActive(i < count);
        if (i >= count) continue;
        img->sprite = c.portraits[i];
        // Centres the row around zero. Two portraits have a gap of 432 and land at -216 and 216;
        // five land at -648, -324, 0, 324 and 648.
        const float offset = (float(i) - float(count - 1) * 0.5f) * gap;
        // Only an odd count has a middle: i = 2 of five grows from 300 to 345, and a single
        // portrait from 440 to 506.
        const bool centre = count % 2 == 1 && i == count / 2;
        auto* rect = img->gameObject().GetComponent<engine::UIRect>();
        rect->SetSizeDelta({centre ? size * 1.15f : size, centre ? size * 1.15f : size});
        rect->SetAnchoredPosition({offset, 0});
        // Kept for Animate, which sets the whole position every frame and needs the x from here.
        _portraitX[i] = offset;
    }
    _portraitCount = count;
}

// Every pose is computed from the time shown alone, with no state carried between frames, so a
// repeated call with the same time changes nothing.
void HouseAdScreen::Animate(double shown) {
    // The fighters rise in one after another, then breathe; the title settles in after them.
    for (int i = 0; i < _portraitCount; ++i) {
        // Portrait i starts after 0.1 s times i and takes 0.4 s to arrive: the first runs from 0
        // to 0.4 s, the fifth from 0.4 to 0.8 s.
        const float t = std::clamp(float(shown) * 2.5f - float(i) * 0.25f, 0.0f, 1.0f);
        // Cubic ease-out, fast at first and slow at the end: t = 0.5 already gives 0.875, which
        // leaves 32.5 of the 260 units to rise.
        const float ease = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        // A sway of 6 units up and down, out of step between neighbours. It is scaled by ease
        // below, so it fades in with the rise instead of jumping.
        const float breathe = std::sin(float(shown) * 2.4f + float(i) * 1.1f) * 6.0f;
        _portraits[i]->gameObject().GetComponent<engine::UIRect>()->SetAnchoredPosition(
            {_portraitX[i], (1.0f - ease) * -260.0f + breathe * ease});
        _portraits[i]->color = {1, 1, 1, ease};
    }
    // Runs from 0.3 s to 0.8 s, while the scale shrinks from 1.25 to 1.
    const float title = std::clamp(float(shown) * 2.0f - 0.6f, 0.0f, 1.0f);
    _title->color = {ACCENT.r, ACCENT.g, ACCENT.b, title};
    _title->transform().localScale = {1.25f - 0.25f * title, 1.25f - 0.25f * title, 1};
}

// Keeps a pointer to the caller's session without owning it, so the session has to live until
// CloseAd. The pointer is set before Refresh, which dereferences it, and Refresh runs at once so
// the panel does not appear with the last advert's countdown.
void HouseAdScreen::OpenAd(engine::AdSession& session) {
    _session = &session;
    ShowCreative(session.creative(), session.format() == engine::AdFormat::REWARDED);
    _full->SetActive(true);
    Refresh();
    // The advert has the device, as the network's own screen would: no key reaches the menus under it.
    engine::Input::System().SetKeysSuspended(true);
}

// The keys are released only if a session was open, so an extra call does not lift a suspension
// that this screen did not set.
void HouseAdScreen::CloseAd() {
    if (_session) engine::Input::System().SetKeysSuspended(false);
    _session = nullptr;
    if (auto* full = _full.Get()) full->SetActive(false);
}

void HouseAdScreen::SetBannerVisible(bool visible, int creative) {
    if (auto* banner = _banner.Get()) banner->SetActive(visible);
    if (auto* text = _bannerText.Get()) text->SetText("VAELORIA CLASH  ·  THE TOURNAMENT IS OPEN");
}

void HouseAdScreen::Update() {
    if (_session) Refresh();
}

// Needs a session; OpenAd and Update both make sure of one before calling. Both formats share the
// same widgets, so each branch sets every text, colour and visibility that the other may have
// changed.
void HouseAdScreen::Refresh() {
    const engine::AdSession& s = *_session;
    Animate(s.secondsShown());
    const bool video = s.format() == engine::AdFormat::REWARDED;
    _progressBack->gameObject().SetActive(video);
    if (video) {
        // Fraction of the video shown, held at 1 when the advert stays open past its end.
        const float t = float(s.secondsShown() / engine::HouseAdServer::VIDEO_SECONDS);
        // The bar grows from the left edge.
        _progress->gameObject().GetComponent<engine::UIRect>()->SetAnchorMax({t > 1 ? 1 : t, 1});
        _countdown->SetText(s.earned() ? "REWARD EARNED" : "REWARD IN " + std::to_string(s.secondsLeft()));
        _countdown->color = s.earned() ? ACCENT : Color::White();
        _closeLabel->SetText(s.earned() ? "CLOSE" : "SKIP");
        _close->gameObject().SetActive(true);
    } else {
        // Rounds the remaining time up: with 2 s to wait, 0.5 s shown gives 2.499 and so 2, and
        // 1.2 s gives 1.799 and so 1. The floor of 1 below avoids "CLOSE IN 0" just before the
        // button appears.
        const int left = int(engine::HouseAdServer::INTERSTITIAL_CLOSABLE_SECONDS - s.secondsShown() + 0.999);
        _countdown->SetText(s.closable() ? "" : "CLOSE IN " + std::to_string(left < 1 ? 1 : left));
        _countdown->color = Color::White();
        _closeLabel->SetText("CLOSE");
        _close->gameObject().SetActive(s.closable());
    }
}

} // namespace vaeloria

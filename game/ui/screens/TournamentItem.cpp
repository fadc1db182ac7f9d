/*
 * Writes a bracket slot's state straight into its widgets and answers the queries by reading those
 * widgets back. No copy of the state is kept, so greyed, lit and mark answers follow the colours
 * and active flags as they stand now. SetData covers the portrait and marks only; a caller filling
 * a slot follows it with SetName and SetLines, or the previous name and line colours stay.
 */
#include "game/ui/screens/TournamentItem.h"

#include "engine/assets/FieldSet.h"

namespace vaeloria {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go.Get() && go->activeSelf();
}
// Colours the object's own image and those of its direct children; deeper descendants are not
// reached.
void Tint(const engine::Ref<engine::GameObject>& line, engine::Color c) {
    engine::GameObject* g = line.Get();
    if (!g) return;
    if (auto* img = g->GetComponent<engine::Image>()) img->color = c;
    for (engine::Transform* child : g->transform().children())
        if (auto* img = child->gameObject().GetComponent<engine::Image>()) img->color = c;
}
// The first child that has an image decides, and the object's own image counts only when no child
// has one. The exact colour comparison works because Tint writes the same LINE_LIT constant.
bool Lit(const engine::Ref<engine::GameObject>& line) {
    engine::GameObject* g = line.Get();
    if (!g) return false;
    for (engine::Transform* child : g->transform().children())
        if (auto* img = child->gameObject().GetComponent<engine::Image>())
            return img->color == TournamentItem::LINE_LIT;
    auto* img = g->GetComponent<engine::Image>();
    return img && img->color == TournamentItem::LINE_LIT;
}
} // namespace

void TournamentItem::SetData(const std::string& spr, bool isLose, int PlayerID) {
    if (engine::Image* img = IMG_AVATAR.Get()) {
        img->sprite = spr;
        img->color = isLose ? LOST_TINT : engine::Color::White();
    }
    // Both marks are set on every call, so a slot that is refilled for a later round drops its old
    // mark.
    Show(OBJ_P1_MARK, PlayerID == 0);
    Show(OBJ_P2_MARK, PlayerID == 1);
    gameObject().SetActive(true);
}

void TournamentItem::SetUnknow(const std::string& spr) {
    // Passing false turns a greyed portrait white again, and -1 matches neither player, which
    // hides both marks.
    SetData(spr, false, -1);
    SetName("");
}

void TournamentItem::Hide() {
    gameObject().SetActive(false);
}

void TournamentItem::SetName(const std::string& name) {
    if (engine::Text* t = LBL_NAME.Get()) t->SetText(name);
}

void TournamentItem::SetLines(bool outLit, bool inLit) {
    Tint(LINE_OUT, outLit ? LINE_LIT : LINE_DIM);
    Tint(LINE_IN, inLit ? LINE_LIT : LINE_DIM);
}

bool TournamentItem::shown() const {
    return gameObject().activeSelf();
}
bool TournamentItem::greyed() const {
    return IMG_AVATAR.Get() && IMG_AVATAR->color == LOST_TINT;
}
bool TournamentItem::p1Mark() const {
    return Shown(OBJ_P1_MARK);
}
bool TournamentItem::p2Mark() const {
    return Shown(OBJ_P2_MARK);
}
bool TournamentItem::outLit() const {
    return Lit(LINE_OUT);
}
bool TournamentItem::inLit() const {
    return Lit(LINE_IN);
}
std::string TournamentItem::sprite() const {
    return IMG_AVATAR.Get() ? IMG_AVATAR->sprite : std::string();
}

void TournamentItem::DeclareFields(engine::FieldBuilder<TournamentItem>& fields) {
    fields.Field("IMG_AVATAR", &TournamentItem::IMG_AVATAR)
        .Field("OBJ_P1_MARK", &TournamentItem::OBJ_P1_MARK)
        .Field("OBJ_P2_MARK", &TournamentItem::OBJ_P2_MARK)
        .Field("LBL_NAME", &TournamentItem::LBL_NAME)
        .Field("LINE_OUT", &TournamentItem::LINE_OUT)
        .Field("LINE_IN", &TournamentItem::LINE_IN);
}

} // namespace vaeloria

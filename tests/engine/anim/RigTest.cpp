// Rig data: loading and its error lines, skins, the built object tree (paths, sorting, boxes, facing) and
// the clip check against a rig.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigRenderer.h"
#include "engine/anim/RigSkin.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using nlohmann::json;

namespace {

// body > hips > arm (part "sleeve", box "atk_fist"); body also carries the hurt box.
json SmallRig() {
    // The numbers can be traced in the tests. Hips carry order 5 and the trunk 1, so the trunk
    // sorts at base + 6; the arm gives no order and counts as 0. Glow is optional, so a skin may
    // leave it out.
    return json::parse(R"({
      "bones": [ { "name": "body" },
                 { "name": "hips", "parent": "body", "position": [0, 1], "order": 5 },
                 { "name": "arm", "parent": "hips", "position": [0.2, 0.5], "rotation": 90 } ],
      "parts": [ { "slot": "trunk", "bone": "hips", "size": [0.6, 0.8], "pivot": [0.5, 0], "order": 1 },
                 { "slot": "sleeve", "bone": "arm", "size": [0.2, 0.4], "offset": [0, -0.1], "order": 3 },
                 { "slot": "glow", "bone": "hips", "optional": true } ],
      "boxes": [ { "name": "BODY", "bone": "hips", "size": [0.6, 1.8], "active": true },
                 { "name": "atk_fist", "bone": "arm", "size": [0.3, 0.3], "offset": [0, -0.4] } ]
    })");
}

// The sleeve sets its own size and pivot and the trunk sets neither, so one build shows both the
// skin's override and the fallback to the rig. Pure red on the trunk makes a tint easy to read.
json SmallSkin() {
    return json::parse(R"({ "rig": "small", "scale": 1.5, "parts": {
        "trunk": { "sprite": "sprites/a.svg", "color": "#ff0000" },
        "sleeve": { "sprite": "sprites/b.svg", "blend": "additive", "size": [0.3, 0.5], "pivot": [0.5, -0.25] } } })");
}

struct BadRig {
    const char* name;
    const char* patch; // JSON merge patch applied to SmallRig (arrays are replaced whole)
    const char* expect;
};

TEST(RigData, LoadErrorsNameTheFileThePlaceAndTheName) {
    // Bones, parts and boxes share one set of names: a part in slot 'arm' clashes with the bone
    // 'arm'. They have to, as PathOf and Node look up all three kinds by bare name.
    const BadRig cases[] = {
        {"unknown parent", R"({"bones": [{"name": "body"}, {"name": "hips", "parent": "torso"}]})",
         "at /bones/1/parent: unknown bone 'torso'"},
        {"part on missing bone", R"({"parts": [{"slot": "x", "bone": "leg"}]})",
         "at /parts/0/bone: unknown bone 'leg'"},
        {"box on missing bone", R"({"boxes": [{"name": "atk", "bone": "tail"}]})", "unknown bone 'tail'"},
        {"name used twice", R"({"parts": [{"slot": "arm", "bone": "arm"}]})", "name 'arm' is used twice"},
        {"top bone with a parent", R"({"bones": [{"name": "body", "parent": "body"}]})",
         "the first bone is the top"},
        {"unknown field", R"({"parts": [{"slot": "x", "bone": "arm", "colour": 1}]})",
         "unknown field 'colour'"},
        {"negative size", R"({"boxes": [{"name": "b", "bone": "arm", "size": [-1, 1]}]})",
         "sizes are positive"},
        {"no bones", R"({"bones": []})", "at least one bone"},
    };
    for (const BadRig& c : cases) {
        json j = SmallRig();
        j.merge_patch(json::parse(c.patch));
        LogCapture log;
        EXPECT_EQ(Rig::FromJson(j, "Rigs/test.json"), nullptr) << c.name;
        // Exactly one line, though a patch to the bones can break more: emptying them also leaves
        // the parts and boxes without a bone. Loading therefore has to stop at the first fault,
        // with bones looked at before the rest.
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_TRUE(log.Contains("Rigs/test.json")) << c.name;
        EXPECT_TRUE(log.Contains(c.expect)) << c.name << ": " << log.Lines()[0].text;
    }
}

// A path is the names from the top bone down, joined by slashes; a part or box adds its own name
// to its bone's path. Clip curves and Transform::Find use the same strings. An unknown name gives
// an empty string.
TEST(RigData, PathsFollowTheBoneChain) {
    auto rig = Rig::FromJson(SmallRig(), "small");
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->PathOf("arm"), "body/hips/arm");
    EXPECT_EQ(rig->PathOf("sleeve"), "body/hips/arm/sleeve");
    EXPECT_EQ(rig->PathOf("atk_fist"), "body/hips/arm/atk_fist");
    EXPECT_EQ(rig->PathOf("nothing"), "");
}

// In a merge patch objects merge key by key, unlike arrays: adding 'hat' keeps trunk and sleeve,
// and a null removes the key, which is how the sleeve goes missing. Only the sprite case turns
// checkFiles on, so the other cases can use made-up sprite paths.
TEST(RigData, SkinErrorsNameTheFileAndTheSlotOrSprite) {
    auto rig = std::shared_ptr<const Rig>(Rig::FromJson(SmallRig(), "small"));
    struct Case {
        const char* patch;
        bool checkFiles;
        const char* expect;
    } cases[] = {
        {R"({"parts": {"hat": {"sprite": "s.svg"}}})", false, "has no slot 'hat'"},
        {R"({"parts": {"sleeve": null}})", false, "no sprite for slot 'sleeve'"},
        {R"({"parts": {"trunk": {"sprite": "sprites/none/missing.svg"},
                        "sleeve": {"sprite": "sprites/fighters/common/hand.svg"}}})",
         true, "missing sprite 'sprites/none/missing.svg'"},
        {R"({"parts": {"trunk": {"color": "red"}}})", false, "/parts/trunk/color"},
        {R"({"tint": 1})", false, "unknown field 'tint'"},
    };
    for (const Case& c : cases) {
        json j = SmallSkin();
        j.merge_patch(json::parse(c.patch));
        LogCapture log;
        EXPECT_EQ(RigSkin::FromJson(j, "Rigs/skins/hero.json", rig, c.checkFiles), nullptr) << c.patch;
        ASSERT_EQ(log.Lines().size(), 1u) << c.patch;
        EXPECT_TRUE(log.Contains("Rigs/skins/hero.json")) << c.patch;
        EXPECT_TRUE(log.Contains(c.expect)) << c.patch << ": " << log.Lines()[0].text;
    }
}

TEST(RigData, MissingFilesAreReportedByPath) {
    Engine engine;
    LogCapture log;
    // Load takes a bare name and adds the folder and the .json ending itself; the log shows the
    // finished path.
    EXPECT_EQ(Rig::Load("no_such_rig"), nullptr);
    EXPECT_TRUE(log.Contains("Rigs/no_such_rig.json"));
    EXPECT_EQ(RigSkin::Load("no_such_skin"), nullptr);
    EXPECT_TRUE(log.Contains("Rigs/skins/no_such_skin.json"));
}

// Makes a skin and a fighter with an empty RigRenderer, but leaves Build to each test: it works
// once per renderer, and one test has to place a body under the fighter first.
class RigBuild : public ::testing::Test {
protected:
    Engine engine;
    std::shared_ptr<RigSkin> skin;
    GameObject* fighter = nullptr;
    RigRenderer* rig = nullptr;

    void SetUp() override {
        auto r = Rig::FromJson(SmallRig(), "small");
        // The rig's name is set apart from the label given to FromJson; ApplySkin quotes it when
        // it refuses a skin.
        r->name = "small";
        skin = RigSkin::FromJson(SmallSkin(), "skin", r, false);
        ASSERT_TRUE(skin);
        fighter = GameObject::Create("fighter");
        rig = fighter->AddComponent<RigRenderer>();
    }
};

TEST_F(RigBuild, BuildsBonesPartsAndBoxesAsChildObjects) {
    ASSERT_TRUE(rig->Build(skin, 100));
    Transform* arm = fighter->transform().Find("body/hips/arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm, rig->Node("arm"));
    EXPECT_FLOAT_EQ(arm->localRotation, 90.0f);
    // The skin's scale goes on the bone under the top one, never on the top (facing) bone.
    EXPECT_FLOAT_EQ(fighter->transform().Find("body")->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(fighter->transform().Find("body/hips")->localScale.x, 1.5f);

    ASSERT_EQ(rig->partRenderers().size(), 2u); // the optional glow is left out
    auto* trunk = fighter->transform().Find("body/hips/trunk")->gameObject().GetComponent<SpriteRenderer>();
    auto* sleeve =
        fighter->transform().Find("body/hips/arm/sleeve")->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_TRUE(trunk && sleeve);
    EXPECT_EQ(trunk->sortingLayerName, "CHARACTER");
    EXPECT_EQ(trunk->sortingOrder, 100 + 5 + 1); // base + bone order + part order
    // The hips' 5 does not pass down to the arm, so the sleeve gets 103 while the trunk gets 106.
    EXPECT_EQ(sleeve->sortingOrder, 100 + 0 + 3);
    EXPECT_EQ(trunk->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(sleeve->size, (Vector2{0.3f, 0.5f})); // the skin's size wins over the rig's
    EXPECT_EQ(sleeve->blend, BlendMode::ADDITIVE);
    EXPECT_EQ(sleeve->pivot, (Vector2{0.5f, -0.25f})); // and so does its pivot
    EXPECT_EQ(trunk->pivot, (Vector2{0.5f, 0.0f}));    // the rig's, when the skin gives none
    EXPECT_FLOAT_EQ(sleeve->transform().localPosition.y, -0.1f);

    GameObject& fist = rig->Node("atk_fist")->gameObject();
    GameObject& hurt = rig->Node("BODY")->gameObject();
    EXPECT_FALSE(fist.activeSelf());
    EXPECT_TRUE(hurt.activeSelf());
    ASSERT_TRUE(fist.GetComponent<BoxCollider2D>());
    EXPECT_EQ(fist.GetComponent<BoxCollider2D>()->size, (Vector2{0.3f, 0.3f}));

    // Both boxes are flipped away from the rig's start state, so ResetBoxes has to switch one off
    // and the other on.
    fist.SetActive(true);
    hurt.SetActive(false);
    rig->ResetBoxes();
    EXPECT_FALSE(fist.activeSelf());
    EXPECT_TRUE(hurt.activeSelf());

    LogCapture log;
    EXPECT_FALSE(rig->Build(skin)); // once only
    EXPECT_TRUE(log.Contains("already built"));
}

// Build takes a child that already bears the top bone's name as that bone, instead of adding a
// second. Its x scale holds the facing, -1 here; a skin scale written to this bone would wipe it
// out.
TEST_F(RigBuild, BuildsIntoAnExistingBodyAndKeepsItsFacing) {
    GameObject* body = GameObject::Create("body", &fighter->transform());
    body->transform().localScale = {-1, 1, 1};
    ASSERT_TRUE(rig->Build(skin));
    EXPECT_EQ(fighter->transform().childCount(), 1);
    EXPECT_EQ(rig->topBone(), &body->transform());
    EXPECT_FLOAT_EQ(body->transform().localScale.x, -1.0f);
}

// Traced with the fighter at the origin: the sleeve's offset (0, -0.1) turned by the arm's 90
// degrees is (0.1, 0); added to the arm's (0.2, 0.5) it makes (0.3, 0.5) in the hips; times the
// skin's 1.5, plus the hips' (0, 1), gives (0.45, 1.75). Facing left it is (-0.45, 1.75), and
// after the body's quarter turn (-1.75, 0.45).
TEST_F(RigBuild, FacingAndTiltComeFromTheBody) {
    ASSERT_TRUE(rig->Build(skin));
    Transform* body = rig->topBone();
    Transform* sleeve = rig->Node("sleeve");
    auto* fist = rig->Node("atk_fist")->gameObject().GetComponent<BoxCollider2D>();
    Vector3 facingRight = sleeve->position();
    Vector2 corners[4];
    fist->GetWorldCorners(corners);
    float boxRight = (corners[0].x + corners[2].x) * 0.5f;
    ASSERT_GT(facingRight.x, 0.0f);

    body->localScale.x = -1; // turned round: every part and box mirrors about the fighter
    EXPECT_NEAR(sleeve->position().x, -facingRight.x, 1e-5f);
    fist->GetWorldCorners(corners);
    EXPECT_NEAR((corners[0].x + corners[2].x) * 0.5f, -boxRight, 1e-5f);

    // Facing goes back to 1 first, so the numbers below show the turn alone.
    body->localScale.x = 1;
    body->localRotation = 90; // tilted a quarter turn: the arm's offset turns with it
    EXPECT_NEAR(sleeve->position().x, -facingRight.y, 1e-4f);
    EXPECT_NEAR(sleeve->position().y, facingRight.x, 1e-4f);
}

TEST_F(RigBuild, TintAndMaterialReachEveryPart) {
    ASSERT_TRUE(rig->Build(skin));
    rig->SetTint({0.5f, 0.5f, 0.5f, 1});
    // The tint multiplies the skin's colour and not the current one: red times half grey is (0.5,
    // 0, 0), and white then brings full red back. Working on the current colour, white would leave
    // it at half.
    EXPECT_EQ(rig->partRenderers()[0]->color, (Color{0.5f, 0, 0, 1}));
    rig->SetTint(Color::White());
    EXPECT_EQ(rig->partRenderers()[0]->color, (Color{1, 0, 0, 1}));
    MaterialSpec dead;
    dead.kind = MaterialSpec::DEAD_TINT;
    rig->SetMaterial(dead);
    for (auto& p : rig->partRenderers())
        EXPECT_EQ(p->material.kind, MaterialSpec::DEAD_TINT);
    rig->SetSortingBase(200);
    // The order is worked out again from the new base, 206 in all; index 0 is the trunk, the rig's
    // first part.
    EXPECT_EQ(rig->partRenderers()[0]->sortingOrder, 200 + 5 + 1);
}

// ApplySkin changes the parts of a built tree but leaves the arm's rotation and the box states
// alone, so a fighter can be redressed in the middle of a move. The 33 degrees and the live fist
// are set first to show it.
TEST_F(RigBuild, ApplySkinRedressesInPlace) {
    ASSERT_TRUE(rig->Build(skin));
    Transform* arm = rig->Node("arm");
    arm->localRotation = 33; // a pose in progress
    rig->Node("atk_fist")->gameObject().SetActive(true);

    json j = json::parse(R"({ "rig": "small", "parts": {
        "trunk": { "sprite": "sprites/c.svg", "color": "#00ff00" },
        "glow": { "sprite": "sprites/glow.svg" } } })");
    // This stores a JSON null under the key, where a null in a merge patch would remove the key.
    // Either way the slot has no sprite.
    j["parts"]["sleeve"] = nullptr;
    auto next = RigSkin::FromJson(j, "next", skin->rig, false);
    ASSERT_FALSE(next); // the sleeve is required
    j["parts"]["sleeve"] = {{"sprite", "sprites/d.svg"}};
    next = RigSkin::FromJson(j, "next", skin->rig, false);
    ASSERT_TRUE(next);
    ASSERT_TRUE(rig->ApplySkin(next));
    EXPECT_EQ(rig->partRenderers().size(), 3u);
    auto* trunk = rig->Node("trunk")->gameObject().GetComponent<SpriteRenderer>();
    EXPECT_EQ(trunk->sprite, "sprites/c.svg");
    EXPECT_EQ(trunk->color, (Color{0, 1, 0, 1}));
    ASSERT_TRUE(rig->Node("glow"));
    EXPECT_EQ(rig->Node("glow")->gameObject().GetComponent<SpriteRenderer>()->sortingOrder, 5); // hips order
    EXPECT_FLOAT_EQ(fighter->transform().Find("body/hips")->localScale.x, 1.0f); // the new skin's scale
    EXPECT_FLOAT_EQ(arm->localRotation, 33.0f);                                  // the pose is kept
    EXPECT_TRUE(rig->Node("atk_fist")->gameObject().activeSelf());               // and so is a live box

    // Back to the first skin: the optional glow goes away.
    ASSERT_TRUE(rig->ApplySkin(skin));
    // The part is gone from the lookup as soon as ApplySkin returns, with no engine step between.
    EXPECT_EQ(rig->Node("glow"), nullptr);
    EXPECT_EQ(rig->partRenderers().size(), 2u);

    auto other = Rig::FromJson(SmallRig(), "other");
    other->name = "other";
    // SmallSkin's JSON says 'small', but the rig handed over is named 'other', and that is the
    // name in the refusal.
    auto foreign = RigSkin::FromJson(SmallSkin(), "foreign", std::shared_ptr<const Rig>(other), false);
    LogCapture log;
    EXPECT_FALSE(rig->ApplySkin(foreign));
    EXPECT_TRUE(log.Contains("is for rig 'other'"));
}

TEST(RigData, CheckClipsNamesTheClipAndTheUnknownName) {
    auto rig = Rig::FromJson(SmallRig(), "small");
    rig->name = "small";
    // One curve path (elbow) and one event name (SetHitIndx) are wrong on purpose. The controller
    // loads all the same, as it is given neither a rig nor a list of handlers to check them
    // against.
    auto controller = AnimatorController::FromJson(json::parse(R"({"clips": [
        { "name": "Punch", "length": 0.5,
          "curves": [ { "path": "body/hips/arm", "property": "rotation", "keys": [[0, 0]] },
                      { "path": "body/hips/elbow", "property": "rotation", "keys": [[0, 0]] } ],
          "active": [ { "path": "body/hips/arm/atk_fist", "keys": [[0, false], [0.1, true], [0.2, false]] } ],
          "events": [ { "time": 0.05, "function": "SetHitDataIndex", "arg": 1 },
                      { "time": 0.1, "function": "SetHitIndx", "arg": 1 } ] } ]})"),
                                                   "Animator/hero.json");
    ASSERT_TRUE(controller);
    std::vector<std::string> errors;
    // The third argument lists the event functions that have handlers. Faults are gathered rather
    // than stopping at the first, the curve's ahead of the event's.
    EXPECT_FALSE(rig->CheckClips(*controller, "Animator/hero.json", {"SetHitDataIndex"}, errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Animator/hero.json: clip 'Punch' curve path 'body/hips/elbow'"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("event 'SetHitIndx' has no handler"), std::string::npos) << errors[1];
    errors.clear();
    EXPECT_FALSE(rig->CheckClips(*controller, "x", {"SetHitDataIndex", "SetHitIndx"}, errors));
    EXPECT_EQ(errors.size(), 1u); // only the path is left
}

} // namespace

// The settings, the control help, the credits, the store prompts as questions and the touch layout editor,
// on the real booted game with the shipped dialog templates.
#include <gtest/gtest.h>

#include "engine/platform/AppInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/UIRect.h"
#include "game/data/DataManager.h"
#include "game/data/TouchLayout.h"
#include "game/services/RQ_Interface.h"
#include "game/ui/screens/ControlDialog.h"
#include "game/ui/screens/CreditDialog.h"
#include "game/ui/screens/PauseView.h"
#include "game/ui/screens/SettingDialog.h"
#include "game/ui/screens/TouchLayoutDialog.h"
#include "game/ui/screens/YesNoDialog.h"
#include "tests/game/ui/MenuGame.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {
// Opens dialogs in a booted game and works them as a player would: Tap finds a button by its path,
// checks that nothing covers it and sends a press and release through the UI system. On and Off
// then read the state from the toggle's pictures, so a test compares the stored switch with what
// is drawn. Editor, further down, builds on this and adds raw finger events for dragging.
struct Settings {
    MenuGame g;
    Settings() { g.Step(40); } // the boot's cover fades away (0.3 s) and stops taking taps

    BaseDialog* Top() const { return DialogManager::I()->TopDialog(); }
    // Gives null when the dialog on top is not a T, which is how callers notice that something
    // else opened.
    template <class T> T* Open(DialogIndex id) {
        DialogManager::Show(id);
        g.Step();
        return dynamic_cast<T*>(Top());
    }
    // A finger on the button at `path` under `root`, through the UI's hit test.
    void Tap(engine::Component* root, const char* path) {
        engine::Transform* t = root->transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        auto& ui = g.engine.Service<engine::UISystem>();
        // Layout is brought up to date first, because the rectangle read next would otherwise be
        // the one from before the latest change.
        ui.UpdateLayout();
        engine::Rect r = t->gameObject().GetComponent<engine::UIRect>()->screenRect();
        engine::Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
        engine::Graphic* hit = ui.Raycast(c);
        ASSERT_NE(hit, nullptr) << path << " at " << c.x << "," << c.y;
        // The topmost graphic at the centre may be the button or something inside it, such as its
        // label. Anything else means the button is covered and a real finger would miss it.
        EXPECT_TRUE(&hit->gameObject() == &t->gameObject() || hit->transform().IsChildOf(t))
            << path << " is covered by " << hit->gameObject().name;
        // Press and release share the pointer id and the position, which makes them one click.
        ui.PointerDown(7, c);
        ui.PointerUp(7, c);
        g.Step();
    }
    // Needs the first picture shown and the second hidden. A missing toggle, or one showing both
    // or neither, is neither On nor Off, so a false from one is not a true from the other.
    static bool On(engine::Component* root, const char* toggle) {
        engine::Transform* t = root->transform().Find(toggle);
        return t && t->children()[0]->gameObject().activeSelf() &&
               !t->children()[1]->gameObject().activeSelf();
    }
    static bool Off(engine::Component* root, const char* toggle) {
        engine::Transform* t = root->transform().Find(toggle);
        return t && !t->children()[0]->gameObject().activeSelf() &&
               t->children()[1]->gameObject().activeSelf();
    }
};
} // namespace

// The settings dialog lies over the pause page and both show the same sound switch. A change made
// in either must appear in the other, whether that one is opened later or is already open
// underneath.
TEST(SettingDialogTest, OverThePausePageBothPagesShowTheSwitchesAsTheyAre) {
    Settings s;
    // A known start: the first tap is expected to turn the sound off.
    DataManager::SetSoundOn(true);
    ViewManager::I()->SwitchViewGroup(ViewGroupIndex::InGameViewGroup);
    s.g.Step(4);
    ASSERT_TRUE(s.g.Open(ViewIndex::PauseView));
    auto* pause = s.g.ViewOf<PauseView>(ViewIndex::PauseView);
    s.Tap(pause, "Panel/SoundToggle/Sound"); // off on the pause page
    EXPECT_FALSE(DataManager::IsSoundOn());
    s.Tap(pause, "Panel/BTN_SETTING");
    auto* settings = dynamic_cast<SettingDialog*>(s.Top());
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(Settings::Off(settings, "Box/SoundToggle/Sound"))
        << "opened over the pause page: shows it off";
    s.Tap(settings, "Box/SoundToggle/Sound");
    EXPECT_TRUE(DataManager::IsSoundOn());
    EXPECT_TRUE(Settings::On(settings, "Box/SoundToggle/Sound"));
    EXPECT_TRUE(Settings::On(pause, "Panel/SoundToggle/Sound")) << "the page underneath follows";
    // Two flips in a row would expose a dialog that keeps its own copy of the switch and drifts
    // away from the stored one.
    s.Tap(settings, "Box/SoundToggle/Sound");
    s.Tap(settings, "Box/SoundToggle/Sound");
    EXPECT_TRUE(DataManager::IsSoundOn()) << "off and on again leaves it as it was";
    EXPECT_TRUE(Settings::On(settings, "Box/SoundToggle/Sound"));
    EXPECT_TRUE(Settings::On(pause, "Panel/SoundToggle/Sound"));
    s.Tap(settings, "Box/BTN_CLOSE");
    // With the last dialog closed there is no top dialog, and the view below is still the pause
    // page.
    EXPECT_EQ(s.Top(), nullptr);
    EXPECT_EQ(MenuGame::Shown(), ViewIndex::PauseView);
}

TEST(SettingDialogTest, SwitchesAndNotificationsAreStoredAndTheVersionIsShown) {
    Settings s;
    RQ_Interface* services = RQ_Interface::Current();
    ASSERT_NE(services, nullptr);
    auto* d = s.Open<SettingDialog>(DialogIndex::SettingDialog);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Version->text(), "Ver: " + engine::AppInfo::version());
    // Music and vibrate are read rather than set, so the expectations are the opposite of whatever
    // they were.
    bool music = DataManager::IsMusicOn(), vibrate = DataManager::IsVibrateOn();
    s.Tap(d, "Box/MusicToggle/Music");
    s.Tap(d, "Box/VibrateToggle/Vibrate");
    s.Tap(d, "Box/NotifyToggle/Notify");
    EXPECT_EQ(DataManager::IsMusicOn(), !music);
    EXPECT_EQ(DataManager::IsVibrateOn(), !vibrate);
    EXPECT_FALSE(services->notifyAvaiable());
    // The fallback is 1, so a 0 can only come from a value that was really stored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NotifyAvaiable", 1), 0);
    EXPECT_TRUE(Settings::Off(d, "Box/NotifyToggle/Notify"));
    // Shown again, every toggle reads the stored switch.
    s.Tap(d, "Box/BTN_CLOSE");
    d = s.Open<SettingDialog>(DialogIndex::SettingDialog);
    EXPECT_TRUE(Settings::Off(d, "Box/NotifyToggle/Notify"));
    EXPECT_EQ(Settings::On(d, "Box/MusicToggle/Music"), !music);
}

// DevCheck compares both tap counts exactly: 5 and 3 switch the mode on, while one tap too few on
// the first (4, 3) or one too many on the second (5, 4) leaves it off.
TEST(SettingDialogTest, TheDeveloperSwitchNeedsExactlyFiveAndThreeTaps) {
    struct Case {
        int taps1, taps2;
        bool on;
    };
    for (Case c : {Case{5, 3, true}, Case{4, 3, false}, Case{5, 4, false}, Case{0, 0, false}}) {
        // Each case boots its own game, so taps counted in one case do not carry over to the next.
        Settings s;
        RQ_Interface* services = RQ_Interface::Current();
        // Cleared beforehand, so that a true afterwards must come from this case's check.
        services->devMode = false;
        auto* d = s.Open<SettingDialog>(DialogIndex::SettingDialog);
        for (int i = 0; i < c.taps1; ++i)
            s.Tap(d, "Box/DevTap1");
        for (int i = 0; i < c.taps2; ++i)
            s.Tap(d, "Box/DevTap2");
        s.Tap(d, "Box/DevCheck");
        EXPECT_EQ(services->devMode, c.on) << c.taps1 << " and " << c.taps2 << " taps";
        EXPECT_EQ(services->reporter->activeSelf(), c.on);
    }
}

TEST(ControlDialogTest, FromTheSettingsThePagesWrapAndTheTitleTurnsAdvancedOnPageTwo) {
    Settings s;
    auto* settings = s.Open<SettingDialog>(DialogIndex::SettingDialog);
    s.Tap(settings, "Box/BTN_HOW");
    auto* help = dynamic_cast<ControlDialog*>(s.Top());
    ASSERT_NE(help, nullptr);
    const int pages = int(help->tutorialStep.size());
    // The test visits page 2, and expects the advanced title on the last page too, which holds
    // only if that page is 2 or later.
    ASSERT_GE(pages, 3);
    // Returns the index of the visible page, or -1 if none or more than one is active, so a page
    // that was not hidden fails the check as well.
    auto shown = [&] {
        int n = 0, at = -1;
        for (int i = 0; i < pages; ++i)
            if (help->tutorialStep[i]->activeSelf()) ++n, at = i;
        return n == 1 ? at : -1;
    };
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(help->LBL_TITLE->text(), "BASIC CONTROL");
    s.Tap(help, "Box/BTN_PRE");
    EXPECT_EQ(shown(), pages - 1) << "previous on page 0 shows the last page";
    EXPECT_EQ(help->LBL_TITLE->text(), "ADVANCE CONTROL");
    s.Tap(help, "Box/BTN_NEXT");
    EXPECT_EQ(shown(), 0) << "next on the last page wraps to the first";
    s.Tap(help, "Box/BTN_NEXT");
    EXPECT_EQ(help->LBL_TITLE->text(), "BASIC CONTROL") << "page 1";
    s.Tap(help, "Box/BTN_NEXT");
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(help->LBL_TITLE->text(), "ADVANCE CONTROL");
    // Closing gives the settings the focus back; opened again the help starts on page 0.
    s.Tap(help, "Box/BTN_CLOSE");
    EXPECT_EQ(s.Top(), settings);
    s.Tap(settings, "Box/BTN_HOW");
    // Reads through the pointer taken at the first opening, so the test relies on the closed
    // dialog object being kept and shown again.
    EXPECT_EQ(shown(), 0);
}

// Going back from page 0 must land on the last page and going on from there must return to 0. At
// least two pages are needed for the two ends to differ.
TEST(CreditDialogTest, ThePagesWrapBothWaysAndCloseReturnsToTheSettings) {
    Settings s;
    auto* settings = s.Open<SettingDialog>(DialogIndex::SettingDialog);
    s.Tap(settings, "Box/BTN_CREDITS");
    auto* credits = dynamic_cast<CreditDialog*>(s.Top());
    ASSERT_NE(credits, nullptr);
    const int pages = int(credits->contentList.size());
    ASSERT_GE(pages, 2);
    EXPECT_EQ(credits->currentPage, 0);
    s.Tap(credits, "Box/BTN_PREV");
    EXPECT_EQ(credits->currentPage, pages - 1);
    // The counter alone is not enough: the new page must be visible and the one left must be
    // hidden.
    EXPECT_TRUE(credits->contentList[pages - 1]->activeSelf());
    EXPECT_FALSE(credits->contentList[0]->activeSelf());
    s.Tap(credits, "Box/BTN_NEXT");
    EXPECT_EQ(credits->currentPage, 0);
    s.Tap(credits, "Box/BTN_CLOSE");
    EXPECT_EQ(s.Top(), settings);
}

TEST(StorePromptDialogTest, TheUpdatePromptIsAQuestionWithItsOwnWordsAndRunsItsActionAfterClosing) {
    Settings s;
    RQ_Interface* services = RQ_Interface::Current();
    services->Version = "99.0";
    // Two entries joined by a semicolon. The second must reach the dialog's text, and that text
    // must hold no carriage return.
    services->UpdateNote = "New stage;Two new fighters";
    services->ShowUpdateDialog();
    auto* q = dynamic_cast<YesNoDialog*>(s.Top());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->title->text(), "Update Required");
    EXPECT_NE(q->LBL_CONTENT->text().find("Two new fighters"), std::string::npos);
    EXPECT_EQ(q->LBL_CONTENT->text().find('\r'), std::string::npos);
    EXPECT_EQ(q->LBL_YES->text(), "UPDATE NOW");
    EXPECT_EQ(q->LBL_NO->text(), "LATER");
    // Emptied so that the message found below can only come from the tap on NO.
    s.g.log.Clear();
    s.Tap(q, "Box/BTN_NO");
    EXPECT_EQ(s.Top(), nullptr);
    EXPECT_TRUE(s.g.log.Contains("Later button pressed"));
    // The next question without words of its own says yes and no again.
    DialogManager::Show(DialogIndex::YesNoDialog, std::make_shared<YesNoDialogParams>("Quit", "Leave?"));
    // The same dialog object is used for every question, so the labels must be set afresh at each
    // showing, or UPDATE NOW and LATER would linger here.
    EXPECT_EQ(q->LBL_YES->text(), "YES");
    EXPECT_EQ(q->LBL_NO->text(), "NO");
}

namespace {
// Opens the touch layout editor from the settings and drives it with SDL finger events. The
// Settings base is built first, so the game is already running when input is bound to its engine.
struct Editor : Settings {
    engine::InputSystem& input = g.engine.Service<engine::InputSystem>();
    TouchLayoutDialog* editor = nullptr;

    Editor() {
        // Must match the size that Finger divides by, or events would land in the wrong place.
        input.SetScreenSize(1920, 1080);
        // A stored layout would replace the defaults the tests measure from, so the key is removed
        // before the editor opens and again at the end.
        engine::PlayerPrefs::DeleteKey(TouchLayout::PREF_KEY);
        auto* settings = Open<SettingDialog>(DialogIndex::SettingDialog);
        Tap(settings, "Box/BTN_LAYOUT");
        editor = dynamic_cast<TouchLayoutDialog*>(Top());
    }
    ~Editor() { engine::PlayerPrefs::DeleteKey(TouchLayout::PREF_KEY); }
    // SDL gives finger positions as fractions of the window, so pixel 960 of 1920 is sent as 0.5.
    // The ids stay the same for every event, which ties press, moves and release into one gesture,
    // and a frame runs after each.
    void Finger(Uint32 type, engine::Vector2 px) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 3;
        e.tfinger.x = px.x / 1920.0f;
        e.tfinger.y = px.y / 1080.0f;
        input.HandleEvent(e);
        g.Step();
    }
    engine::Vector2 CentreOf(const char* control) {
        engine::Rect r = editor->transform()
                             .Find(std::string("Controls/") + control)
                             ->gameObject()
                             .GetComponent<engine::UIRect>()
                             ->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void Drag(const char* control, engine::Vector2 by) {
        // Taken once before the press, because the control moves during the drag and a later
        // reading would shift the target.
        engine::Vector2 from = CentreOf(control);
        Finger(SDL_FINGERDOWN, from);
        // Moves in two steps, half way and then all the way: a drag of (-300, -100) passes (-150,
        // -50). A control that added up total offsets instead of following the finger would
        // overshoot.
        Finger(SDL_FINGERMOTION, from + by * 0.5f);
        Finger(SDL_FINGERMOTION, from + by);
        Finger(SDL_FINGERUP, from + by);
    }
};
} // namespace

TEST(TouchLayoutEditorTest, ADraggedSizedAndFadedButtonIsStoredWhereTheFingerLeftIt) {
    Editor e;
    ASSERT_NE(e.editor, nullptr);
    const TouchLayout defaults = TouchLayout::Default();
    e.Drag("KI", {-300, -100}); // screen pixels: left and up
    EXPECT_STREQ(e.editor->layout.controls[e.editor->selected].name, "KI")
        << "the dragged control is selected";
    // The toolbar works on the selected control, here KI from the drag just made; the stick is
    // dragged only after both changes.
    e.Tap(e.editor, "Toolbar/BTN_SIZE_L");
    e.Tap(e.editor, "Toolbar/BTN_OPACITY_DOWN");
    EXPECT_EQ(e.editor->LBL_OPACITY->text(), "80%");
    e.Drag("STICK", {200, -150});
    e.Tap(e.editor, "Toolbar/BTN_SAVE");
    EXPECT_NE(dynamic_cast<SettingDialog*>(e.Top()), nullptr)
        << "save closes the editor, back to the settings";

    // Receives the parser's reason, which is printed if the stored text cannot be read.
    std::string why;
    auto stored = TouchLayout::FromJson(engine::PlayerPrefs::GetString(TouchLayout::PREF_KEY), &why);
    ASSERT_TRUE(stored) << why;
    const TouchLayoutControl* ki = stored->Find("KI");
    EXPECT_FLOAT_EQ(ki->centre.x, defaults.Find("KI")->centre.x - 300); // 1 canvas unit a pixel at 1080 high
    // Screen y grows downwards but layout y grows upwards, so dragging by -100 pixels raises the
    // centre by 100, and the stick's -150 becomes +150.
    EXPECT_FLOAT_EQ(ki->centre.y, defaults.Find("KI")->centre.y + 100);
    EXPECT_EQ(ki->size, 2);
    EXPECT_FLOAT_EQ(ki->opacity, 0.8f);
    EXPECT_FLOAT_EQ(stored->Find("STICK")->centre.x, defaults.Find("STICK")->centre.x + 200);
    EXPECT_FLOAT_EQ(stored->Find("STICK")->centre.y, defaults.Find("STICK")->centre.y + 150);
    EXPECT_EQ(stored->Find("ATK")->centre, defaults.Find("ATK")->centre) << "untouched controls stay";
}

// Checks the limits on where a control can end up, then that fingers starting on the toolbar drag
// nothing, and last that leaving by the back button does not save.
TEST(TouchLayoutEditorTest, ControlsStayOnTheScreenAndTheToolbarButtonsAreNotDragged) {
    Editor e;
    ASSERT_NE(e.editor, nullptr);
    e.Drag("BLOCK", {900, 900});           // far past the bottom-right corner
    e.Drag("STICK", {1500, 0});            // past the part of the screen that starts the stick
    e.Tap(e.editor, "Toolbar/BTN_SIZE_L"); // a larger stick at the edge moves in
    // A reference to the editor's live layout, so it must be read before the reset below changes
    // it.
    const TouchLayout& l = e.editor->layout;
    std::string why;
    EXPECT_TRUE(l.Fits({1920, 1080}, &why)) << why;
    engine::Rect block = l.Find("BLOCK")->CanvasRect({1920, 1080});
    EXPECT_FLOAT_EQ(block.x + block.width, 1920);
    // Canvas y counts up from the bottom, so a button pushed into the bottom-right corner has y 0
    // and its right edge at 1920.
    EXPECT_FLOAT_EQ(block.y, 0);
    // The stick is held to a narrower range than the buttons: its centre stops at the STICK_ZONE
    // share of the width, even though the drag asked for more.
    EXPECT_FLOAT_EQ(l.Find("STICK")->centre.x, 1920 * TouchLayout::STICK_ZONE);
    // A finger that lands on the toolbar moves nothing, even over a control lying under it.
    const std::string before = l.ToJson();
    engine::Rect reset = e.editor->transform()
                             .Find("Toolbar/BTN_RESET")
                             ->gameObject()
                             .GetComponent<engine::UIRect>()
                             ->screenRect();
    engine::Vector2 at{reset.x + 20, reset.y + 20};
    // The finger goes down inside the reset button, slides off it and lifts elsewhere. That must
    // neither drag a control nor count as a press of reset, which would show because the layout
    // was changed above.
    e.Finger(SDL_FINGERDOWN, at);
    e.Finger(SDL_FINGERMOTION, at + engine::Vector2{-400, 300});
    e.Finger(SDL_FINGERUP, at + engine::Vector2{-400, 300});
    EXPECT_EQ(e.editor->layout.ToJson(), before);
    e.Tap(e.editor, "Toolbar/BTN_RESET");
    EXPECT_EQ(e.editor->layout.ToJson(), TouchLayout::Default().ToJson());
    // Leaving with the back button stores nothing.
    e.Tap(e.editor, "BTN_BACK");
    // The key was removed before the editor opened, so finding none shows that neither the drags,
    // the reset nor the back button wrote one.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(TouchLayout::PREF_KEY));
}

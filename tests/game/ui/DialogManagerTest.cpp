// The dialog stack: show, hide, focus hand-back, reuse and the wrong-dialog report, on recording dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/UIRect.h"
#include "game/ui/DialogManager.h"
#include "game/ui/screens/MessageDialog.h"
#include "game/ui/screens/YesNoDialog.h"

using namespace vaeloria;

namespace {
// The overrides count calls and do not call the base versions, so the numbers show just what the
// manager asked for. shownText changes only for message parameters; null or another type leaves
// the old text.
class RecordingDialog : public BaseDialog {
public:
    int setups = 0, walkIns = 0, walkOuts = 0;
    std::string shownText;
    void Setup(std::shared_ptr<DialogParams> p) override {
        ++setups;
        if (auto* m = dynamic_cast<MessageDialogParams*>(p.get())) shownText = m->msg;
    }
    void WalkIn() override { ++walkIns; }
    void WalkOut() override { ++walkOuts; }
};

// Member order matters: the engine is built first, before DialogManager::I() is called and the
// dialogs are created, and it is destroyed last.
struct Dialogs {
    engine::Engine engine;
    engine::LogCapture log;
    DialogManager* dm = DialogManager::I();
    RecordingDialog* setting = nullptr;
    RecordingDialog* control = nullptr;
    RecordingDialog* message = nullptr;

    Dialogs() {
        auto* go = engine::GameObject::Create("Group", &dm->gameObject().transform());
        auto* group = go->AddComponent<DialogGroup>();
        // Builds one hidden dialog and enters it in the group's list under its id. An id that
        // never passes through here has no dialog to show.
        auto make = [&](DialogIndex id) {
            auto* d = engine::GameObject::Create(DialogIndexName(id), &go->transform());
            d->AddComponent<engine::UIRect>()->SetFillParent();
            auto* dialog = d->AddComponent<RecordingDialog>();
            dialog->_canv = d->AddComponent<engine::Canvas>();
            dialog->dialogID = id;
            dialog->SetActiveDialog(false);
            group->dialogList.push_back(dialog);
            return dialog;
        };
        setting = make(DialogIndex::SettingDialog);
        control = make(DialogIndex::ControlDialog);
        message = make(DialogIndex::MessageDialog);
        // The manager is pointed at this group, and its stack and current dialog are emptied, so
        // each test starts from depth 0 with nothing focused.
        dm->_dialogGroup = group;
        dm->dialogStack.clear();
        dm->currentDialog.Reset();
    }
    size_t Depth() const { return dm->dialogStack.size(); }
};
} // namespace

// The lower dialog stays shown while covered. It walks in once when opened and again when the one
// above closes, which is why walkIns goes from 1 to 2.
TEST(DialogManagerTest, ClosingTheTopDialogGivesTheFocusBackAndWalksTheOneBelowIn) {
    Dialogs d;
    DialogManager::Show(DialogIndex::SettingDialog);
    DialogManager::Show(DialogIndex::ControlDialog);
    EXPECT_TRUE(d.setting->IsShown());
    EXPECT_EQ(d.dm->currentDialog.Get(), d.control);
    EXPECT_EQ(d.setting->walkIns, 1);
    DialogManager::Hide();
    EXPECT_FALSE(d.control->IsShown());
    EXPECT_EQ(d.control->walkOuts, 1);
    EXPECT_EQ(d.dm->currentDialog.Get(), d.setting);
    EXPECT_EQ(d.setting->walkIns, 2);
    EXPECT_EQ(d.Depth(), 1u);
}

TEST(DialogManagerTest, AfterTheLastCloseTheHiddenDialogStaysCurrentAndHidesAgainQuietly) {
    Dialogs d;
    DialogManager::Show(DialogIndex::SettingDialog);
    DialogManager::Hide();
    EXPECT_EQ(d.Depth(), 0u);
    EXPECT_EQ(d.dm->currentDialog.Get(), d.setting);
    EXPECT_EQ(d.dm->TopDialog(), nullptr);
    bool ran = false;
    // The stack is empty, but the setting dialog is still current, so this hide is accepted: it
    // walks out a second time and the callback runs.
    DialogManager::Hide([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(d.setting->walkOuts, 2);
    EXPECT_FALSE(d.log.Contains("Hide wrong dialog"));
}

// There is one instance per id, so the second show sets it up again and adds another stack entry
// for it. After one hide the instance is hidden while an entry remains and is current, so stack
// depth does not tell whether a dialog is visible.
TEST(DialogManagerTest, ShowingAnOpenDialogReusesTheInstanceAndStacksItTwice) {
    Dialogs d;
    DialogManager::Show(DialogIndex::MessageDialog, std::make_shared<MessageDialogParams>("A", "first"));
    DialogManager::Show(DialogIndex::MessageDialog, std::make_shared<MessageDialogParams>("B", "second"));
    EXPECT_EQ(d.message->setups, 2);
    EXPECT_EQ(d.message->shownText, "second");
    EXPECT_EQ(d.Depth(), 2u);
    DialogManager::Hide();
    EXPECT_FALSE(d.message->IsShown()) << "one hide hides the instance";
    EXPECT_EQ(d.Depth(), 1u);
    EXPECT_EQ(d.dm->currentDialog.Get(), d.message) << "the second entry becomes current";
}

TEST(DialogManagerTest, HidingADialogWithoutTheFocusLogsThreeLinesAndChangesNothing) {
    Dialogs d;
    DialogManager::Show(DialogIndex::SettingDialog);
    DialogManager::Show(DialogIndex::ControlDialog);
    // Drops whatever the two shows may have logged, because the whole list of lines is compared
    // below.
    d.log.Clear();
    bool ran = false;
    // The setting dialog is open but covered by the control dialog. The hide is refused as a
    // whole: no callback, no change in visibility, and both entries stay.
    DialogManager::HideAndRun(d.setting, [&] { ran = true; });
    std::vector<std::string> lines;
    for (auto& l : d.log.Lines())
        lines.push_back(l.text);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"[DialogManager] Hide wrong dialog!!!",
                                        "Current dialog: ControlDialog", "Hide dialog: SettingDialog"}));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(d.setting->IsShown());
    EXPECT_TRUE(d.control->IsShown());
    EXPECT_EQ(d.Depth(), 2u);
}

TEST(DialogManagerTest, HidingWithNoCurrentDialogReportsNone) {
    Dialogs d;
    // The fixture cleared the current dialog, so even a registered dialog is the wrong one to
    // hide, and the report names NONE.
    DialogManager::Hide(d.setting);
    EXPECT_TRUE(d.log.Contains("Current dialog: NONE"));
    // The cast picks the overload that takes a dialog, since Hide also accepts a callback. The
    // count of 3 below is the report from the call before.
    DialogManager::Hide(static_cast<BaseDialog*>(nullptr));
    EXPECT_EQ(d.log.Lines().size(), 3u) << "hiding nothing says nothing";
}

TEST(DialogManagerTest, AnIndexWithoutADialogLogsItsNameAndLeavesTheStack) {
    Dialogs d;
    DialogManager::Show(DialogIndex::SettingDialog);
    // The fixture registers three dialogs and this id is not among them, so the show must fail
    // without pushing an entry or taking the focus from the setting dialog.
    DialogManager::Show(DialogIndex::UnlockWarriorDialog);
    EXPECT_TRUE(d.log.Contains("UnlockWarriorDialog"));
    EXPECT_EQ(d.Depth(), 1u);
    EXPECT_EQ(d.dm->currentDialog.Get(), d.setting);
}

TEST(DialogBoxesTest, AMessageBoxClosesBeforeItsCallbackSoADialogItOpensIsAloneOnTop) {
    engine::Engine engine;
    DialogManager* dm = DialogManager::I();
    auto* go = engine::GameObject::Create("Group", &dm->gameObject().transform());
    auto* group = go->AddComponent<DialogGroup>();
    // Works for either dialog type. The word template is needed because the type of dialog depends
    // on the lambda's parameter. Unlike make in the fixture, it does not hide the dialog.
    auto add = [&](auto* dialog, DialogIndex id) {
        dialog->_canv = dialog->gameObject().template AddComponent<engine::Canvas>();
        dialog->dialogID = id;
        group->dialogList.push_back(dialog);
        return dialog;
    };
    auto* message = add(engine::GameObject::Create("m", &go->transform())->AddComponent<MessageDialog>(),
                        DialogIndex::MessageDialog);
    auto* question = add(engine::GameObject::Create("q", &go->transform())->AddComponent<YesNoDialog>(),
                         DialogIndex::YesNoDialog);
    dm->_dialogGroup = group;
    dm->dialogStack.clear();
    int answers = 0;
    // The box must leave the stack before its callback runs. Otherwise the question would be
    // stacked on top of it and take the focus, and the box would no longer be the current dialog
    // when its turn to hide came. The captured locals live until the end of the test, beyond the
    // callback.
    DialogManager::Show(
        DialogIndex::MessageDialog,
        std::make_shared<MessageDialogParams>("Reward Failed", "Come back tomorrow!", [&](bool ok) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(dm->dialogStack.empty()) << "the box is gone before its callback";
            DialogManager::Show(DialogIndex::YesNoDialog,
                                std::make_shared<YesNoDialogParams>("Trial", "Watch?"));
            ++answers;
        }));
    // The callback runs inside OnBack, so the answer is counted and the question is open without a
    // step of the engine.
    message->OnBack();
    EXPECT_EQ(answers, 1);
    // The depth goes from 1 to 0 as the box closes, then back to 1 as the callback opens the
    // question.
    ASSERT_EQ(dm->dialogStack.size(), 1u);
    EXPECT_EQ(dm->currentDialog.Get(), question);
    EXPECT_FALSE(message->IsShown());
    // A question with no callback closes quietly on either button.
    engine::LogCapture log;
    // The capture starts just above, so the final check covers only the two closings of the
    // question and the show between them.
    question->OnYES();
    EXPECT_TRUE(dm->dialogStack.empty());
    DialogManager::Show(DialogIndex::YesNoDialog, std::make_shared<YesNoDialogParams>("Trial", "Watch?"));
    question->OnNO();
    EXPECT_TRUE(dm->dialogStack.empty());
    EXPECT_TRUE(log.Lines().empty());
}

#pragma once
// Identifiers of the pop-up dialogs and the parameter records their Setup takes.
#include <functional>
#include <string>

namespace vaeloria {

enum class DialogIndex : int {
    NONE = -1,
    MessageDialog = 0,
    YesNoDialog = 1,
    UnlockWarriorDialog = 2,
    SettingDialog = 3,
    ControlDialog = 4,
    UnlockedWarriorsDialog = 5,
    CreditDialog = 6,      // from the settings
    TouchLayoutDialog = 7, // the touch layout editor, from the settings
    // Ours, numbered apart from the rest: the main menu opens them.
    DailyLoginDialog = 20,
    FreeMoneyDialog = 21
};

enum class DialogGroupIndex : int { MainDialogGroup = 0, InGameDialogGroup = 1 };

// The enumeration name ("YesNoDialog"), or the number for a value with no name.
std::string DialogIndexName(DialogIndex index);

struct DialogParams {
    virtual ~DialogParams() = default;
};

using DialogResult = std::function<void(bool)>;

struct MessageDialogParams : DialogParams {
    std::string title, msg;
    DialogResult _callback; // receives true once the box is closed; may be empty
    MessageDialogParams(std::string title, std::string msg, DialogResult callback = nullptr)
        : title(std::move(title)), msg(std::move(msg)), _callback(std::move(callback)) {}
};

struct YesNoDialogParams : DialogParams {
    std::string title, msg;
    DialogResult _callback; // true for yes, false for no; may be empty
    // The buttons' words; empty: "YES" and "NO" (the store prompts name their own, "UPDATE NOW" / "LATER").
    std::string yesText, noText;
    YesNoDialogParams(std::string title, std::string msg, DialogResult callback = nullptr,
                      std::string yesText = {}, std::string noText = {})
        : title(std::move(title)), msg(std::move(msg)), _callback(std::move(callback)),
          yesText(std::move(yesText)), noText(std::move(noText)) {}
};

struct UnlockDialogParams : DialogParams {
    std::string title;
    int price = 0; // Kroni
    int char_id = 0;
    UnlockDialogParams(std::string title, int price, int charId)
        : title(std::move(title)), price(price), char_id(charId) {}
};

struct UnlockedDialogParams : DialogParams {
    std::string img_name; // avatar sprite name
    std::string char_name;
    UnlockedDialogParams(std::string imgName, std::string charName)
        : img_name(std::move(imgName)), char_name(std::move(charName)) {}
};

struct BuyKroniDialogParams : DialogParams {
    int kroni = 0;
};

} // namespace vaeloria

/*
 * Checks the Application calls that reach outside the game: opening links, message boxes, quitting
 * and the data folder, plus the build identity in AppInfo. Application's settings are static and
 * outlive a test, so the fixture installs a recording link opener before each test and resets the
 * shared state afterwards. What would have been shown or opened is read back from the recorded
 * links or from the captured log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/AppVersion.h"
#include "engine/platform/Application.h"

using namespace engine;

namespace {
struct ApplicationTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> opened;
    void SetUp() override {
        Application::ClearUrlAllowList();
        // Records the link instead of launching anything and reports success. It captures the
        // fixture, so TearDown has to remove it before the fixture is destroyed.
        Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        Application::SetUrlOpener(nullptr);
        // QuitReachesTheEngine leaves a quit request behind, which would otherwise carry over into
        // later tests.
        Application::ClearQuitRequest();
        Application::SetDataDir("");
    }
};
} // namespace

TEST_F(ApplicationTest, OpenUrlAllowsOnlyWebAndStoreLinks) {
    const std::vector<std::string> allowed = {
        "https://vaeloria.example/privacy",
        "http://vaeloria.example",
        "HTTPS://vaeloria.example/Terms",
        "market://details?id=com.vaeloria.clash",
    };
    // Besides other schemes, the list holds near misses of an accepted link: no host, a leading
    // space, a space or line break inside, and a scheme that merely starts with https.
    const std::vector<std::string> refused = {
        "file:///etc/passwd",
        "javascript:alert(document.cookie)",
        "JavaScript://%0aalert(1)",
        "intent://scan/#Intent;scheme=zxing;end",
        "ftp://vaeloria.example/file",
        "content://settings/secure",
        "/etc/passwd",
        "",
        "https://",
        " https://vaeloria.example",
        "https://vaeloria.example/a b",
        "https://vaeloria.example/\nfile:///etc/passwd",
        "httpsx://vaeloria.example",
    };
    for (const std::string& url : allowed) {
        EXPECT_TRUE(Application::IsAllowedUrl(url)) << url;
        EXPECT_TRUE(Application::OpenURL(url)) << url;
    }
    // Compares contents and order, so each link must arrive exactly once and unchanged, with the
    // upper-case scheme kept as written.
    EXPECT_EQ(opened, allowed);

    LogCapture capture;
    for (const std::string& url : refused) {
        EXPECT_FALSE(Application::IsAllowedUrl(url)) << url;
        EXPECT_FALSE(Application::OpenURL(url)) << url;
    }
    EXPECT_EQ(opened.size(), allowed.size()) << "a refused link never reaches the opener";
    // The loop calls both functions for each link, so this also requires that IsAllowedUrl alone
    // logs nothing.
    EXPECT_EQ(capture.Lines().size(), refused.size()) << "one log line per refusal";
    EXPECT_TRUE(capture.Contains("file:///etc/passwd"));
}

TEST_F(ApplicationTest, HeadlessLogsLinksAndAlertsInsteadOfShowingThem) {
    Application::SetUrlOpener(nullptr);
    LogCapture capture;
    EXPECT_TRUE(Application::OpenURL("https://vaeloria.example/help"));
    EXPECT_TRUE(capture.Contains("https://vaeloria.example/help"));
    // False means that no box was shown; title and text go to the log as one line instead.
    EXPECT_FALSE(Application::ShowMessageBox("Saved settings", "The previous save was restored."));
    EXPECT_TRUE(capture.Contains("Saved settings: The previous save was restored."));
}

TEST_F(ApplicationTest, QuitReachesTheEngine) {
    EXPECT_FALSE(engine.quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(ApplicationTest, PrefPathIsTheDataDirOrSdlsFolder) {
    Application::SetDataDir("/tmp/vaeloria-data/");
    // The trailing slash is dropped, so callers can append "/" and a name.
    EXPECT_EQ(Application::PrefPath(), "/tmp/vaeloria-data");

    // Keep SDL's folder inside the test's temp dir rather than the user's home.
    std::string home = ::testing::TempDir() + "vaeloria_xdg_" + std::to_string(::getpid());
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    Application::SetDataDir("");
    std::string path = Application::PrefPath();
    // The variable is restored before the checks, so a failing one cannot leave it changed for
    // other tests.
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    EXPECT_NE(path.back(), '/');
    EXPECT_NE(path.find("Vaeloria/VaeloriaClash"), std::string::npos) << path;
    // PrefPath must create the folder as well as name it; nothing in the test makes it.
    EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
    std::filesystem::remove_all(home);
}

TEST(AppInfoTest, IdentityComesFromTheBuild) {
    EXPECT_EQ(AppInfo::version(), VAELORIA_VERSION);
    EXPECT_FALSE(AppInfo::version().empty());
    EXPECT_EQ(AppInfo::productName(), "Vaeloria Clash");
    EXPECT_EQ(AppInfo::identifier(), "com.vaeloria.clash");
    EXPECT_FALSE(AppInfo::platformName().empty());
}

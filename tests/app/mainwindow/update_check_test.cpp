/*
 * Tests the main window's update check end to end against local HTTP servers. Each test builds a
 * loaded window, points its version request at a server whose reply the test chooses, and turns
 * the fake event loop until the request stops executing. The window shares the fixture's planner
 * and world, whose dialog, shell and event-loop fakes record what it did. Queued message-box
 * answers steer the offer to install. InstallerUrl and InitMainForm are set before NewestFrom,
 * because the reply is handled inside that call.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/store/records.h"
#include "platform/file_faults.h"
#include "platform/http_test_server.h"
#include "platform/refused_port.h"
#include "window_fixture.h"

namespace {

class UpdateCheckTest : public WindowTest {
 protected:
  // Every test starts with a loaded window, so tests that only set fields need no setup of their
  // own.
  UpdateCheckTest() { MakeWindow(); }

  // A window as the start-up has just loaded it, with time-outs that a busy machine stays far
  // within, and no installer.
  void MakeWindow() {
    // Assigning a new window destroys the previous one, which lets a test call MakeWindow again
    // for a fresh window in each loop pass.
    window = std::make_unique<mainwindow::frmMain>(planner, world.services());
    window->LoadForm();
    window->VersionLimits.ConnectTimeoutSeconds = 30;
    window->VersionLimits.StallTimeoutSeconds = 30;
    window->VersionLimits.TotalTimeoutSeconds = 120;
    // An empty installer address means the fixture's window offers nothing to download unless a
    // test sets one.
    window->InstallerUrl = "";
    // Ending is counted instead of leaving the process, so a test can assert that the program went
    // on (endings stays 0).
    window->EndProgram = [this] { ++endings; };
    // Only XDG_RUNTIME_DIR resolves, to the scratch folder, so any download lands there and is
    // removed with it.
    window->Environment = [this](const std::string& name) -> std::optional<std::string> {
      if (name == "XDG_RUNTIME_DIR") return temp.Path();
      return std::nullopt;
    };
  }

  // The version request sent once the window is up, the event loop turning until its
  // reply has been handled.
  void RequestVersion(const std::string& url) {
    window->VersionUrl = url;
    // StartVersionRequest only starts the request; the loop below turns DoEvents until Inet1
    // reports it done. With no request running, the loop never turns.
    window->StartVersionRequest();
    while (window->Inet1.StillExecuting()) world.eventLoop.DoEvents();
  }

  // The server lives only for this call. NewestVersion is cleared first so that a value left by an
  // earlier call cannot make a failed request pass.
  std::string NewestFrom(const std::string& reply, int status = 200) {
    HttpTestServer server(status, reply);
    window->NewestVersion = "";
    RequestVersion(server.Url("/version"));
    return window->NewestVersion;
  }

  ScratchFolder temp;
  int endings = 0;
};

// Pins the parsing rules. The reply must begin with exactly "Auto", and "Version" is
// case-sensitive. Only its first occurrence counts, and up to four characters follow it, counted
// as characters: "Été1" keeps É and é whole, and "1.3\r" keeps the carriage return. A non-200
// status yields nothing.
TEST_F(UpdateCheckTest, TheVersionIsTheFourCharactersAfterTheFirstVersionWord) {
  EXPECT_EQ(NewestFrom("Auto\r\nVersion1.2.16\r\n"), "1.2.");
  EXPECT_EQ(NewestFrom("AutoVersion1216 Version9999"), "1216");
  EXPECT_EQ(NewestFrom("Auto Version1.3\r\n"), "1.3\r");
  EXPECT_EQ(NewestFrom("AutoVersion12"), "12");
  EXPECT_EQ(NewestFrom("AutoVersionÉté1"), "Été1");
  EXPECT_EQ(NewestFrom("auto Version1216"), "");
  EXPECT_EQ(NewestFrom(" AutoVersion1216"), "");
  EXPECT_EQ(NewestFrom("Auto version 1216"), "");
  EXPECT_EQ(NewestFrom(""), "");
  EXPECT_EQ(NewestFrom("AutoVersion9999", 404), "");
}

TEST_F(UpdateCheckTest, ANewerVersionIsOfferedAndADeclinedOneDoesNothing) {
  window->InstallerUrl = "https://127.0.0.1:9/download/Quorvane.exe";
  window->InitMainForm();
  // The queued No answers the install prompt, so nothing is opened and the program does not end.
  world.dialogs.msgBoxAnswers.push_back(forms::kNo);
  NewestFrom("AutoVersion1.01");  // 101 against the running 1.0.0

  ASSERT_EQ(world.dialogs.shown.size(), 1u);
  EXPECT_EQ(world.dialogs.shown[0].prompt,
            "Une nouvelle version de Quorvane est disponible, voulez-vous l'installer "
            "maintenant ?");
  EXPECT_EQ(world.dialogs.shown[0].buttons, forms::kYesNo);
  // The stored version has its dots dropped: "1.01" read as "1.01" becomes "101".
  EXPECT_EQ(window->NewestVersion, "101");
  EXPECT_TRUE(world.shell.opened.empty());
  EXPECT_EQ(endings, 0);
  EXPECT_TRUE(window->Visible());
}

TEST_F(UpdateCheckTest, TheSameOrAnUnreadableVersionAsksNothing) {
  // Against the running version, "1.00" becomes 100 and is equal, "0.99" becomes 099 and is lower,
  // and "abcd" cannot be compared, so none of them prompts. The dialog record is shared across
  // passes, so empty means no pass prompted.
  for (const char* reply : {"AutoVersion1.00", "AutoVersion0.99", "AutoVersionabcd"}) {
    MakeWindow();
    window->InstallerUrl = "https://127.0.0.1:9/download/Quorvane.exe";
    window->InitMainForm();
    NewestFrom(reply);
    EXPECT_TRUE(world.dialogs.shown.empty()) << reply;
    EXPECT_TRUE(window->Visible());
  }
}

// The test server's address is plain http. After Yes, a second dialog must name https, and the
// server must record no request at all.
TEST_F(UpdateCheckTest, AnInstallerAddressThatIsNotHttpsIsNeverFetched) {
  HttpTestServer installer(200, "#!/bin/sh\nexit 0\n");
  window->InstallerUrl = installer.Url("/download/Quorvane.exe");
  window->InitMainForm();
  world.dialogs.msgBoxAnswers.push_back(forms::kYes);
  NewestFrom("AutoVersion2.00");

  ASSERT_EQ(world.dialogs.shown.size(), 2u);
  EXPECT_EQ(world.dialogs.shown[1].title, "Quorvane");
  EXPECT_NE(world.dialogs.shown[1].prompt.find("https"), std::string::npos);
  EXPECT_TRUE(installer.Requests().empty());
  EXPECT_TRUE(world.shell.opened.empty());
  EXPECT_EQ(endings, 0);
}

TEST_F(UpdateCheckTest, AFailedDownloadIsReportedAndTheProgramGoesOn) {
  // The port is kept in a live object for the whole test, so the download's connection is refused
  // rather than reaching some other listener.
  const RefusedPort refused;
  const int refusedPort = refused.Port();
  window->InstallerUrl =
      "https://127.0.0.1:" + std::to_string(refusedPort) + "/download/Quorvane.exe";
  window->InitMainForm();
  world.dialogs.msgBoxAnswers.push_back(forms::kYes);
  NewestFrom("AutoVersion2.00");

  ASSERT_EQ(world.dialogs.shown.size(), 2u);
  EXPECT_EQ(world.dialogs.shown[1].title, "Quorvane");
  EXPECT_EQ(world.dialogs.shown[1].buttons, forms::kOKOnly);
  EXPECT_EQ(world.dialogs.shown[1].prompt,
            "Le téléchargement a échoué : impossible de se connecter au serveur.");
  EXPECT_TRUE(world.shell.opened.empty());
  // A failed download must leave no file in the download folder under the scratch directory that
  // the Environment hook hands out.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(temp.Path()) / "quorvane" /
                                       "Quorvane.exe"));
  EXPECT_EQ(endings, 0);
  EXPECT_TRUE(window->Visible());
}

// The program ends for the installer to run: a change still waiting for room on the disk
// gets its last write first.
TEST_F(UpdateCheckTest, EndingForTheInstallerWritesTheChangesStillWaiting) {
  // A window built directly, not through MakeWindow, keeps its own EndProgram, so ending here
  // really exits.
  mainwindow::frmMain ending(planner, world.services());
  // The injected ENOSPC makes AddResource's write fail, leaving the change waiting. Clearing it
  // before ending lets the final write succeed.
  platform::InjectedFileFaults().writeError = ENOSPC;
  store::AddResource(planner, "Etau");
  platform::InjectedFileFaults().writeError = 0;

  // EXPECT_EXIT runs the ending in a child process that must exit with code 0. The reload below
  // then reads the same DataFile from this process.
  EXPECT_EXIT(ending.EndProgram(), ::testing::ExitedWithCode(0), "");
  store::Planner restarted;
  restarted.DataFile = planner.DataFile;
  store::LoadResources(restarted);
  EXPECT_EQ(restarted.Resources, std::vector<std::string>{"Etau"});
}

TEST_F(UpdateCheckTest, NoVersionAddressMeansNoRequestAndNoWait) {
  // With no address, no request starts, so the event loop never turns and nothing repeating is
  // scheduled.
  RequestVersion("");
  EXPECT_EQ(world.eventLoop.doEventsCalls, 0);
  EXPECT_TRUE(world.eventLoop.repeated.empty());
  EXPECT_EQ(window->NewestVersion, "");
}

TEST_F(UpdateCheckTest, AFailedOrSilentServerEndsTheWaitsWithinTheTimeOut) {
  const RefusedPort refused;
  const int refusedPort = refused.Port();
  // A refused connection ends the request quickly and leaves no version.
  RequestVersion("http://127.0.0.1:" + std::to_string(refusedPort) + "/version");
  EXPECT_EQ(window->NewestVersion, "");

  // A stall of one second ends the wait long before the total time-out, with room for a
  // busy machine.
  HttpTestServer silent(0);
  // The silent server never replies, so only the one-second stall limit can end the wait. The
  // 30-second bound leaves room for a slow machine and stays below the 120-second total limit.
  window->VersionLimits.StallTimeoutSeconds = 1;
  const auto start = std::chrono::steady_clock::now();
  RequestVersion(silent.Url("/version"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_GT(world.eventLoop.doEventsCalls, 0);  // the window kept answering meanwhile
  EXPECT_EQ(window->NewestVersion, "");
}

}  // namespace

// Only an https site, with the scheme matched in any case, gets the download path appended. A
// trailing slash is not doubled.
TEST(InstallerAddressTest, OnlyAnHttpsProductSiteOffersADownload) {
  EXPECT_EQ(mainwindow::InstallerUrlOn("http://quorvane.example"), "");
  EXPECT_EQ(mainwindow::InstallerUrlOn("ftp://quorvane.example"), "");
  EXPECT_EQ(mainwindow::InstallerUrlOn(""), "");
  EXPECT_EQ(mainwindow::InstallerUrlOn("https://quorvane.example/"),
            "https://quorvane.example/download/Quorvane.exe");
  EXPECT_EQ(mainwindow::InstallerUrlOn("HTTPS://quorvane.example"),
            "HTTPS://quorvane.example/download/Quorvane.exe");
}

// The haptics gate, the settings switches and screen, and the privacy consent.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/OpenUrl.h"
#include "engine/services/haptics/RecordingHaptics.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/feedback/EffectsManager.h"
#include "game/feedback/HapticFeedback.h"
#include "game/feedback/IMasterRun.h"
#include "game/feedback/PressDetector.h"
#include "game/feedback/SoundController.h"
#include "game/feedback/SoundManager.h"
#include "game/feedback/VibrateController.h"
#include "game/feedback/Vibration.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/LinkTap.h"
#include "game/screens/PrivacyAddresses.h"
#include "game/screens/PrivacyPolicyUIHandler.h"
#include "game/screens/SettingUIHandler.h"
#include "tests/game/combat/GameWorld.h"

namespace {

using engine::services::Haptics;
using engine::services::RecordingHaptics;

// Gives each test a world with tweens, the UI system, a SoundManager and a recorder in place of
// the haptics device. The profile can be seen in two ways: Profile() is the live object in memory,
// while Saved() loads it again from storage, so a change that was not written shows up as a
// difference.
class FeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::TweenManager::Attach(*g.world);
    engine::ui::UiSystem::Attach(*g.world);
    Haptics::Lend(*g.world, &felt);
    // Tests reach this component through SoundManager::Instance, and the step after it lets it
    // start before a test body runs.
    g.world->CreateObject("SoundManager")->AddComponent<SoundManager>();
    g.Step();
  }
  // Members are destroyed in reverse order, so felt goes before the world does. Taking it back
  // here keeps the world from holding a pointer to a dead recorder while it shuts down.
  void TearDown() override { Haptics::Lend(*g.world, nullptr); }

  UserData& Profile() { return g.gm->GetUserData(); }
  static UserData Saved() { return GameUtility::LoadPlayerData(); }

  gametest::GameWorld g;
  RecordingHaptics felt;
};

// Every haptic of the game, through the one gate, with the setting on and off.
TEST_F(FeedbackTest, TheVibrationSettingGatesEveryHaptic) {
  auto* effects = g.world->CreateObject("EffectsManager")->AddComponent<EffectsManager>();
  struct Case {
    const char* what;
    std::function<void()> call;
    // The name under which the recorder counts this haptic. It has to match what the call
    // produces, or the count would be 0 with the setting on as well.
    const char* kind;
  };
  const std::vector<Case> cases = {
      {"pick-up, drop, merge, a hit", [this] { HapticFeedback::MediumImpact(*g.world); }, "MediumImpact"},
      {"the master's death", [this] { HapticFeedback::Transient(*g.world, 0.5f, 0.5f); }, "Transient"},
      {"a timed vibration", [this] { Vibration::Vibrate(*g.world, 120L); }, "Vibrate"},
      {"a pattern", [this] { Vibration::Vibrate(*g.world, {0L, 50L, 30L, 50L}, -1); }, "Pattern"},
      {"a delayed vibration", [&] {
         // The call returns before anything is felt, so the case itself steps past the 0.2 s
         // delay. That way the vibration comes due while the setting under test is still in force.
         effects->VibrationWithDelay(80, 0.2f);
         g.StepSeconds(0.25f);
       }, "Vibrate"},
  };
  for (bool on : {true, false}) {
    SoundManager::Instance(*g.world)->SetVibrateOn(on);
    for (const Case& c : cases) {
      felt.Clear();
      c.call();
      EXPECT_EQ(felt.Count(c.kind), on ? 1u : 0u) << c.what << (on ? " with vibration on" : " with vibration off");
    }
  }
  // The loop ends with the setting off, so it has to be on again before strength and sharpness can
  // be seen to pass through the gate unchanged.
  SoundManager::Instance(*g.world)->SetVibrateOn(true);
  felt.Clear();
  HapticFeedback::Transient(*g.world, 0.5f, 0.5f);
  ASSERT_EQ(felt.Records().size(), 1u);
  EXPECT_FLOAT_EQ(felt.Records()[0].intensity, 0.5f);
  EXPECT_FLOAT_EQ(felt.Records()[0].sharpness, 0.5f);
}

// The switch of the settings screen: knob, look, profile, and no second flip while it slides.
TEST_F(FeedbackTest, TheSoundSwitchFlipsOncePerSlideAndWritesTheProfileEachTime) {
  engine::GameObject* canvas = g.world->CreateObject("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  engine::GameObject* track = g.world->CreateObject("Switch", &canvas->transform());
  track->AddComponent<engine::ui::RectTransform>();
  auto* look = track->AddComponent<engine::ui::Image>();
  engine::GameObject* knob = g.world->CreateObject("Knob", &track->transform());
  auto* knobRt = knob->AddComponent<engine::ui::RectTransform>();
  // The knob's starting place stands for on; off is its mirror image at -58, which the checks
  // after each slide look for.
  knobRt->anchoredPosition = {58, 0};
  auto* sw = track->AddComponent<SoundController>();
  sw->toggleImg = look;
  sw->handleRect = knobRt;
  // Image and knob are assigned before this step, the first one the switch lives through, so they
  // are in place when it starts.
  g.Step();
  EXPECT_TRUE(sw->Sound());

  sw->OnClick();
  sw->OnClick();  // ignored: the knob is still sliding
  // No step has run since the clicks: setting, file and colour change at once, and the knob alone
  // takes time. Had the second click counted, the sound would be on again.
  EXPECT_FALSE(sw->Sound());
  EXPECT_FALSE(Profile().soundOn);
  EXPECT_FALSE(Saved().soundOn) << "written at once";
  EXPECT_EQ(look->color, sw->toggleOffImg.color);
  // Long enough for one slide to finish, after which isAnimating is false and the next click
  // counts again.
  g.StepSeconds(0.35f);
  EXPECT_NEAR(knobRt->anchoredPosition.x, -58.0f, 1e-3f);
  EXPECT_FALSE(sw->isAnimating);

  sw->OnClick();
  g.StepSeconds(0.35f);
  EXPECT_TRUE(sw->Sound());
  EXPECT_TRUE(Saved().soundOn);
  EXPECT_NEAR(knobRt->anchoredPosition.x, 58.0f, 1e-3f);
}

TEST_F(FeedbackTest, TheVibrationSwitchTurnsTheHapticsOff) {
  engine::GameObject* go = g.world->CreateObject("VibrateSwitch");
  // No image or knob is assigned here, and the click must still reach the setting, the saved
  // profile and the haptics gate.
  auto* sw = go->AddComponent<VibrateController>();
  g.Step();
  sw->OnClick();
  g.StepSeconds(0.35f);
  EXPECT_FALSE(Saved().vibrateOn);
  HapticFeedback::MediumImpact(*g.world);
  EXPECT_EQ(felt.Records().size(), 0u);
}

// Keeps the pause requests in order and does not change running when asked to pause, so a test
// sets the three state flags itself and reads pauses as the history of calls.
class FakeMaster : public IMasterRun {
 public:
  bool started = false, running = false, dead = false;
  std::vector<bool> pauses;
  bool IsStartRun() const override { return started; }
  bool IsRunning() const override { return running; }
  bool IsDeath() const override { return dead; }
  void PauseMove(bool p) override { pauses.push_back(p); }
};

struct SettingsScreen {
  SettingUIHandler* ui = nullptr;
  engine::GameObject* holder = nullptr;
  engine::ui::Slider* slider = nullptr;
};

// Builds the objects that the handler's fields point to and returns the screen closed. The handler
// and its CanvasGroup sit on the root, Pop is the part whose scale is animated, and BtnHolder is
// shown during a run and hidden in the board phase.
SettingsScreen BuildSettings(engine::World& w) {
  SettingsScreen s;
  engine::GameObject* root = w.CreateObject("SettingUI");
  root->AddComponent<engine::ui::RectTransform>();
  auto* group = root->AddComponent<engine::ui::CanvasGroup>();
  engine::GameObject* pop = w.CreateObject("Pop", &root->transform());
  auto* popRt = pop->AddComponent<engine::ui::RectTransform>();
  s.holder = w.CreateObject("BtnHolder", &pop->transform());
  engine::GameObject* bar = w.CreateObject("Slider", &pop->transform());
  bar->AddComponent<engine::ui::RectTransform>();
  s.slider = bar->AddComponent<engine::ui::Slider>();
  s.ui = root->AddComponent<SettingUIHandler>();
  s.ui->canvasGroup = group;
  s.ui->popRect = popRt;
  s.ui->btnHolder = s.holder;
  s.ui->senciSlider = s.slider;
  // The lambda copies the handler pointer instead of referring to s, a local that is gone by the
  // time the slider moves. Without this hook a slider change would not reach OnChangeSensi.
  s.slider->onValueChanged.AddForever([ui = s.ui](float) { ui->OnChangeSensi(); });
  // Inactive is the closed state: TurnOn opens the screen from here, and closing ends with the
  // object inactive again.
  root->SetActive(false);
  return s;
}

TEST_F(FeedbackTest, SettingsInTheBoardPhaseHideResumeAndRestart) {
  SettingsScreen s = BuildSettings(*g.world);
  // Set before TurnOn, because the open screen is expected to show the profile's value on its
  // slider.
  Profile().sensitivity = 0.4f;
  s.ui->TurnOn();
  g.StepSeconds(0.5f);
  EXPECT_TRUE(s.ui->IsOpen());
  EXPECT_FALSE(s.holder->ActiveSelf());
  EXPECT_FLOAT_EQ(s.slider->Value(), 0.4f);
  EXPECT_NEAR(s.ui->popRect->LocalScale().x, 1.0f, 1e-4f);
  s.ui->CloseBtn();
  g.StepSeconds(0.5f);
  EXPECT_FALSE(s.ui->gameObject().ActiveSelf());
}

TEST_F(FeedbackTest, SettingsDuringARunPauseTheMasterAndResumeItOnlyIfAlive) {
  FakeMaster master;
  master.started = master.running = true;
  for (bool diesMeanwhile : {false, true}) {
    // Both rounds share one master, so its death flag and pause history are reset before each new
    // screen is built.
    master.dead = false;
    master.pauses.clear();
    SettingsScreen s = BuildSettings(*g.world);
    s.ui->master = &master;
    s.ui->TurnOn();
    EXPECT_TRUE(s.holder->ActiveSelf());
    g.StepSeconds(0.5f);
    EXPECT_EQ(master.pauses, std::vector<bool>{true}) << "paused once the panel has popped in";
    // Death is set after the pause and before ResumeBtn, so the handler has to ask at the moment
    // of resuming. A living master ends with {true, false}, a dead one stays at {true}.
    master.dead = diesMeanwhile;
    int ads = 0;
    // Subscribed right before the button, so the count covers this press alone. One interstitial
    // request is expected whether the master lives or not.
    auto sub = GamePlayUIController::OnInterAdsPlay(*g.world).Subscribe([&] { ++ads; });
    s.ui->ResumeBtn();
    EXPECT_EQ(ads, 1);
    const std::vector<bool> want = diesMeanwhile ? std::vector<bool>{true} : std::vector<bool>{true, false};
    EXPECT_EQ(master.pauses, want);
    // Lets this round's panel finish closing before the next one is built.
    g.StepSeconds(0.5f);
  }
}

TEST_F(FeedbackTest, TheSensitivitySliderWritesTheProfileOnEveryChange) {
  SettingsScreen s = BuildSettings(*g.world);
  s.ui->TurnOn();
  g.Step();
  for (float v : {0.2f, 0.9f, 0.55f}) {
    s.slider->SetValue(v);
    // Read with no step in between: SetValue raises onValueChanged, the hook calls OnChangeSensi,
    // and the profile is saved before SetValue returns.
    EXPECT_FLOAT_EQ(Saved().sensitivity, v);
  }
}

struct Panel {
  PrivacyPolicyUIHandler* ui = nullptr;
  engine::ui::Toggle* toggle = nullptr;
};

// Wired like the settings screen, with the toggle's event leading to OnToggleValueChange. The
// title is left unset, so a test that checks the sentence adds a Text of its own.
Panel BuildPanel(engine::World& w) {
  Panel p;
  engine::GameObject* root = w.CreateObject("Privacy");
  root->AddComponent<engine::ui::RectTransform>();
  auto* group = root->AddComponent<engine::ui::CanvasGroup>();
  engine::GameObject* box = w.CreateObject("Toggle", &root->transform());
  box->AddComponent<engine::ui::RectTransform>();
  p.toggle = box->AddComponent<engine::ui::Toggle>();
  p.ui = root->AddComponent<PrivacyPolicyUIHandler>();
  p.ui->canvasGroup = group;
  p.ui->toggle = p.toggle;
  p.toggle->onValueChanged.AddForever([ui = p.ui](bool) { ui->OnToggleValueChange(); });
  root->SetActive(false);
  return p;
}

TEST_F(FeedbackTest, ContinueWorksOnlyOnceTheBoxIsTickedAndSavesTheConsent) {
  Profile().SetIsAgree(*g.world, false);  // a new player
  Panel p = BuildPanel(*g.world);
  int continued = 0;
  auto sub = PrivacyPolicyUIHandler::OnContinueBtnClick(*g.world).Subscribe([&] { ++continued; });
  // Ticks the box without raising onValueChanged, so the handler is not told. If the box is clear
  // afterwards, opening the panel is what cleared it.
  p.toggle->SetIsOnWithoutNotify(true);
  p.ui->TurnOn();
  g.Step(2);
  EXPECT_FALSE(p.toggle->IsOn()) << "the box starts cleared";
  p.ui->ContinueBtn();
  // Waits as long as the real close further down is given, so a panel that had wrongly begun to
  // close would be caught.
  g.StepSeconds(0.5f);
  EXPECT_EQ(continued, 0);
  EXPECT_TRUE(p.ui->IsOpen());
  EXPECT_FALSE(Saved().isAgree);

  // This time the event is raised and the handler learns of the tick. The same button then
  // announces and saves the consent at once, while the panel still needs time to close.
  p.toggle->SetIsOn(true);
  p.ui->ContinueBtn();
  EXPECT_EQ(continued, 1);
  EXPECT_TRUE(Saved().isAgree);
  g.StepSeconds(0.5f);
  EXPECT_FALSE(p.ui->gameObject().ActiveSelf());
}

TEST_F(FeedbackTest, TheSentenceCarriesBothLinks) {
  Panel p = BuildPanel(*g.world);
  auto* text = p.ui->gameObject().AddComponent<engine::ui::Text>();
  p.ui->title = text;
  p.ui->TurnOn();
  g.Step();
  // The tags are removed to compare what the player reads, doubled spaces included. The link tag
  // itself has to be looked for in the raw text.
  const std::string plain = engine::ui::StripRichText(text->GetText());
  EXPECT_EQ(plain,
            "To continue playing, you need to confirm that you agree our studio's  Terms of Service  and have read "
            "our  Privacy Policy ");
  EXPECT_NE(text->GetText().find("<link=\"https://"), std::string::npos);
}

// A tap with one finger on a link opens it; two fingers, or a tap beside the link, open nothing.
TEST_F(FeedbackTest, ALinkTapOpensTheAddressThroughTheSystem) {
  engine::Paths::SetDataPath(MR_DATA_DIR);
  std::vector<std::string> opened;
  // Takes the place of the system's launcher, so the test opens nothing; the address is the last
  // argument. The lambda refers to the local list, which is why the launcher is reset before the
  // test ends.
  engine::OpenUrl::SetLauncher([&](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  engine::GameObject* canvas = g.world->CreateObject("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  engine::GameObject* go = g.world->CreateObject("Link", &canvas->transform());
  auto* rt = go->AddComponent<engine::ui::RectTransform>();
  // The rectangle sits in the middle of the canvas and the font is large, so that its centre falls
  // on the link. The point (5, 5) later serves as the tap beside it.
  rt->Place({0.5f, 0.5f}, {1000, 300});
  auto* text = go->AddComponent<engine::ui::Text>();
  text->fontSize = 120;
  text->SetText("<link=\"https://quillon.games/privacy\">CLICK HERE</link>");
  g.Step();
  const engine::Vec2 centre = rt->Position();

  engine::Input::Of(*g.world).InjectPointer(0, engine::TouchPhase::Began, centre);
  g.Step();
  EXPECT_TRUE(LinkTap::Poll(text));
  // Each round lifts its fingers and steps, or the next would begin with a touch still down and
  // count one finger too many.
  engine::Input::Of(*g.world).InjectPointer(0, engine::TouchPhase::Ended, centre);
  g.Step();

  engine::Input::Of(*g.world).InjectPointer(0, engine::TouchPhase::Began, centre);
  engine::Input::Of(*g.world).InjectPointer(1, engine::TouchPhase::Began, centre + engine::Vec2{40, 0});
  g.Step();
  EXPECT_FALSE(LinkTap::Poll(text));
  engine::Input::Of(*g.world).InjectPointer(0, engine::TouchPhase::Ended, centre);
  engine::Input::Of(*g.world).InjectPointer(1, engine::TouchPhase::Ended, centre);
  g.Step();

  engine::Input::Of(*g.world).InjectPointer(0, engine::TouchPhase::Began, {5, 5});
  g.Step();
  EXPECT_FALSE(LinkTap::Poll(text));
  engine::Input::Of(*g.world).InjectPointer(0, engine::TouchPhase::Ended, {5, 5});
  g.Step();
  engine::OpenUrl::SetLauncher(nullptr);
  // Three polls but one address, so the two refused taps did not reach the launcher.
  EXPECT_EQ(opened, std::vector<std::string>{"https://quillon.games/privacy"});
}

}  // namespace

namespace {

TEST(PrivacyAddressesTest, AMissingFileKeepsTheDefaultsAndABadAddressNamesTheFileAndField) {
  const auto dir = std::filesystem::temp_directory_path() / ("mr_privacy_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string error;
  // No privacy.json has been written yet. Its absence is a normal case that gives the defaults and
  // leaves the error empty.
  EXPECT_EQ(PrivacyAddresses::Load(dir.string(), &error).privacyPolicy, PrivacyAddresses{}.privacyPolicy);
  EXPECT_EQ(error, "");
  struct Case {
    const char* json;
    const char* error;
  };
  for (const Case& c : std::vector<Case>{
           {R"({"privacyPolicy": "https://example.org/p"})", ""},
           {R"({"privacyPolicy": "file:///etc/passwd"})", "field privacyPolicy must be an http(s) address"},
           {R"({"termsOfService": 7})", "field termsOfService must be an http(s) address"},
           {R"({"privacyPolicy": "mailto:privacy@example.org"})", "field privacyPolicy must be an http(s) address"},
           {"[1,", "not a JSON object"}}) {
    // The unnamed stream truncates the file and closes at the end of the statement, so Load finds
    // this case's text complete and nothing of the one before.
    std::ofstream(dir / "privacy.json") << c.json;
    error.clear();
    const PrivacyAddresses a = PrivacyAddresses::Load(dir.string(), &error);
    if (*c.error == 0) {
      EXPECT_EQ(error, "") << c.json;
      EXPECT_EQ(a.privacyPolicy, "https://example.org/p");
    } else {
      // The message starts with the full path of the file, followed by a colon and the reason, so
      // a reader knows which file to correct.
      EXPECT_EQ(error, (dir / "privacy.json").string() + ": " + c.error) << c.json;
    }
  }
  std::filesystem::remove_all(dir);
}

TEST_F(FeedbackTest, APressedButtonSwellsAndSettlesBack) {
  engine::GameObject* go = g.world->CreateObject("Btn");
  auto* rt = go->AddComponent<engine::ui::RectTransform>();
  auto* press = go->AddComponent<PressDetector>();
  g.Step();
  engine::ui::PointerEventData e;
  press->OnPointerDown(e);
  g.StepSeconds(0.25f);
  EXPECT_NEAR(rt->LocalScale().x, 1.2f, 1e-4f);
  // Down and up follow each other with no step between, so this swell gets no frames of its own.
  // The scale must still come back to 1.0 and not stop part way.
  press->OnPointerDown(e);
  press->OnPointerUp(e);  // completes the running swell at once, then settles
  g.StepSeconds(0.25f);
  EXPECT_NEAR(rt->LocalScale().x, 1.0f, 1e-4f);
}

}  // namespace

// SDL events in, engine touches and keys out: content units through a high-DPI letterbox, one
// touch at a time, synthetic mouse events ignored, dialogs taking the input while they are open.
#include "engine/sdl/input_router.h"

#include <gtest/gtest.h>

#include "sdl_test_support.h"

namespace wl {
namespace {

// Stands in for real font measuring so that layouts don't depend on a font: width is half the
// pixel size per byte of text and height is 1.25 times it, so "YES" at 40 px measures 60 by 50.
// The fixture's layout callback and the tests that aim at a button both pass it to layoutDialog,
// which keeps their rectangles the same.
TextSize fakeMeasure(const std::string& text, int px) {
  return {0.5 * px * static_cast<double>(text.size()), 1.25 * px};
}

// Positions are in window points, not pixels. The default `which` of 0 stands for a real mouse;
// tests pass SDL_TOUCH_MOUSEID to imitate the mouse events SDL makes up from a touch.
SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Here x and y are fractions of the window from 0 to 1, as SDL reports fingers, unlike the mouse's
// points. Device 1 counts as a real touch device because it differs from SDL_MOUSE_TOUCHID.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The modifier state stays zero; a test that needs Shift sets `keysym.mod` on the returned event.
SDL_Event key(bool down, SDL_Keycode sym, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

class InputRouterTest : public ::testing::Test {
 protected:
  InputRouterTest()
      : engine_(""), dialog_(*engine_), router_(*engine_, dialog_, [this]() -> const DialogLayout* {
          // A null layout tells the router that no dialog is open. Otherwise the top alert is laid
          // out afresh on each call into the one `layout_` member, so the returned pointer shows
          // the newest result and a later call overwrites it.
          if (engine_->alerts().empty()) return nullptr;
          layout_ = layoutDialog(engine_->alerts().back(), 1920, 1280, 4, fakeMeasure);
          return &layout_;
        }) {
    // A 960 x 640 point window drawn at 1920 x 1280 pixels: content scale 4.
    engine_->setContentArea(ContentArea::fit(1920, 1280));
    // Two pixels per window point, then four pixels per content unit: a mouse x of 100 is pixel
    // 200 and content unit 50.
    router_.setWindowGeometry(2, 2, 1920, 1280);
    // A pad over the whole content that holds the touch from its press on, as the game's buttons do.
    pad_ = engine_->newImage(nullptr, "pad.png", 480, 320);
    pad_->x = 240;
    pad_->y = 160;
    padTouch_ = pad_->setTouchListener([this](DisplayObject& self, const TouchEvent& t) {
      touches_.push_back(t);
      // Taking the focus keeps later moves and the release coming here even when they fall outside
      // the pad, such as at x = -25. It has to be given back on Cancelled as well as Ended, or the
      // pad would still hold the focus after a broken-off touch.
      if (t.phase == TouchPhase::Began) engine_->setFocus(&self);
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) engine_->setFocus(nullptr);
      return true;
    });
    keyListener_ = engine_->addKeyListener([this](const KeyEvent& k) {
      keys_.push_back(k.name + (k.down ? " down" : " up"));
      return true;
    });
  }

  // Also asserts that the router claims the event. Pointer events it ignores and repeated keys
  // must still return true.
  void send(const SDL_Event& e) { EXPECT_TRUE(router_.handle(e)); }
  std::vector<TouchPhase> phases() const {
    std::vector<TouchPhase> p;
    for (const TouchEvent& t : touches_) p.push_back(t.phase);
    return p;
  }
  // Answers are recorded by index, which counts from one: NO is 1 and YES is 2. Leaving the dialog
  // by Escape or the back key gives 0.
  void openDialog() {
    engine_->showAlert("Exit App", "Would you like to leave the app?", {"NO", "YES"},
                       [this](AlertAnswer a) { answers_.push_back(a.index); });
  }

  // Declaration order matters: the dialog input and the router are built on the engine, so it
  // comes first and is destroyed after them and after the listener handles.
  testing::TestEngine engine_;
  DialogInput dialog_;
  DialogLayout layout_;
  InputRouter router_;
  Image* pad_ = nullptr;
  std::vector<TouchEvent> touches_;
  std::vector<std::string> keys_;
  TouchListenerHandle padTouch_;
  KeyListenerHandle keyListener_;
  std::vector<int> answers_;
};

using P = TouchPhase;

TEST_F(InputRouterTest, MouseBecomesOneTouchInContentUnitsWhereverItGoes) {
  send(mouseButton(true, 100, 50));
  send(mouseMotion(10, 10));
  send(mouseMotion(-50, 700));  // outside the window: the touch goes on
  send(mouseButton(false, -50, 700));
  ASSERT_EQ(phases(), (std::vector<P>{P::Began, P::Moved, P::Moved, P::Ended}));
  // Points times 2 over 4, so (-50, 700) becomes (-25, 350): positions are not clamped to the
  // content. The start stays at the press, (50, 25), for all four events.
  const double expected[4][2] = {{50, 25}, {5, 5}, {-25, 350}, {-25, 350}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(touches_[i].x, expected[i][0]);
    EXPECT_DOUBLE_EQ(touches_[i].y, expected[i][1]);
    EXPECT_DOUBLE_EQ(touches_[i].xStart, 50);
    EXPECT_DOUBLE_EQ(touches_[i].yStart, 25);
  }
}

// Fractions are scaled by the drawable's pixels and then divided by the content scale: 0.25 of
// 1920 is 480 px, or 120 units, and 0.75 of 1280 is 960 px, or 240 units.
TEST_F(InputRouterTest, FingersUseTheDrawableSize) {
  struct Case {
    float fx, fy;
    double x, y;
  } cases[] = {{0.5f, 0.5f, 240, 160}, {0, 0, 0, 0}, {1, 1, 480, 320}, {0.25f, 0.75f, 120, 240}};
  for (const Case& c : cases) {
    touches_.clear();
    send(finger(SDL_FINGERDOWN, 3, c.fx, c.fy));
    send(finger(SDL_FINGERUP, 3, c.fx, c.fy));
    ASSERT_EQ(phases(), (std::vector<P>{P::Began, P::Ended}));
    EXPECT_NEAR(touches_[0].x, c.x, 1e-4);
    EXPECT_NEAR(touches_[0].y, c.y, 1e-4);
  }
}

// The touch belongs to the pointer that began it. Finger 2 and the mouse press, move and release
// in between without adding a phase or ending finger 1's touch, whose move to 0.6 of the width
// lands at 288.
TEST_F(InputRouterTest, OneTouchAtATime) {
  send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  send(finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));  // a second finger
  send(finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f));
  send(mouseButton(true, 10, 10));  // the mouse meanwhile
  send(finger(SDL_FINGERUP, 2, 0.2f, 0.2f));
  send(finger(SDL_FINGERMOTION, 1, 0.6f, 0.5f));
  send(mouseButton(false, 10, 10));
  send(finger(SDL_FINGERUP, 1, 0.6f, 0.5f));
  ASSERT_EQ(phases(), (std::vector<P>{P::Began, P::Moved, P::Ended}));
  EXPECT_NEAR(touches_[1].x, 288, 1e-4);
  EXPECT_FALSE(router_.touchActive());
  // Once the first touch is over the next one starts.
  send(finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));
  EXPECT_EQ(phases().back(), P::Began);
}

// SDL can report one physical press as both a mouse and a finger event, so without this filter a
// tap would count twice.
TEST_F(InputRouterTest, IgnoresSyntheticAndOtherButtonEvents) {
  send(mouseButton(true, 100, 100, SDL_TOUCH_MOUSEID));
  send(mouseMotion(120, 100, SDL_TOUCH_MOUSEID));
  send(mouseButton(false, 120, 100, SDL_TOUCH_MOUSEID));
  send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  send(finger(SDL_FINGERUP, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  send(mouseButton(true, 100, 100, 0, SDL_BUTTON_RIGHT));
  send(mouseButton(false, 100, 100, 0, SDL_BUTTON_RIGHT));
  send(mouseMotion(50, 50));  // hovering is not a touch
  EXPECT_TRUE(touches_.empty());
  SDL_Event other{};
  other.type = SDL_USEREVENT;
  // False is for event types the router has no use for, in contrast to the ignored pointer events
  // above, which it claims.
  EXPECT_FALSE(router_.handle(other));
}

TEST_F(InputRouterTest, AnOpenDialogTakesThePointer) {
  openDialog();
  // Window points are half the pixels of the layout.
  const PixelRect yes = layoutDialog(engine_->alerts().back(), 1920, 1280, 4, fakeMeasure).buttons[1];
  const int px = static_cast<int>((yes.x + yes.w / 2) / 2), py = static_cast<int>((yes.y + yes.h / 2) / 2);
  send(mouseButton(true, px, py));
  send(mouseButton(false, px, py));
  EXPECT_EQ(answers_, std::vector<int>{2});
  EXPECT_TRUE(touches_.empty());
  EXPECT_TRUE(engine_->alerts().empty());
}

// A press that a dialog interrupted stays dead after the dialog closes: its remaining move and
// release are swallowed, and a fresh press is needed to begin another touch.
TEST_F(InputRouterTest, TheGamesTouchEndsWhenADialogOpens) {
  send(mouseButton(true, 100, 100));
  openDialog();
  send(mouseMotion(110, 100));
  engine_->answerTopAlert(0);
  send(mouseMotion(120, 100));  // the dialog is gone, the finger still down
  send(mouseButton(false, 120, 100));
  EXPECT_EQ(phases(), (std::vector<P>{P::Began, P::Cancelled}));  // told once, when the dialog opened
  send(mouseButton(true, 100, 100));
  EXPECT_EQ(phases().back(), P::Began);
}

TEST_F(InputRouterTest, LosingFocusCancelsTheTouch) {
  send(mouseButton(true, 100, 100));
  router_.cancelTouch();
  send(mouseMotion(110, 100));
  send(mouseButton(false, 110, 100));
  EXPECT_EQ(phases(), (std::vector<P>{P::Began, P::Cancelled}));
  // Cleared by the pad's own listener when Cancelled reached it.
  EXPECT_EQ(engine_->focus(), nullptr);
}

TEST_F(InputRouterTest, LosingFocusLetsGoOfADialogButton) {
  openDialog();
  const PixelRect no = layoutDialog(engine_->alerts().back(), 1920, 1280, 4, fakeMeasure).buttons[0];
  send(mouseButton(true, static_cast<int>((no.x + no.w / 2) / 2), static_cast<int>((no.y + no.h / 2) / 2)));
  // `pressed` counts buttons from one, with 0 for none, so NO is 1 although it is `buttons[0]`.
  EXPECT_EQ(dialog_.state().pressed, 1);
  router_.cancelTouch();
  EXPECT_EQ(dialog_.state().pressed, 0);
  EXPECT_TRUE(answers_.empty());
  EXPECT_FALSE(engine_->alerts().empty());
}

// Escape and the back key share one name, and letters take SDL's upper-case key name. Seven events
// give six entries because the repeat is dropped.
TEST_F(InputRouterTest, KeysReachTheGameByName) {
  send(key(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
  send(key(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true));  // held: repeats are not new presses
  send(key(false, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
  send(key(true, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK));
  send(key(false, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK));
  send(key(true, SDLK_a, SDL_SCANCODE_A));
  send(key(false, SDLK_a, SDL_SCANCODE_A));
  EXPECT_EQ(keys_, (std::vector<std::string>{"back down", "back up", "back down", "back up", "A down", "A up"}));
}

// The first button starts out selected, so Return alone answers 1, and Right moves to the second.
// Escape answers 0 whatever is selected.
TEST_F(InputRouterTest, AnOpenDialogTakesTheKeys) {
  struct Case {
    std::vector<SDL_Keycode> keys;
    int answer;
  } cases[] = {
      {{SDLK_RETURN}, 1},
      {{SDLK_RIGHT, SDLK_RETURN}, 2},
      {{SDLK_RIGHT, SDLK_LEFT, SDLK_KP_ENTER}, 1},
      {{SDLK_RIGHT, SDLK_ESCAPE}, 0},
      {{SDLK_AC_BACK}, 0},
  };
  for (const Case& c : cases) {
    answers_.clear();
    openDialog();
    for (SDL_Keycode k : c.keys) {
      const SDL_Scancode code = SDL_GetScancodeFromKey(k);
      send(key(true, k, code));
      send(key(false, k, code));  // the release stays with the dialog, even once it is closed
    }
    EXPECT_EQ(answers_, std::vector<int>{c.answer});
    // The message is evaluated on failure alone, so `front()` is not called on an empty list.
    EXPECT_TRUE(keys_.empty()) << keys_.front();
  }
}

// Shift+Tab moves the focus to the single target, and Space then acts as a finger on it: press and
// release become Began and Ended at the pad's centre, (240, 160). The key listener hears none of
// these keys.
TEST_F(InputRouterTest, InKeyboardPlayTheKeysTouchTheFocusedTarget) {
  engine_->setKeyboardPlay(true);
  FocusOrderHandle order =
      engine_->addFocusOrder([this] { return std::vector<FocusTarget>{focusTargetOf(*pad_, "pad")}; });
  SDL_Event shiftTab = key(true, SDLK_TAB, SDL_SCANCODE_TAB);
  shiftTab.key.keysym.mod = KMOD_LSHIFT;
  send(shiftTab);
  send(key(false, SDLK_TAB, SDL_SCANCODE_TAB));
  ASSERT_TRUE(engine_->keyboardFocus());
  send(key(true, SDLK_SPACE, SDL_SCANCODE_SPACE));
  send(key(true, SDLK_SPACE, SDL_SCANCODE_SPACE, true));  // a repeat is no new press
  send(key(false, SDLK_SPACE, SDL_SCANCODE_SPACE));
  EXPECT_EQ(phases(), (std::vector<P>{P::Began, P::Ended}));
  EXPECT_EQ(touches_[0].x, 240);
  EXPECT_EQ(touches_[0].y, 160);
  EXPECT_TRUE(keys_.empty()) << "the focus took them: " << keys_.front();
}

// Shift changes the name of Tab alone: Shift+Down is still "down", and Ctrl+Tab is plain "tab".
// Keys without a special name, such as F5, fall back to SDL's.
TEST(KeyNames, BackThePlayingKeysAndSdlNames) {
  struct Case {
    SDL_Keycode key;
    Uint16 mod;
    const char* name;
  } cases[] = {
      {SDLK_ESCAPE, KMOD_NONE, "back"},     {SDLK_AC_BACK, KMOD_NONE, "back"},
      {SDLK_TAB, KMOD_NONE, "tab"},         {SDLK_TAB, KMOD_LSHIFT, "shift+tab"},
      {SDLK_TAB, KMOD_RSHIFT, "shift+tab"}, {SDLK_TAB, KMOD_CTRL, "tab"},
      {SDLK_LEFT, KMOD_NONE, "left"},       {SDLK_RIGHT, KMOD_NONE, "right"},
      {SDLK_UP, KMOD_NONE, "up"},           {SDLK_DOWN, KMOD_SHIFT, "down"},
      {SDLK_SPACE, KMOD_NONE, "space"},     {SDLK_RETURN, KMOD_NONE, "return"},
      {SDLK_KP_ENTER, KMOD_NONE, "return"}, {SDLK_a, KMOD_NONE, "A"},
      {SDLK_F5, KMOD_NONE, "F5"},
  };
  for (const Case& c : cases) EXPECT_EQ(keyName(c.key, c.mod), c.name) << c.name;
}

}  // namespace
}  // namespace wl

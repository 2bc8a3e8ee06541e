/*
 * Builds the parents screen and runs it until the visitor leaves. The pictures are made first,
 * then the decoration, focus order and buttons work on those same images through items_. A press
 * on a link looks up its target for the current store and either opens something or fades a group
 * of panels in. The back button and the back key both end in teardown, which stops the screen's
 * activity and starts the move to the title.
 */
#include "scenes/parents/parents_scene.h"

#include <utility>

#include "scenes/parents/parents_focus.h"
#include "shell/app.h"
#include "shell/leave_to.h"
#include "shell/store_settings.h"

namespace wl::parents {

namespace {

// Long enough for the finger that held the title's parents button to have let go.
constexpr double kBackButtonArmMs = 350;
// Here the back key waits as long as the back button; the puzzles answer it sooner.
constexpr double kLeaveDelayMs = 200;
constexpr double kPanelFadeMs = 600;

}  // namespace

ParentsScene::ParentsScene(App& app, Group& group) : app_(app), engine_(app.engine()), group_(group) {}

void ParentsScene::build() {
  // The sound is loaded before any button is attached, since each press plays this handle.
  buttonSound_ = engine_.loadSound(kButtonSound);

  // This has to come before everything below: item() dereferences items_, whose entries are null
  // until the pictures exist.
  makePictures();

  DecorationParts d;
  d.raised = {&item(Item::BackButton), &item(Item::IllustratorLink), &item(Item::PublisherLink),
              &item(Item::WebsiteLink), &item(Item::RateLink)};
  d.plants = {&item(Item::Plant1), &item(Item::Plant2), &item(Item::Plant3), &item(Item::Plant4)};
  d.fish = &item(Item::Fish);
  d.smallFish = &item(Item::SmallFish);
  d.jellyLegs = &item(Item::JellyLegs);
  d.jellyHead = &item(Item::JellyHead);
  decoration_.emplace(d);

  // The order is worked out again at each call, so it follows the images' current positions.
  subs_.add(engine_.addFocusOrder([this] { return parentsFocusOrder(items_); }));
  subs_.add(engine_.addFrameListener([this] { listenforback(); }));
  subs_.add(engine_.addFrameListener([this] { decoration_->run(); }));

  // The links attach as soon as they are made, but the back button waits for this timer.
  // backButton_ is set by makeButtons just below, long before the 350 ms are over.
  subs_.add(engine_.addTimer(kBackButtonArmMs, [this] { armBackButton(); }));
  makeButtons();
}

void ParentsScene::makePictures() {
  const std::string& language = app_.language();
  for (const PictureSpec& spec : pictures()) {
    Image* img = engine_.newImage(&group_, pictureFile(spec, language), spec.place.width, spec.place.height);
    img->label = spec.label;
    putAt(*img, spec.place);
    img->xScale = spec.xScale;
    img->yScale = spec.yScale;
    img->alpha = spec.alpha;
    items_[index(spec.item)] = img;
  }
  // The picture is made and then hidden, not left out, so that item() and the focus order still
  // find an image in its slot.
  if (!linkShown(app_.globals().storefront, Link::Website)) item(Item::WebsiteLink).alpha = 0;
}

// The buttons are held by unique_ptr, so the returned reference stays good when the vector grows.
// backButton_ depends on this, because up to twelve more buttons are added after it.
PressButton& ParentsScene::addButton(Item p, PressButton::AfterAction after, std::function<void()> action) {
  buttons_.push_back(std::make_unique<PressButton>(
      engine_, item(p), after, [this] { engine_.playSound(buttonSound_); }, std::move(action)));
  return *buttons_.back();
}

void ParentsScene::makeButtons() {
  backButton_ = &addButton(Item::BackButton, PressButton::AfterAction::StayDim, [this] { teardown(); });

  const Storefront store = app_.globals().storefront;
  constexpr std::pair<Item, Link> kLinkItems[] = {{Item::RateLink, Link::Rate},
                                                  {Item::IllustratorLink, Link::Illustrator},
                                                  {Item::PublisherLink, Link::Publisher},
                                                  {Item::WebsiteLink, Link::Website}};
  for (const auto& [p, link] : kLinkItems) {
    const LinkTarget& target = linkTarget(store, link);
    // The lambda may keep a reference to the target because linkTarget returns entries of constant
    // tables that last as long as the program.
    addButton(p, PressButton::AfterAction::Brighten, [this, &target] { follow(target); }).attach();
  }

  // Only a Nook build ever shows the panels; elsewhere they stay unseen and inert.
  if (!app_.globals().flags.nookapp) return;
  for (std::size_t i = 0; i < kPanelCount; ++i) {
    PressButton& b = addButton(panel(i), PressButton::AfterAction::Brighten, [this, i] { openPanel(i); });
    // Set before attaching, so that a release during a fade puts the panel at the alpha the last
    // reveal is heading for, not always at 1.
    b.setBrightAlpha([this, i] { return panelShown_[i] ? 1.0 : 0.0; });
    b.attach();
  }
}

void ParentsScene::armBackButton() { backButton_->attach(); }

void ParentsScene::follow(const LinkTarget& target) {
  switch (target.action) {
    case LinkAction::Nothing:
      break;
    case LinkAction::OpenAddress:
      engine_.openURL(target.address);
      break;
    case LinkAction::OpenRatingTarget:
      app_.openRatingTarget();
      break;
    case LinkAction::RevealIllustratorPanels:
      reveal(true);
      break;
    case LinkAction::RevealPublisherPanels:
      reveal(false);
      break;
  }
}

// Shows one group and hides the other in the same pass. With false, panel 0 compares true with
// false and fades out, while panel 5 compares false with false and fades in.
void ParentsScene::reveal(bool illustratorsGroup) {
  // A reveal that overtakes another starts from wherever the panels have got to.
  for (FadeHandle& f : panelFades_) f.reset();
  for (std::size_t i = 0; i < kPanelCount; ++i) {
    const bool shown = isIllustratorPanel(i) == illustratorsGroup;
    panelShown_[i] = shown;
    panelFades_[i] = engine_.fadeTo(&item(panel(i)), shown ? 1 : 0, kPanelFadeMs);
  }
}

void ParentsScene::openPanel(std::size_t i) {
  // Panel i opens entry i of the app list, so that list must keep the order of the panel items.
  engine_.showStorePopup(StorePopupMode::Page, store::kNookParentsPanelApps[i]);
}

void ParentsScene::listenforback() {
  // The flag stays up for a while; the teardown ends the poll, so that it answers only once.
  if (app_.globals().switchscene) teardown();
}

void ParentsScene::teardown() {
  // The back button and the back poll can both arrive here; the flag lets only the first one start
  // the move.
  if (leaving_) return;
  leaving_ = true;
  // Clearing these before the buttons are detached also drops a pending arming timer, which could
  // otherwise attach the back button again when the back key is used within the first 350 ms.
  subs_.clear();
  // The buttons are detached but not destroyed, because this call may be running inside the back
  // button's own action.
  for (auto& b : buttons_) b->detach();

  engine_.stopAllSounds();
  buttonSound_.reset();

  leaveTimer_ = leaveTo(app_, "title", kLeaveDelayMs);
}

}  // namespace wl::parents

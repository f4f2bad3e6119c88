// The store's page strip, its dots and its two sections.
#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "store/store_fixture.h"
#include "store/store_page_dots_controller.h"
#include "store/store_scroll_rect_snap.h"
#include "store/store_sections_controller.h"

namespace torre {
namespace {

// A store with a five-page strip, wired by hand. Page i sits at 300 * i on the strip, so the strip
// shows it when its own x is -300 * i: 0 for the first page and -1200 for the last.
class PagesTest : public StoreTest {
 protected:
  // Five pages 300 units apart on a strip, layout units equal to world units.
  void SetUp() override {
    StoreTest::SetUp();
    platform::GameObject* view = platform::GameObject::Create("view");
    platform::GameObject* strip = platform::CreateUIObject("panel", &view->transform());
    snap = view->AddComponent<StoreScrollRectSnap>();
    snap->panel = strip->GetComponent<platform::RectTransform>();
    snap->lerpEase = 10;
    const char* names[] = {"Shapes", "Fruits", "Objects", "Emojis", "Planetas"};
    dots = view->AddComponent<StorePageDotsController>();
    // The alphas are percentages: 100 becomes a colour alpha of 1.0 and 40 becomes 0.4.
    dots->alphaActivado = 100;
    dots->alphaDesactivado = 40;
    for (int i = 0; i < 5; ++i) {
      platform::GameObject* page = platform::CreateUIObject(names[i], &strip->transform());
      page->GetComponent<platform::RectTransform>()->SetAnchoredPosition({300.0f * static_cast<float>(i), 0});
      snap->pages.push_back(page);
      dots->dots.push_back(platform::CreateUIObject("dot", &view->transform())->AddComponent<platform::Image>());
    }
    snap->spdc = dots;
    snap->center = platform::CreateUIObject("center", &view->transform())->GetComponent<platform::RectTransform>();
    snap->pageText = platform::CreateUIObject("title", &view->transform())->AddComponent<platform::Text>();
    // The store has to exist before its fields are set. It and the snap then point at each other:
    // the buttons act on the store, which moves the strip, and the snap reaches the store through
    // sc.
    MakeStore();
    store->ssrn = snap;
    store->nextPageBtn = platform::CreateUIObject("next")->AddComponent<platform::Button>();
    store->prevPageBtn = platform::CreateUIObject("prev")->AddComponent<platform::Button>();
    snap->sc = store;
  }

  [[nodiscard]] float StripX() const { return snap->panel->anchoredPosition().x; }
  void MoveStrip(float x) { snap->panel->SetAnchoredPosition({x, 0}); }

  StoreScrollRectSnap* snap = nullptr;
  StorePageDotsController* dots = nullptr;
  const platform::PointerEventData event{};
};

TEST_F(PagesTest, TheStripComesToRestExactlyOnEachPage) {
  // The first step lets the snap measure the page distance and set the title and buttons, which
  // are checked before any move.
  Step();
  EXPECT_EQ(snap->pageDistance, 300);
  EXPECT_EQ(snap->pageText->text, "Shapes");
  EXPECT_FALSE(store->prevPageBtn->interactable());
  EXPECT_TRUE(store->nextPageBtn->interactable());
  for (int page = 1; page < 5; ++page) {
    store->OnNextPage();
    Steps(120);
    EXPECT_NEAR(StripX(), -300.0f * static_cast<float>(page), 0.01f);
  }
  // The page object is named "Planetas", so the title is a text chosen for that name and not the
  // name itself.
  EXPECT_EQ(snap->pageText->text, "Planets");
  EXPECT_FALSE(store->nextPageBtn->interactable());
  EXPECT_TRUE(store->prevPageBtn->interactable());
  store->OnNextPage();  // nothing further
  EXPECT_EQ(snap->minPageNum, 4);
  // Four calls without a step between them go back four pages: the page changes at the call, and
  // the strip catches up during the steps that follow.
  for (int i = 0; i < 4; ++i) store->OnPrevPage();
  Steps(120);
  EXPECT_NEAR(StripX(), 0, 0.01f);
  EXPECT_FALSE(store->prevPageBtn->interactable());
}

TEST_F(PagesTest, DraggingBeyondEitherEndHoldsTheStripAtThatEnd) {
  Step();
  // The drag is begun and never ended, so both limits are checked while it is under way.
  snap->StartDrag(event);
  MoveStrip(140);
  Step();
  EXPECT_FLOAT_EQ(StripX(), 0);
  // The last page rests at -300 * 4 = -1200, so the strip is brought back by 300 units.
  MoveStrip(-1500);
  Step();
  EXPECT_FLOAT_EQ(StripX(), -1200);
  EXPECT_EQ(snap->minPageNum, 4);
}

TEST_F(PagesTest, ASwipeOfEightyUnitsAlreadyMakesTheNextPageCurrent) {
  Step();
  platform::InputFeed::FingerDown(0, {500, 900});
  Step();
  snap->StartDrag(event);
  // The finger goes from 500 to 420, 80 units to the left, which gives the direction -1.
  platform::InputFeed::FingerMove(0, {420, 900});
  Step();
  snap->Dragging(event);
  EXPECT_EQ(snap->dragDirection, -1);
  MoveStrip(-80);
  Step();
  // The reference point moves against the strip, by 80 / 278 * 250, about 71.9 units. Page 0 is
  // now at -80, about 151.9 from it, and page 1 at 220, about 148.1 from it, so page 1 is just the
  // nearer. Measured from 0, page 0 would still win by 80 to 220.
  EXPECT_NEAR(snap->center->transform().localPosition().x, 80.0f / 278.0f * 250.0f, 0.01f);
  Step();  // the page is judged against the shifted reference point
  EXPECT_EQ(snap->minPageNum, 1);
  EXPECT_EQ(snap->pageText->text, "Fruits");
  snap->EndDrag(event);
  // The reference point returns to 0 at once, where page 0 would be nearer again; the strip still
  // has to glide on to page 1, the page chosen during the drag.
  EXPECT_FLOAT_EQ(snap->center->transform().localPosition().x, 0);
  Steps(120);
  EXPECT_NEAR(StripX(), -300, 0.01f);
}

TEST_F(PagesTest, TheCurrentDotIsOpaqueAndTheOthersFaint) {
  Step();
  snap->NextPage(true);
  // No step is taken after NextPage, so the dots have to be repainted by the call itself.
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(dots->dots[i]->color.a, i == 1 ? 1.0f : 0.4f) << i;
}

TEST_F(PagesTest, APageWithAnotherNameHasNoTitle) {
  snap->pages[2]->name = "Extras";
  Step();
  // Two moves lead from page 0 to the renamed page 2, where the title has to be empty rather than
  // keep an earlier page's text.
  snap->NextPage(true);
  snap->NextPage(true);
  EXPECT_EQ(snap->pageText->text, "");
}

// Two flexible fillers place the indicator: left 0 and right 0.5 for balls, the reverse for
// skills. Choosing a tab sets the goal, and each step brings the widths nearer to it.
TEST_F(StoreTest, TheSectionIndicatorGlidesToTheChosenTab) {
  platform::GameObject* tabs = platform::CreateUIObject("tabs");
  auto* sections = tabs->AddComponent<StoreSectionsController>();
  sections->gm = run;
  sections->damp = 10;
  sections->sectionBalls = platform::CreateUIObject("balls", &tabs->transform());
  sections->sectionSkills = platform::CreateUIObject("skills", &tabs->transform());
  sections->fillerIzq = platform::CreateUIObject("izq", &tabs->transform())->AddComponent<platform::LayoutElement>();
  sections->fillerDer = platform::CreateUIObject("der", &tabs->transform())->AddComponent<platform::LayoutElement>();
  sections->fillerIzq->flexibleWidth = 0;
  sections->fillerDer->flexibleWidth = 0.5f;
  Step();
  EXPECT_TRUE(sections->sectionBalls->activeSelf());
  EXPECT_FALSE(sections->sectionSkills->activeSelf());
  sections->MostrarSkills();
  EXPECT_EQ(run->clicks, 2);
  Step(0.05f);
  // damp * step is 10 * 0.05 = 0.5, so one step covers half of the way from 0 to 0.5.
  EXPECT_NEAR(sections->fillerIzq->flexibleWidth, 0.25f, 1e-4f);
  Steps(60, 0.05f);
  EXPECT_FLOAT_EQ(sections->fillerIzq->flexibleWidth, 0.5f);
  // Halving the distance alone would leave a tiny width above 0, which EXPECT_FLOAT_EQ refuses, so
  // the glide has to land on its end exactly.
  EXPECT_FLOAT_EQ(sections->fillerDer->flexibleWidth, 0);
}

}  // namespace
}  // namespace torre

/*
 * Checks how grids, vertical groups and scrolling lists place their children, with positions
 * worked out by hand from the parent's size. The layout tests set up a group, run a layout pass
 * and read local positions, where y points up and zero is the parent's middle. The list tests
 * share a fixture whose fill callback records each row number it is given, so a test can tell
 * which cells were filled afresh and which were left alone. Scrolling changes the offset of the
 * ScrollRect, and the list catches up when the scene updates, so a test has to update before
 * looking at cells.
 */
#include <gtest/gtest.h>

#include <map>

#include "UiTestSupport.h"
#include "host/ui/Button.h"
#include "host/ui/GridLayoutGroup.h"
#include "host/ui/RecycleList.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "host/ui/VerticalLayoutGroup.h"

using namespace host;

TEST(LayoutTest, OneColumnGridStacksActiveRowsAndSkipsHiddenOnes) {
    GameObject *column = Scene::Main().Create("CEO", true);
    column->GetRectTransform()->SetSize({200, 600});
    auto *grid = column->AddComponent<GridLayoutGroup>();
    // The grid gives this size to its children, replacing the 10 x 10 they are made with.
    grid->cellSize = {160, 150};
    grid->spacing = {0, 20};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 1;
    std::vector<GameObject *> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(uitest::MakeImage(column, "row", {10, 10}));
    }
    rows[1]->SetActive(false);
    UiSystem::Main().LateUpdate();
    // Top of the column is at +300 (pivot in the middle); rows are 150 high, 20 apart.
    EXPECT_FLOAT_EQ(rows[0]->GetRectTransform()->Size().y, 150.0f);
    EXPECT_NEAR(rows[0]->GetTransform().LocalPosition().y, 300 - 75, 1e-3f);
    // With the middle row hidden, the last one moves up into the second slot: 300 - 170 - 75 = 55.
    // Once the middle row is shown again it drops to the third slot, at -115.
    EXPECT_NEAR(rows[2]->GetTransform().LocalPosition().y, 300 - 170 - 75, 1e-3f);
    rows[1]->SetActive(true);
    // True means a layout was done. The grid must notice by itself that a child became active.
    EXPECT_TRUE(grid->LayoutIfChanged());
    EXPECT_NEAR(rows[2]->GetTransform().LocalPosition().y, 300 - 340 - 75, 1e-3f);
    EXPECT_FALSE(grid->LayoutIfChanged()); // nothing changed since
}

TEST(LayoutTest, FlexibleGridWrapsRowsAndVerticalGroupStacksOwnHeights) {
    GameObject *panel = Scene::Main().Create("Panel", true);
    panel->GetRectTransform()->SetSize({500, 500});
    auto *grid = panel->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    // The checks below show the order: the first value insets the left edge by 20, the third the
    // top edge by 30.
    grid->padding = {20, 0, 30, 0};
    std::vector<GameObject *> cells;
    for (int i = 0; i < 6; ++i) {
        cells.push_back(uitest::MakeImage(panel, "cell", {1, 1}));
    }
    grid->LayoutNow();
    // (500 - 20 + 10) / 110 = 4 columns.
    EXPECT_NEAR(cells[3]->GetTransform().LocalPosition().x, -250 + 20 + 3 * 110 + 50, 1e-3f);
    // The fifth cell opens the second row, so its x returns to the left edge, -180, and its y is
    // one step of 110 lower, at 60. Spacing is added before dividing by 110 because the last
    // column has no gap after it.
    EXPECT_NEAR(cells[4]->GetTransform().LocalPosition().x, -250 + 20 + 50, 1e-3f);
    EXPECT_NEAR(cells[4]->GetTransform().LocalPosition().y, 250 - 30 - 110 - 50, 1e-3f);

    GameObject *list = Scene::Main().Create("List", true);
    list->GetRectTransform()->SetSize({300, 1000});
    auto *vertical = list->AddComponent<VerticalLayoutGroup>();
    vertical->spacing = 5;
    // Only the width is taken over, so a grows from 50 to 300 wide while both children keep their
    // own heights.
    vertical->childControlWidth = true;
    GameObject *a = uitest::MakeImage(list, "a", {50, 100});
    GameObject *b = uitest::MakeImage(list, "b", {50, 40});
    vertical->LayoutNow();
    EXPECT_FLOAT_EQ(a->GetRectTransform()->Size().x, 300.0f);
    // Child a takes 100 plus a gap of 5 from the top at 500, and half of b's 40 goes off again,
    // which puts b's middle at 375.
    EXPECT_NEAR(b->GetTransform().LocalPosition().y, 500 - 105 - 20, 1e-3f);
}

namespace {

// A research-style list: a 1000 x 800 viewport with 200-high rows.
struct ListFixture : ::testing::Test {
    GameObject *scroll = nullptr;
    RecycleList *list = nullptr;
    ScrollRect *rect = nullptr;
    // Row numbers in the order the callback got them. Tests clear it before a step to see just the
    // fills that step causes.
    std::vector<int> filled;
    void SetUp() override {
        UiSystem::Main().SetScreenSize({540, 960});
        GameObject *canvas = uitest::MakeCanvas(nullptr, "Canvas", 0);
        scroll = uitest::MakeImage(canvas, "Scroll", {1000, 800});
        GameObject *viewport = uitest::MakeImage(scroll, "Viewport", {1000, 800});
        GameObject *content = viewport->CreateChild("Content", true);
        GameObject *cell = uitest::MakeImage(content, "Cell", {1000, 200});
        cell->CreateChild("Name", true)->AddComponent<Text>();
        rect = scroll->AddComponent<ScrollRect>();
        list = scroll->AddComponent<RecycleList>();
        list->cellSize = {1000, 200};
        ASSERT_TRUE(list->Init([this](GameObject *c, int index) {
            filled.push_back(index);
            c->Find("Name")->GetComponent<Text>()->SetText("row " + std::to_string(index));
        }));
        // The canvas is fitted here because the tests call ShowList before any frame has run.
        UiSystem::Main().FitCanvases();
    }
    std::string TextOf(int index) const {
        // A row without a cell in view gives null, which is turned into an empty text here.
        GameObject *c = list->VisibleCell(index);
        return c ? c->Find("Name")->GetComponent<Text>()->GetText() : "";
    }
};

} // namespace

TEST_F(ListFixture, MakesCellsOnlyForVisibleRowsAndCallsBackFromOne) {
    list->ShowList(50);
    EXPECT_EQ(list->CellObjectCount(), 4); // 800 / 200
    EXPECT_EQ(filled, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(TextOf(1), "row 1");
    EXPECT_EQ(list->VisibleCell(5), nullptr);
    EXPECT_NEAR(rect->Content()->Size().y, 50 * 200.0f, 1e-3f);

    // Scroll half a row: five rows show, one new cell.
    filled.clear();
    rect->SetOffset({0, 100});
    uitest::Frame();
    Scene::Main().Update(1.0f / 60.0f);
    // At offset 100 the view covers 100 to 900, so rows 1 to 5 each show in part. Rows 1 to 4 keep
    // their cells and are not filled again.
    EXPECT_EQ(filled, (std::vector<int>{5}));
    EXPECT_EQ(list->CellObjectCount(), 5);
    // Far down: the same five cells are reused.
    filled.clear();
    // Offset 8000 puts the top of row 41 exactly at the top of the view. Rows 41 to 44 fill its
    // 800 pixels, so four cells are filled and the fifth is spare.
    rect->SetOffset({0, 200 * 40});
    Scene::Main().Update(1.0f / 60.0f);
    EXPECT_EQ(list->CellObjectCount(), 5);
    EXPECT_EQ(filled, (std::vector<int>{41, 42, 43, 44}));
    EXPECT_EQ(TextOf(44), "row 44");
    EXPECT_EQ(list->VisibleCell(1), nullptr);
    // The end clamps: row 50 is the last one shown.
    rect->SetOffset({0, 1e9f});
    Scene::Main().Update(1.0f / 60.0f);
    EXPECT_NE(list->VisibleCell(50), nullptr);
    // The content is 10000 high and the view 800, so the offset stops at 9200.
    EXPECT_NEAR(rect->Offset().y, 50 * 200.0f - 800.0f, 1e-3f);
}

// Reopened lists scroll back to the top; out-of-range rows clamp to the ends; an empty list shows nothing.
TEST_F(ListFixture, ScrollToBringsARowToTheTopAndClampsOutOfRangeRows) {
    list->ShowList(50);
    rect->SetOffset({0, 200 * 30});
    Scene::Main().Update(1.0f / 60.0f);
    ASSERT_EQ(list->VisibleCell(1), nullptr);

    struct Case {
        int index;
        int top; // the row whose cell sits at the top of the view
    };
    // Rows below 1 go to row 1. Row 500 stops at the end of the list: offset 9200 leaves 46 rows
    // above the view, so row 47 is on top.
    for (const Case &c : {Case{1, 1}, Case{7, 7}, Case{0, 1}, Case{-3, 1}, Case{500, 47}}) {
        SCOPED_TRACE(c.index);
        filled.clear();
        // No scene update follows, so ScrollTo itself has to fill the cells it brings into view.
        list->ScrollTo(c.index);
        ASSERT_NE(list->VisibleCell(c.top), nullptr);
        EXPECT_EQ(TextOf(c.top), "row " + std::to_string(c.top));
        EXPECT_EQ(list->VisibleCell(c.top - 1), nullptr);
        EXPECT_LE(list->CellObjectCount(), 5);
    }

    filled.clear();
    // With no rows, neither scrolling nor refreshing may call the fill callback.
    list->ShowList(0);
    list->ScrollTo(1);
    list->RefreshVisible();
    EXPECT_TRUE(filled.empty());
    EXPECT_EQ(list->VisibleCell(1), nullptr);
}

TEST_F(ListFixture, RefreshRefillsVisibleCellsAndShorterListsHideTheRest) {
    list->ShowList(3);
    EXPECT_EQ(list->CellObjectCount(), 3);
    filled.clear();
    list->RefreshVisible();
    EXPECT_EQ(filled, (std::vector<int>{1, 2, 3}));
    list->ShowList(0);
    EXPECT_EQ(list->VisibleCell(1), nullptr);
    list->ShowList(2);
    // The three cells outlive both the empty list and the shorter one; the spare cell is hidden,
    // not destroyed.
    EXPECT_EQ(list->CellObjectCount(), 3); // reused, not remade
    EXPECT_EQ(TextOf(2), "row 2");
}

TEST_F(ListFixture, DraggingScrollsTheList) {
    list->ShowList(50);
    glm::vec2 at = uitest::ScreenOf(scroll);
    Pointer::Main().Press(at);
    uitest::Frame();
    Pointer::Main().Move(at + glm::vec2(0, 50)); // up by 50 px = 100 reference px at 540 x 960
    uitest::Frame();
    Pointer::Main().Release(at + glm::vec2(0, 50));
    uitest::Frame();
    // Ends any movement left over from the drag before the offset is compared.
    rect->StopMovement();
    EXPECT_NEAR(rect->Offset().y, 100.0f, 0.5f);
}

TEST_F(ListFixture, DraggingFromACellButtonScrollsWithoutClickingIt) {
    // Every row carries a button ("Get" on a research row).
    GameObject *tmpl = rect->Content()->GetGameObject()->Find("Cell");
    // The button goes on the template before ShowList, so the cells made from it carry one too.
    tmpl->AddComponent<Button>();
    list->ShowList(50);
    int clicks = 0;
    GameObject *row2 = list->VisibleCell(2);
    row2->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    glm::vec2 at = uitest::ScreenOf(row2);
    Pointer::Main().Press(at);
    uitest::Frame();
    // The rows scroll along with the pointer, so row 2 can still be under it at the release. The
    // drag has to cancel the click, not the place of the release. The 60 pixels are 120 reference
    // pixels, well over the 100 checked below.
    Pointer::Main().Move(at + glm::vec2(0, 60));
    uitest::Frame();
    Pointer::Main().Release(at + glm::vec2(0, 60));
    uitest::Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(rect->Offset().y, 100.0f);
    // A plain tap on a visible row's button still clicks it.
    rect->StopMovement();
    rect->SetOffset({0, 0});
    // The list has to follow the reset offset before row 1 is looked up, since its cell may have
    // been serving another row. A step of zero does this without letting time pass.
    Scene::Main().Update(0.0f);
    GameObject *row1 = list->VisibleCell(1);
    int taps = 0;
    row1->GetComponent<Button>()->onClick.AddListener([&] { ++taps; });
    Pointer::Main().Tap(uitest::ScreenOf(row1));
    uitest::Frame();
    EXPECT_EQ(taps, 1);
}

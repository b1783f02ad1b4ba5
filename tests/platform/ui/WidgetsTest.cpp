// Toggles, number fields, grids, scroll views and bars, progress bars, drag and drop.
#include "UITestSupport.h"
#include "platform/core/Templates.h"
#include "platform/ui/UIDragDropItem.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIToggle.h"

using namespace eng;
using ui_test::UIFixture;

namespace {

// Wires up each widget under a fresh root, feeds it pointer, text and key input or sets its value
// directly, and checks the values, positions and events that result. Objects from MakeButton write
// what they receive into the shared events list, prefixed with their name, so a test can tell
// which object took a click or a drop. Most tests step a frame after the wiring, before the first
// input or value, so that the components have started.
class Widgets : public UIFixture {};

TEST_F(Widgets, TogglesFlipOnClickActAsRadioButtonsInAGroupAndNameTheCurrentOne) {
    UIPanel* p = MakePanel("P", 0);
    std::vector<UIToggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // Centres 150 apart with a width of 100 leave gaps of 50, so a tap at x 150 lands on T1
        // alone.
        GameObject* go = MakeButton("T" + std::to_string(i), p->transform(), {i * 150.0f, 0});
        auto* t = go->AddComponent<UIToggle>();
        t->group = 1;
        t->startsActive = i == 0;
        // The same handler serves all three toggles and tells them apart through
        // UIToggle::current, which is set only while the event runs.
        EventDelegate::Add(t->onChange, [&changes] {
            changes.push_back(UIToggle::current->gameObject()->name + (UIToggle::current->value() ? "=on" : "=off"));
        });
        toggles.push_back(t);
    }
    StepFrames(1);
    EXPECT_TRUE(toggles[0]->value());
    EXPECT_TRUE(changes.empty());  // the starting value is silent
    Tap({150, 0});
    // The order matters: the old choice reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"T0=off", "T1=on"}));
    EXPECT_EQ(UIToggle::GetActiveToggle(1), toggles[1]);
    Tap({150, 0});  // a radio button stays on
    EXPECT_TRUE(toggles[1]->value());
    EXPECT_EQ(UIToggle::current, nullptr);

    // This toggle is given no group, so unlike the radio buttons a second tap turns it off.
    GameObject* solo = MakeButton("Solo", p->transform(), {0, 200});
    auto* s = solo->AddComponent<UIToggle>();
    StepFrames(1);
    Tap({0, 200});
    EXPECT_TRUE(s->value());
    Tap({0, 200});
    EXPECT_FALSE(s->value());
}

TEST_F(Widgets, NumberFieldsTakeTypedDigitsOnlyWhileSelected) {
    UIPanel* p = MakePanel("P", 0);
    GameObject* go = MakeButton("Speed", p->transform(), {0, 0}, 200, 60);
    auto* input = go->AddComponent<UIInput>();
    input->validation = UIInput::Validation::Integer;
    input->characterLimit = 4;
    input->label = UIRoot::CreateChild("Label", go->transform())->AddComponent<UILabel>();
    std::string submitted;
    EventDelegate::Add(input->onSubmit, [&] { submitted = UIInput::current->value(); });

    // Feeds the text and an optional key for one frame. The key goes up after the step, so a later
    // call with the same key would count as a new press.
    auto type = [this](const std::string& text, KeyCode key = KeyCode::None) {
        Input::BeginFrame();
        Input::FeedText(text);
        if (key != KeyCode::None) Input::FeedKey(key, true);
        StepFrames(1);
        if (key != KeyCode::None) Input::FeedKey(key, false);
    };
    type("12");
    EXPECT_EQ(input->value(), "");  // not selected yet
    Tap({0, 0});
    EXPECT_TRUE(input->isSelected());
    type("-1a2.3");
    // Characters are judged one by one: the leading minus and the digits stay while the letter and
    // the dot drop out. The minus counts towards the limit, so the field is now full.
    EXPECT_EQ(input->value(), "-123");
    type("99");  // the limit is four characters
    EXPECT_EQ(input->value(), "-123");
    type("", KeyCode::Backspace);
    EXPECT_EQ(input->value(), "-12");
    // The bar at the end is a caret drawn only in the label while the field is selected; value()
    // leaves it out.
    EXPECT_EQ(input->label->text, "-12|");
    type("", KeyCode::Return);
    EXPECT_EQ(submitted, "-12");
    EXPECT_FALSE(input->isSelected());
    EXPECT_EQ(input->label->text, "-12");
}

TEST_F(Widgets, GridsPlaceChildrenInRowsOfMaxPerLine) {
    GameObject* go = UIRoot::CreateChild("Grid");
    auto* grid = go->AddComponent<UIGrid>();
    grid->maxPerLine = 3;
    grid->cellWidth = 100;
    grid->cellHeight = 80;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(UIRoot::CreateChild("Cell" + std::to_string(i), go->transform()));
    cells[1]->SetActive(false);  // hidden cells take no place
    grid->Reposition();
    // The four active cells take slots 0 to 3. Cells 0, 2 and 3 fill the first row, and cell 4
    // wraps to the second at y -80, since rows grow downwards.
    EXPECT_EQ(cells[0]->transform()->localPosition, (Vector3{0, 0, 0}));
    EXPECT_EQ(cells[2]->transform()->localPosition, (Vector3{100, 0, 0}));
    EXPECT_EQ(cells[3]->transform()->localPosition, (Vector3{200, 0, 0}));
    EXPECT_EQ(cells[4]->transform()->localPosition, (Vector3{0, -80, 0}));
    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->maxPerLine = 2;
    // Unlike the direct Reposition() call above, this flag leaves the work to the next frame.
    // Vertical order fills columns of two, so cell 2 goes under cell 0 and cell 3 starts the
    // second column.
    grid->repositionNow = true;
    StepFrames(1);
    EXPECT_EQ(cells[3]->transform()->localPosition, (Vector3{100, 0, 0}));
    EXPECT_EQ(cells[2]->transform()->localPosition, (Vector3{0, -80, 0}));
}

TEST_F(Widgets, DraggingAnItemScrollsItsClippedViewWithinTheContentAndMovesTheBar) {
    UIPanel* view = MakePanel("View", 3000);
    view->clipping = UIClipping::SoftClip;
    view->clipSize = {300, 200};
    auto* sv = view->gameObject()->AddComponent<UIScrollView>();
    sv->movement = UIScrollView::Movement::Vertical;
    // Content 600 high, its top at the window's top.
    for (int i = 0; i < 6; ++i) {
        // Centres run from 50 down to -450, so the content spans 100 to -500 while the window
        // shows 100 to -100. That leaves 600 - 200 = 400 units to scroll.
        GameObject* item = MakeButton("Item" + std::to_string(i), view->transform(), {0, 50.0f - i * 100}, 300, 100);
        item->AddComponent<UIDragScrollView>();
    }
    GameObject* barGo = UIRoot::CreateChild("Bar");
    barGo->transform()->localPosition = {400, 0, 0};
    barGo->AddComponent<UISprite>()->SetDimensions(20, 200);
    auto* bar = barGo->AddComponent<UIScrollBar>();
    bar->fillDirection = UIProgressBar::FillDirection::BottomToTop;
    bar->foregroundWidget = UIRoot::CreateChild("Thumb", barGo->transform())->AddComponent<UISprite>();
    sv->verticalScrollBar = bar;
    StepFrames(1);
    EXPECT_NEAR(bar->barSize, 200.0f / 600.0f, 1e-4);
    EXPECT_NEAR(bar->value(), 0, 1e-4);
    Press({0, 0});
    MoveTo({0, 100});
    MoveTo({0, 200});
    Release({0, 200});
    // The press at y 0 is on the border between Item0 and Item1, so either may receive it; neither
    // may take the drag for a click.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Item0:click") +
                  std::count(events.begin(), events.end(), "Item1:click"),
              0);
    EXPECT_NEAR(view->transform()->localPosition->y, 200, 1e-3);
    // The clip offset moves against the panel by the same amount, which keeps the window in place
    // on screen while the content slides. 200 of the 400 units puts the bar at 0.5.
    EXPECT_NEAR(view->clipOffset.y, -200, 1e-3);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3);
    // An item scrolled into the window takes taps where it now is.
    events.clear();
    // Item3 was placed at y -250, and the scroll of 200 has brought it to -50.
    Tap({0, -50});
    EXPECT_EQ(events.back(), "Item3:click");

    // The content never leaves the window.
    Press({0, 0});
    MoveTo({0, 900});
    Release({0, 900});
    // From 200 the drag asks for 1100, but the view stops at 400, where the bottom of the content
    // meets the bottom of the window.
    EXPECT_NEAR(view->transform()->localPosition->y, 400, 1e-3);
    EXPECT_NEAR(bar->value(), 1, 1e-3);
    sv->ResetPosition();
    EXPECT_NEAR(view->transform()->localPosition->y, 0, 1e-3);
    // Moving the bar scrolls the view.
    bar->SetValue(0.25f);
    // A quarter of the 400 units is 100, applied by SetValue itself without a frame.
    EXPECT_NEAR(view->transform()->localPosition->y, 100, 1e-3);
}

TEST_F(Widgets, ProgressBarsFillTheirSpriteOrResizeTheirForeground) {
    GameObject* go = UIRoot::CreateChild("Gauge");
    auto* bar = go->AddComponent<UIProgressBar>();
    auto* fill = UIRoot::CreateChild("Fill", go->transform())->AddComponent<UISprite>();
    fill->type = UISpriteType::Filled;
    bar->foregroundWidget = fill;
    StepFrames(1);
    bar->SetValue(0.3f);
    // A filled sprite takes the value as its fill amount; the plain sprite of the second bar is
    // resized instead.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.3f);
    EXPECT_EQ(fill->fillDirection, UIFillDirection::Horizontal);

    GameObject* go2 = UIRoot::CreateChild("Slider");
    auto* bar2 = go2->AddComponent<UIProgressBar>();
    auto* fg = UIRoot::CreateChild("Fg", go2->transform())->AddComponent<UISprite>();
    fg->SetDimensions(400, 20);
    bar2->foregroundWidget = fg;
    // Five steps give the stops 0, 0.25, 0.5, 0.75 and 1.
    bar2->numberOfSteps = 5;
    int changes = 0;
    EventDelegate::Add(bar2->onChange, [&] { ++changes; });
    StepFrames(1);
    bar2->SetValue(0.6f);  // snaps to 0.5
    EXPECT_FLOAT_EQ(bar2->value(), 0.5f);
    // Half of the starting width of 400, which counts as the full bar.
    EXPECT_EQ(fg->width, 200);
    // 0.55 snaps to 0.5 again, so the value does not change and no second event is sent.
    bar2->SetValue(0.55f);
    EXPECT_EQ(changes, 1);
}

// Keeps what it saw in statics, because the copy that receives these calls is gone by the end of
// the test.
class PaletteItem : public UIDragDropItem {
public:
    static inline GameObject* clonedFrom = nullptr;
    static inline Vector3 endedAt;

protected:
    void OnClone(GameObject* original) override { clonedFrom = original; }
    void OnDragDropEnd() override {
        // Taken before the base handler runs, so it is the place of release whatever that handler
        // does to the copy.
        endedAt = transform()->localPosition;
        UIDragDropItem::OnDragDropEnd();
    }
};

TEST_F(Widgets, DragAndDropClonesOnDragStartFollowsThePointerAndReportsTheDrop) {
    Templates::Register("PaletteCopy", [](Transform* parent) {
        GameObject* go = UIRoot::CreateChild("PaletteCopy", parent);
        go->AddComponent<UISprite>()->SetDimensions(80, 80);
        go->AddComponent<UICollider>();
        go->AddComponent<PaletteItem>();
        return go;
    });
    UIPanel* p = MakePanel("P", 0);
    GameObject* palette = MakeButton("Palette", p->transform(), {-300, 0}, 80, 80, 5);
    auto* item = palette->AddComponent<UIDragDropItem>();
    item->cloneOnDrag = true;
    item->clonePrefab = "PaletteCopy";
    std::string dropSurface = "none";
    item->onDropped = [&](UIDragDropItem* dropped, GameObject* surface) {
        dropSurface = surface ? surface->name : "null";
        // The handler is set on the palette item, but the object it is told about is the copy.
        EXPECT_NE(dropped, item);
    };
    // Spans x 50 to 350 and y -150 to 150, so the release at (150, 20) falls inside it.
    MakeButton("Field", p->transform(), {200, 0}, 300, 300, 0);

    Press({-300, 0});
    // The move of 100 is what starts the drag, and only then is the copy made.
    MoveTo({-200, 0});
    ASSERT_NE(UIDragDropItem::dragged(), nullptr);
    GameObject* copy = UIDragDropItem::dragged()->gameObject();
    EXPECT_NE(copy, palette);
    EXPECT_EQ(PaletteItem::clonedFrom, palette);
    MoveTo({150, 20});
    EXPECT_NEAR(copy->transform()->localPosition->x, 150, 1e-3);
    EXPECT_NEAR(palette->transform()->localPosition->x, -300, 1e-3);  // the palette item stays
    Release({150, 20});
    // The copy has a collider and lies under the pointer as well, yet the surface reported is the
    // one beneath it.
    EXPECT_EQ(dropSurface, "Field");
    EXPECT_NEAR(PaletteItem::endedAt.x, 150, 1e-3);
    EXPECT_NE(std::find(events.begin(), events.end(), "Field:drop:PaletteCopy"), events.end());
    EXPECT_EQ(std::count(events.begin(), events.end(), "Palette:click"), 0);
    // The removal may take until the next frame, so the search waits for one.
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("PaletteCopy"), nullptr);  // the copy goes after the drop
}

}  // namespace

// The home screens' own rules, on their components: the piece-count wheel's slots and
// drags, the library's paging and category order, the own list's paging (also after
// deletions), tab widths and progress texts, and the home page's slides between its
// three pages on the real template.

#include "Audio/AudioMgr.h"
#include "Procedures/Game.h"
#include "Screens/BackgroundTextureAdaptation.h"
#include "Screens/UIAreaView.h"
#include "Screens/UIContent.h"
#include "Screens/UIContentPlayer.h"
#include "Screens/UIDifficulty.h"
#include "Screens/UIHomePage.h"
#include "Screens/UIMenu.h"
#include "Screens/UIPreviewItem.h"
#include "Screens/UIPreviewItemPlayer.h"
#include "StoreFixture.h"
#include "Views/Views.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::ui::PointerEvent;
using engine::ui::RectTransform;

// Builds a wheel entry the way the tests need it: the Text sits on a child named Count, not on the
// entry itself.
engine::Ref<engine::SceneObject> WheelItem(engine::Transform* parent) {
    auto item = engine::SceneObject::Create("Entry", parent);
    engine::SceneObject::Create("Count", &item->transform())->AddComponent<engine::ui::Text>();
    return item;
}

// Carries no component, because the library test only counts the items. It is created inactive, so
// showing it is left to the list.
engine::Ref<engine::SceneObject> Card(engine::Transform* parent) {
    auto item = engine::SceneObject::Create("Card", parent);
    item->SetActive(false);
    return item;
}

// Fixture for the component tests: it registers the small item templates and offers helpers that
// build a wheel, drag it and make pictures.
class HomeScreensTest : public StoreFixture {
protected:
    // The base fixture goes first and the templates last. A test may name "Test/Wheel" or
    // "Test/Card" only after this has run; TearDown undoes the game state before the base fixture
    // ends.
    void SetUp() override {
        StoreFixture::SetUp();
        Game::Reset();
        engine::Resources::RegisterTemplate("Test/Wheel", WheelItem);
        engine::Resources::RegisterTemplate("Test/Card", Card);
    }
    void TearDown() override {
        Game::Reset();
        StoreFixture::TearDown();
    }
    // Uses a fixed step of 1/30 s, so movement per frame does not depend on the speed of the
    // machine; six frames are 0.2 s.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Engine::RunFrame(1.0f / 30.0f);
    }

    // The template name and the seven numbers are set while the object is inactive, so activation
    // finds them in place. The local handle ends with this function, so the returned reference
    // relies on the scene keeping the object.
    static UIDifficulty& MakeWheel() {
        auto object = engine::SceneObject::Create("Wheel");
        object->SetActive(false);
        auto& wheel = object->AddComponent<UIDifficulty>();
        wheel.itemTemplate = "Test/Wheel";
        wheel.number = {"24", "35", "70", "140", "280", "630", "1200"};
        object->SetActive(true);
        return wheel;
    }
    // A wheel without a centre entry yields an empty text, so the comparison fails instead of a
    // null pointer being read.
    static std::string Centre(const UIDifficulty& wheel) {
        const auto* centre = wheel.Centre();
        return centre ? centre->label() : "";
    }
    // A drag along the wheel of `dx` pixels (positive: to the right) in one step.
    static void DragWheel(UIDifficulty& wheel, float dx, bool release = true) {
        // The single step carries the whole distance both as its new position and as its delta: dx
        // = -100 goes from x 500 to 400 with delta -100.
        PointerEvent begin;
        begin.position = {500, 100};
        wheel.OnDragBegin(begin);
        PointerEvent step;
        step.position = {500 + dx, 100};
        step.delta = {dx, 0};
        wheel.OnDragMove(step);
        // With release false the drag stays open, so a caller can look at the entries under the
        // finger; it then has to send OnDragEnd itself.
        if (release)
            wheel.OnDragEnd(step);
    }

    static Picture MakePicture(int i, int number) {
        Picture picture;
        // Pads to two digits so that text order equals number order up to 99: 3 becomes "p03" and
        // sorts before "p24". The own list's test relies on this.
        picture.uniqid = "p" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        picture.number = number;
        picture.group_id = 1;
        return picture;
    }
};

} // namespace

// Seven entries need 2 * 7 - 1 = 13 slots, from -6 to 6: with the first entry in the centre the
// last is in slot 6, and with the last in the centre the first is in slot -6.
TEST_F(HomeScreensTest, WheelSlotsScalesAndBackgroundsForSevenEntries) {
    auto& wheel = MakeWheel();
    const auto& slots = wheel.slots();
    ASSERT_EQ(slots.size(), 13u);
    // Expected values follow the distance from the centre: 150 pixels a slot, a scale of 1 -
    // |slot| / 14 (slot 2 gives 12/14 = 0.857), and a sprite of 0, 1 or 2, where 2 serves all
    // slots from the second outwards.
    const struct {
        int slot;
        float position, scale;
        int sprite;
    } cases[] = {{-6, -900, 0.5714286f, 2}, {-1, -150, 0.9285714f, 1}, {0, 0, 1, 0},
                 {1, 150, 0.9285714f, 1},   {2, 300, 0.8571429f, 2},   {6, 900, 0.5714286f, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // Looked up by signed slot number, not by place in the container, so -6 is a valid key.
        const auto& slot = slots.at(c.slot);
        EXPECT_FLOAT_EQ(slot.position, c.position);
        EXPECT_NEAR(slot.scale, c.scale, 1e-6);
        EXPECT_EQ(slot.sprite, c.sprite);
    }
    EXPECT_EQ(Centre(wheel), "24") << "the first entry starts in the centre, drawn on top";
    // At the start an entry's id is also its slot: id 0 stands at x 0 and id 6 at 900.
    for (const auto& item : wheel.items())
        EXPECT_FLOAT_EQ(RectTransform::Of(item->sceneObject()).anchoredPosition().x,
                        150.0f * static_cast<float>(item->id()));
}

// Checks both sides of the threshold: 99 pixels fall back to the same entry, while exactly 100
// already move on by one.
TEST_F(HomeScreensTest, WheelMovesOneEntryPerHundredPixelsAndStopsAtItsEnds) {
    auto& wheel = MakeWheel();
    DragWheel(wheel, -99, false);
    EXPECT_FLOAT_EQ(RectTransform::Of(wheel.items()[0]->sceneObject()).anchoredPosition().x, -99)
        << "99 pixels move the entries with the finger";
    PointerEvent end;
    wheel.OnDragEnd(end);
    EXPECT_EQ(Centre(wheel), "24");
    EXPECT_FLOAT_EQ(RectTransform::Of(wheel.items()[0]->sceneObject()).anchoredPosition().x, 0)
        << "snapped back";

    // Dragging left brings in the next higher count and dragging right the one before. The steps
    // build on each other, so the order of the rows matters.
    const struct {
        float dx;
        const char* centre;
    } steps[] = {{-100, "35"}, {-100, "70"}, {-100, "140"}, {100, "70"}};
    for (const auto& s : steps) {
        DragWheel(wheel, s.dx);
        EXPECT_EQ(Centre(wheel), s.centre) << s.dx;
    }
    // The wheel stands at "70", the third of seven, so four drags reach "1200" and the other six
    // must change nothing.
    for (int i = 0; i < 10; ++i)
        DragWheel(wheel, -120);
    EXPECT_EQ(Centre(wheel), "1200") << "stops at the last entry";
    // An entry's id changes as the wheel turns and holds its current slot; 0 means the centre.
    EXPECT_EQ(wheel.items().back()->id(), 0);
    // Six drags lead back to the first entry and four more push against that end.
    for (int i = 0; i < 10; ++i)
        DragWheel(wheel, 120);
    EXPECT_EQ(Centre(wheel), "24") << "and at the first";
    EXPECT_EQ(wheel.items().front()->id(), 0);
}

// Covers a list with a part-filled last page, one that fills exactly one page, and an empty one.
// The last pull in each row must add nothing.
TEST_F(HomeScreensTest, LibraryListsPageByEightAndOrderByPieceCount) {
    const struct {
        int pictures;
        std::vector<std::size_t> afterEachPull; // items after the first page, then each pull
    } cases[] = {{20, {8, 16, 20, 20}}, {8, {8, 8}}, {0, {0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pictures);
        auto object = engine::SceneObject::Create("List");
        // Stays inactive until the pictures and the template are set, so that activation can build
        // the first page from them.
        object->SetActive(false);
        auto& list = object->AddComponent<UIContent>();
        auto index = std::make_shared<PictureIndex>();
        std::vector<std::string> ids;
        for (int i = 0; i < c.pictures; ++i) {
            // The index key is unpadded ("p3") while the picture's own uniqid is padded ("p03"),
            // so the id list has to use the form of the keys. Piece counts run from 0 to 4 in
            // turn, which gives 20 pictures four of each count and so plenty of ties.
            index->insert_or_assign("p" + std::to_string(i), MakePicture(i, i % 5));
            ids.push_back("p" + std::to_string(i));
        }
        ids.push_back("gone"); // an id the index lacks is left out, and so is a repeat
        if (c.pictures > 0)
            ids.push_back("p0");
        list.SetPictures(index, ids);
        list.SetUpdateGroup("Test/Card");
        object->SetActive(true);
        // total is the index of the last page, not a number of pages: 20 pictures give 19 / 8 = 2,
        // and 8 give 7 / 8 = 0.
        EXPECT_EQ(list.total, c.pictures == 0 ? 0 : (c.pictures - 1) / 8);
        EXPECT_EQ(list.itemCount(), c.afterEachPull[0]);
        // Element 0 was checked before any pull, so the loop starts at 1.
        for (std::size_t pull = 1; pull < c.afterEachPull.size(); ++pull) {
            list.UpdatePreviewItem();
            EXPECT_EQ(list.itemCount(), c.afterEachPull[pull]) << "pull " << pull;
        }
        // Pages hold the pictures by piece count, most first; equal counts keep their order.
        ASSERT_EQ(list.Ordered().size(), static_cast<std::size_t>(c.pictures));
        // Larger than any piece count used here, so the first picture never enters the tie branch
        // and the starting lastId is never compared.
        int last = 1 << 30;
        std::size_t lastId = 0;
        for (const Picture* picture : list.Ordered()) {
            const int number = picture->number;
            const auto& id = picture->uniqid;
            // The digits after the "p" give the order of creation. With 20 pictures the list has
            // to begin 4, 9, 14, 19 (count 4), then 3, 8, 13, 18 (count 3).
            const auto position = static_cast<std::size_t>(std::stoi(id.substr(1)));
            EXPECT_LE(number, last) << id;
            if (number == last) {
                EXPECT_GT(position, lastId) << id << " keeps its catalogue place among equal counts";
            }
            last = number;
            lastId = position;
        }
        // Removes this case's list at once, so the next case does not run beside it.
        engine::SceneObject::DestroyImmediate(object.get());
    }
}

// The groups go in with sort numbers 3, 1, 2, so insertion order and sorted order differ and the
// test can tell them apart.
TEST_F(HomeScreensTest, CategoriesStartWithAllThenFollowTheirSortNumbers) {
    GroupIndex groups;
    const struct {
        int id, sort;
        const char* name;
        std::vector<std::string> pictures;
    } input[] = {{7, 3, "Three", {"a"}}, {8, 1, "One", {"b", "c"}}, {9, 2, "Two", {"a"}}};
    for (const auto& g : input) {
        Group group;
        group.id = g.id;
        group.sort_num = g.sort;
        group.name = g.name;
        group.group2picture = g.pictures;
        groups.insert_or_assign(g.id, group);
    }
    auto object = engine::SceneObject::Create("Menu");
    auto& menu = object->AddComponent<UIMenu>();
    // Changes the index passed in: it adds the group All under key -1 and reorders the entries,
    // which is why the test reads the result from groups itself.
    menu.CreateAreaTextItem(groups, {}, {}, {});
    std::vector<std::string> order;
    for (const auto& [id, group] : groups)
        order.push_back(group.name);
    EXPECT_EQ(order, (std::vector<std::string>{"All", "One", "Two", "Three"}));
    const Group* all = groups.find(-1);
    ASSERT_NE(all, nullptr);
    // The lists are joined in the order of insertion, before sorting: "a" from Three, "b" and "c"
    // from One, "a" from Two. The repeated "a" stays in; joining after the sort would give b, c,
    // a, a.
    EXPECT_EQ(all->group2picture, (std::vector<std::string>{"a", "b", "c", "a"})) << "in the index's order";

    menu.CreateAreaTextItem(groups, {}, {}, {});
    EXPECT_EQ(groups.size(), 4u) << "a second build finds All and adds none";

    // Inserted last but sorted first, this group shows that a later build sorts again and that All
    // is placed by its sort number, not pinned to the front.
    Group early;
    early.id = 5;
    early.sort_num = -2;
    early.name = "Early";
    groups.insert_or_assign(5, early);
    menu.CreateAreaTextItem(groups, {}, {}, {});
    EXPECT_EQ(groups.begin()->second.name, "Early") << "a sort number below -1 comes before All";
}

TEST_F(HomeScreensTest, BackgroundsStretchOnScreensNarrowerThanNineBySixteen) {
    // Expected sizes are in units of a screen 1080 wide: 1440 x 3200 becomes 1080 x 2400, and the
    // width is then 2400 * 9 / 16 = 1350.
    const struct {
        float w, h;
        bool changed;
        float width, height;
    } screens[] = {
        {1080, 2400, true, 1350, 2400},     // 9:20
        {1440, 3200, true, 1350, 2400},     // the same shape, more pixels
        {1080, 2340, true, 1316.25f, 2340}, // 9:19.5
        {1080, 1920, false, 0, 0},          // exactly 9:16
        {1200, 1920, false, 0, 0},          // wider: a tablet
        {2340, 1080, false, 0, 0},          // landscape
        {1080, 0, false, 0, 0},             // no screen
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
        float width = 0, height = 0;
        EXPECT_EQ(BackgroundTextureAdaptation::SizeFor(s.w, s.h, width, height), s.changed);
        // Where nothing changes, only the returned false counts; the two sizes are not looked at.
        if (s.changed) {
            EXPECT_FLOAT_EQ(width, s.width);
            EXPECT_FLOAT_EQ(height, s.height);
            EXPECT_NEAR(width / height, BackgroundTextureAdaptation::WIDTH_RATIO, 1e-6) << "keeps 9:16";
        }
    }
}

TEST_F(HomeScreensTest, TabWidthsCountUtf16UnitsAndProgressTextsTruncate) {
    // The width is 100 plus 25 per UTF-16 unit. "Église" has 6 units (250) though it takes 7
    // bytes, and the last name is one character outside the basic plane, so it counts as 2 units
    // (150).
    const struct {
        const char* name;
        float width;
    } tabs[] = {{"Animals", 275}, {"山间湖泊", 200}, {"Église", 250}, {"\xF0\x9F\x98\x80", 150}};
    for (const auto& t : tabs)
        EXPECT_FLOAT_EQ(UIAreaView::TabWidth(t.name), t.width) << t.name;
    // The fraction is cut off, not rounded, so 99.9 stays at "99%" and "100%" appears only for a
    // finished picture.
    const struct {
        float progress;
        const char* text;
    } texts[] = {{37.9f, "37%"}, {99.9f, "99%"}, {100, "100%"}, {0, "0%"}};
    for (const auto& t : texts)
        EXPECT_EQ(UIPreviewItem::ProgressText(t.progress), t.text);
}

TEST_F(HomeScreensTest, OwnListPagesByTenAndNeverCreatesAnItemTwiceAfterDeletions) {
    // Unlike "Test/Card", this card needs its component, because the test reads the ids back from
    // the items.
    engine::Resources::RegisterTemplate("Test/OwnCard", [](engine::Transform* parent) {
        auto item = engine::SceneObject::Create("OwnCard", parent);
        item->SetActive(false);
        item->AddComponent<UIPreviewItemPlayer>();
        return item;
    });
    auto object = engine::SceneObject::Create("Own");
    auto& list = object->AddComponent<UIContentPlayer>();
    PictureIndex pictures;
    engine::OrderedMap<std::string, Played> played;
    for (int i = 0; i < 25; ++i) {
        // All pictures share one piece count and all played entries the same values, so the
        // expected order can come only from the ids.
        const Picture picture = MakePicture(i, 5);
        pictures.insert_or_assign(picture.uniqid, picture);
        played.insert_or_assign(picture.uniqid, Played{1, picture.uniqid, 24, 0, 10, false, 0});
    }
    list.SetUpdateGroup2("Test/OwnCard", pictures, played);
    // Again the index of the last page: 25 items at ten a page fill pages 0, 1 and 2.
    EXPECT_EQ(list.total, 2);
    // Takes a fresh copy of the ids on each call, so it has to be called again after every scroll
    // or deletion.
    const auto ids = [&list] {
        std::vector<std::string> out;
        for (const auto* item : list.Items())
            out.push_back(item->id);
        return out;
    };
    ASSERT_EQ(ids().size(), 10u);
    EXPECT_EQ(ids().front(), "p24") << "ids in descending text order";
    EXPECT_EQ(ids().back(), "p15");

    list.Scroll({0, 0.5f});
    EXPECT_EQ(ids().size(), 10u) << "no page before the list is pulled past its bottom";
    // Both ids are on the loaded page, which leaves 8 items. Counting on from 8 in the full order
    // of 25 would start the next page at p16 and build p16 and p15 a second time.
    list.Delete2("p20");
    list.Delete2("p18");
    list.Scroll({0, -0.1f});
    EXPECT_EQ(ids().size(), 18u) << "the second page, 8 + 10";
    // The first pull adds the remaining five, p04 to p00, making 23; the second finds no further
    // page.
    list.Scroll({0, -0.1f});
    list.Scroll({0, -0.1f});
    const auto all = ids();
    EXPECT_EQ(all.size(), 23u) << "the third page, and nothing more";
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size()) << "no item twice";
    EXPECT_EQ(std::count(all.begin(), all.end(), "p20"), 0) << "a deleted item does not come back";
}

namespace {

// Runs on the home page built from its registered template, so these tests also depend on the
// names and child order in that template.
class HomePageTest : public HomeScreensTest {
protected:
    // Audio and templates have to be ready before the page is instantiated. A failed ASSERT here
    // makes the test body be skipped, so the tests can use page without a null check.
    void SetUp() override {
        HomeScreensTest::SetUp();
        AudioMgr::Instance().Initialize();
        Views::RegisterTemplates();
        auto object = engine::Resources::Instantiate(UIHomePage::kPath);
        ASSERT_TRUE(object);
        page = object->GetComponent<UIHomePage>();
        ASSERT_NE(page, nullptr);
        page->Show(nullptr); // no catalogue: the lists stay empty, the tabs work
        Frames(1);
    }
    float X(const engine::Ref<RectTransform>& rect) const { return rect->anchoredPosition().x; }
    // Borrowed, not owned: the handle from SetUp is gone by the time a test runs.
    UIHomePage* page = nullptr;
};

} // namespace

// The tabs stand in the order library, daily, own. A page further along enters from the right
// (+1080), an earlier one from the left (-1080), and the four switches go through both directions.
TEST_F(HomePageTest, PagesSlideInFromTheSideOfTheirTabInSixFrames) {
    ASSERT_EQ(page->shownPage(), page->MenuObj.get()) << "the library first";
    UIHomePage& home = *page;
    const struct {
        std::function<void()> open;
        engine::Ref<RectTransform> incoming;
        float from; // where the incoming page starts
    } switches[] = {{[&home] { home.OpenDaily(true); }, home.DailyObj, 1080},
                    {[&home] { home.OpenPlayer(true); }, home.PlayerObj, 1080},
                    {[&home] { home.OpenDaily(true); }, home.DailyObj, -1080},
                    {[&home] { home.OpenMenu(true); }, home.MenuObj, -1080}};
    for (const auto& s : switches) {
        // Copied before the switch, because opening another page changes tempObj.
        const auto outgoing = home.tempObj;
        s.open();
        const auto& incoming = s.incoming;
        EXPECT_FLOAT_EQ(X(incoming), s.from);
        Frames(5);
        EXPECT_TRUE(page->isSliding());
        // Five frames cover 5 * 200 = 1000 of the 1080, so a page entering from +1080 has pushed
        // the old one to -1000. The sixth frame covers the last 80 and must stop at exactly 0.
        EXPECT_NEAR(X(outgoing), -s.from / 1080 * 1000, 0.1) << "the old page leaves the other way";
        Frames(1);
        EXPECT_FALSE(page->isSliding()) << "six frames at 200 a frame";
        EXPECT_FLOAT_EQ(X(incoming), 0);
        EXPECT_FALSE(outgoing->sceneObject().activeSelf());
        EXPECT_FLOAT_EQ(X(outgoing), 0) << "put back for its next entrance";
    }
}

TEST_F(HomePageTest, TheDailyPictureIsDecodedOnlyOnceTheDailyPageIsShown) {
    auto& content = page->DailyObj->transform().GetChild(0);
    // Reached by child position, so reordering the daily page in the template breaks this lookup;
    // the ASSERT catches a missing component.
    const auto* picture = content.GetChild(0).GetChild(0).sceneObject().GetComponent<engine::ui::RawImage>();
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->texture()) << "a hidden page holds no picture";
    // Passes from the library straight to the own page, to show that switching pages alone does
    // not load the daily picture.
    page->OpenPlayer(true);
    Frames(6);
    EXPECT_FALSE(picture->texture());
    page->OpenDaily(true);
    Frames(6);
    // Holds on to the texture so that the later comparison is by identity: a second decode would
    // give a different object, even with the same pixels.
    const auto shown = picture->texture();
    ASSERT_TRUE(shown) << "the packaged picture, once the page shows";
    page->OpenMenu(true);
    Frames(6);
    page->OpenDaily(true);
    Frames(6);
    EXPECT_EQ(picture->texture(), shown) << "decoded once";
}

TEST_F(HomePageTest, ASecondSwitchDuringASlideFinishesTheFirstSoNoPageIsLeftOffScreen) {
    page->OpenDaily(true);
    // Two frames move the pages by 400, so the slide is cut off with the library at -400 and the
    // daily page at 680.
    Frames(2);
    page->OpenPlayer(true);
    // Checked before another frame runs: the second switch itself has to complete the first one.
    EXPECT_FALSE(page->MenuObj->sceneObject().activeSelf()) << "the library's exit is finished";
    EXPECT_FLOAT_EQ(X(page->PlayerObj), 1080);
    Frames(6);
    EXPECT_EQ(page->shownPage(), page->PlayerObj.get());
    EXPECT_FALSE(page->DailyObj->sceneObject().activeSelf());
    // Hidden pages are included, since one left at an offset would show up wrongly placed the next
    // time.
    for (const auto* shown : {page->MenuObj.get(), page->DailyObj.get(), page->PlayerObj.get()})
        EXPECT_FLOAT_EQ(shown->anchoredPosition().x, 0);
    EXPECT_FALSE(page->DeleteObj->activeSelf()) << "the own page has nothing to delete yet: no \"Edit\"";
    page->OpenMenu(true);
    Frames(6);
    EXPECT_FALSE(page->DeleteObj->activeSelf());
    EXPECT_TRUE(page->setting->activeSelf());
}

#pragma once
// The in-game page (dialog GAME, on the fixed layer for the whole game): the piece tray
// along the bottom, in which every group that is not on the board has an item; the hint
// button; the edge-piece filter; the reference-picture toggle; the sliding settings bar
// with its sound switch; and the close button.
//
// The page and the play states talk only through the event bus. While shown, the page
// answers:
//   UPDATE_DRAG_ITEM         void()                     fill the tray
//   UPDATE_ENTER_SCROLLVIEW  void(Ref<UIDragItem>)      an item takes part in the layout
//   UPDATE_EXIT_SCROLLVIEW   void(Ref<UIDragItem>)      an item leaves the layout
//   UPDATE_SCROLLVIEW        void()                     re-lay the tray
//   SHOW_EDGES               void()                     end the edge filter once it is done
//   CREATE_UI_CELL           Ref<UIDragItem>(Ref<JigsawCellGroup>)  a board group returns
//
// The tray is a row of 300-unit slots: slot i's centre lies at 300 i + 150 in the
// content. The item lists are static, as the layout rules expect: they outlive a page,
// and the next fill starts them afresh.

#include "Board/UIDragItem.h"
#include "UI/UIBase.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class JigsawCellGroup;

namespace engine::ui {
class Button;
class RawImage;
class ScrollView;
class Text;
class Toggle;
} // namespace engine::ui

class UIGamePage : public UIBase {
public:
    using ItemRef = engine::Ref<UIDragItem>;
    using GroupRef = engine::Ref<JigsawCellGroup>;

    static constexpr float kHintRefreshSeconds = 10;
    static constexpr float kLayoutSeconds = UIDragItem::kSlideSeconds;
    static constexpr float kSettingTravel = -750;
    static constexpr float kSettingSeconds = 0.5f;
    static constexpr float kContentHeight = 300;
    // The reference picture's margin inside its card (both sides together).
    static constexpr float kCardInset = 24;
    // The card is at most this many times as high as it is wide.
    static constexpr float kCardTallest = 1.5f;
    // Hints a watched rewarded advertisement gives.
    static constexpr int kRewardHints = 3;

    // The rewarded advertisement that refills hints. The ads façade plugs in here; until
    // it does, no advertisement is ever loaded and the hint button is disabled at 0.
    struct RewardedAd {
        std::function<bool()> isLoaded;
        // Shows the advertisement; calls the action when the player has earned the reward.
        std::function<void(std::function<void()>)> show;
    };
    static inline RewardedAd rewardedAd;

    // Set on the template.
    std::string fillTemplate;   // item template of the fill
    std::string returnTemplate; // item template of a group coming back from the board
    engine::Ref<engine::ui::ScrollView> scrollRect;
    engine::Ref<engine::SceneObject> settingContainer;
    engine::Ref<engine::SceneObject> SettingPanel;
    engine::Ref<engine::SceneObject> hintImage; // the count badge
    engine::Ref<engine::SceneObject> hintAds;   // the advertisement mark
    engine::Ref<engine::ui::Button> hintBtn;
    engine::Ref<engine::ui::Text> hintTxt;
    engine::Ref<engine::ui::Toggle> see;
    engine::Ref<engine::ui::Toggle> set;
    engine::Ref<engine::ui::Toggle> hide;
    engine::Ref<engine::ui::Toggle> audio;
    // The reference picture card shown with `see`, and the count of pieces in the tray.
    engine::Ref<engine::SceneObject> pictureCard;
    engine::Ref<engine::ui::RawImage> pictureImage;
    engine::Ref<engine::ui::Text> trayCount;
    // Split-screen play: "Region 2 of 8 · 35 %" (its card is the text's parent).
    engine::Ref<engine::ui::Text> regionText;

    float spacing = 20;
    float cellSize = 280;
    // The running content width; only a re-layout sets the exact width again.
    float contentLength = 0;
    // The groups of each split-screen region, for the edge filter.
    std::map<int, std::vector<GroupRef>> hideCells2;
    // Groups hidden on the board by the edge filter.
    std::vector<GroupRef> pairs2;
    // The board's group parent, "Root/Cells".
    engine::Ref<engine::SceneObject> rootCells;

    // The items taking part in the slot layout, sorted by slot after every re-layout.
    static inline std::vector<ItemRef> dragItems;
    // Items hidden by the edge filter.
    static inline std::vector<ItemRef> edgeItems;
    // A hint is being carried out.
    static inline bool ishint = false;

    void Show(std::shared_ptr<Context> shared) override;
    // The banner covers the bottom of the screen during a game: the page's controls and
    // the tray sit above it.
    void LeaveRoomForBanner();
    void Hide() override;
    void OnDestroyed() override;

    // Event handlers.
    void CreateITem2();
    void UpdateEnterScrollView(ItemRef item);
    void UpdateExitScrollView(ItemRef item);
    void UpdateScrollView();
    void ShowCellEdge();
    ItemRef CreateImagedragOutContainer2(GroupRef cellGroup);

    // Control handlers.
    void OnClose();
    // The back key does what the close button does.
    bool OnBack() override;
    void HintBtn();
    void HideCellEdge(bool on);
    void See(bool on);
    void Setting(bool on);
    void SetToggle();
    void Audio();
    void PointerEnter();
    void PointerExit();

    // What a hint does with the item it has picked: the item leaves the tray and its
    // group is placed, frozen and saved at once; it then flies from the tray to its
    // place (kHintFlightSeconds, lifted), lands with the snap's sound and pulse, and the
    // play state checks for completion. No other hint starts during the flight.
    void PlaceHint(UIDragItem& item);
    static constexpr float kHintFlightSeconds = 0.5f;
    // Flying pieces pass over everything on the board.
    static constexpr float kFlightDepth = -10000;
    // The hint button's state from the hint count and the advertisement.
    void UpdateHint();
    // Hides the interior groups of the region in play, on the board and in the tray.
    void SeekEgde2();

    // The count as the badge shows it right after a hint: "99" from 100 on.
    static std::string HintText(int count);
    // The tray content, or null.
    engine::ui::RectTransform* content() const;
    // Live items in the tray content, in child order, hidden ones included.
    std::vector<UIDragItem*> TrayItems() const;
    // The groups of the region in play (every group in full-screen play).
    std::vector<JigsawCellGroup*> RegionGroups() const;
    // Pieces of the region in play (the board in full-screen play) not yet in their
    // places, in the tray or loose on the board, hidden or not.
    int PiecesLeft() const;
    // The counter and, in split-screen play, the region line.
    void UpdateTrayCount();
    // "Region 2 of 8 · 37 %"; for a puzzle of a single region "37 % done".
    static std::string RegionLine(int region, int regions, float percent);

private:
    static engine::Routine RefreshHints(engine::Ref<UIGamePage> page);
    void RegisterHandlers();
    static void UnregisterHandlers();
    ItemRef CreateItem(const std::string& path, GroupRef cellGroup);
    // The region the play state plays, or -1 outside split-screen play.
    int RegionInPlay() const;
    void ShowPictureCard(bool on);
    void SetContentWidth(float width);

    bool refreshing = false;
    // The region the counter showed last, for the moments between two regions' states.
    int shownRegion = 0;
    // This page's handlers are the ones on the bus.
    static inline UIGamePage* registered = nullptr;
};

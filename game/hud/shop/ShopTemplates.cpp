/*
 * Builds the shop button and the shop screen in code, as trees of objects under the given
 * interface root. The screen builders fill the public fields of GameShopScreensManager with the
 * coins text, tabs, slots and layout, and taps come back to it through button listeners. Its root
 * stays inactive until those fields are set. Background, Picture and Label fix which graphics
 * catch taps, so that decorations never cover the button they sit on.
 */
#include "game/hud/shop/ShopTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "content/gen/icons/IconNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/draw/Sprite.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/catalogue/Colors.h"
#include "game/catalogue/PictureLoader.h"
#include "game/combat/body/PlayerBodyExtensions.h"
#include "game/foundation/Util.h"
#include "game/hud/controls/ControlLayout.h"
#include "game/hud/customization/ControlManager.h"
#include "game/hud/shop/GameShopAreaChecker.h"
#include "game/hud/shop/GameShopButton.h"
#include "game/hud/shop/GameShopScreensManager.h"
#include "game/hud/shop/GameShopSlot.h"

namespace kestrel {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;
namespace icons = content::icons;

// Canvas units of the reference 667 x 375 screen.
constexpr float kTopBarHeight = 46;
constexpr float kMargin = 8;
constexpr float kTabWidth = 84;
constexpr float kTabGap = 5;
constexpr float kSlotGap = 10;
constexpr int kGridColumns = 3;
constexpr int kGridRows = 2;

constexpr Color kBackdrop{0.05f, 0.06f, 0.08f, 0.94f};
constexpr Color kBarColor{0.09f, 0.11f, 0.14f, 1};
constexpr Color kButtonColor{0.2f, 0.23f, 0.28f, 1};
constexpr Color kSlotColor{0.15f, 0.18f, 0.23f, 1};
constexpr Color kSlotBarColor{0.08f, 0.1f, 0.13f, 0.9f};
constexpr Color kBuyColor{0.16f, 0.66f, 0.28f, 0.95f};
constexpr Color kAccent{0.93f, 0.6f, 0.1f, 1};

struct Category {
    const char* caption;
    const char* iconWeapon;  // the weapon whose picture marks the tab
};
// An entry's position is the number its tab passes to ShowWeapons(int), so reordering the entries
// changes which category each tab opens. The second string is appended to the weapons icon folder
// to load the tab's picture.
constexpr std::array<Category, 6> kCategories{{{"PISTOLS", "pistol1"},
                                               {"HEAVY", "heavy1"},
                                               {"SMG", "smg1"},
                                               {"RIFLES", "rifle1"},
                                               {"SNIPER", "sniper1"},
                                               {"OTHER", "grenade"}}};

// The two shared background pictures are loaded once per build and passed down by reference.
// Either may be null, which Background accepts.
struct Look {
    std::shared_ptr<Sprite> panel = PictureLoader::Load(icons::kRoundedPanel);
    std::shared_ptr<Sprite> button = PictureLoader::Load(icons::kRoundedButton);
};

GameObject* Child(GameObject& parent, const char* name) { return GameObject::Create(name, parent.GetTransform()); }

// Anchors are fractions of the parent, offsets are canvas units added to the resulting corners. An
// inset from the right or top edge is therefore a negative offsetMax. An existing RectTransform is
// reused, so the function can also reposition an object.
RectTransform* Stretch(GameObject& go, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin = {0, 0},
                       Vector2 offsetMax = {0, 0}) {
    auto* rect = go.GetComponent<RectTransform>();
    if (!rect) rect = go.AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return rect;
}

// Both anchors share one point, so the size delta is the object's actual size whatever the parent
// measures. The positions passed in are those of the object's centre, which is why callers add
// half the width to a margin.
RectTransform* Pin(GameObject& go, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rect = go.GetComponent<RectTransform>();
    if (!rect) rect = go.AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// A rounded background when the picture exists, a flat one until then.
Image* Background(GameObject& go, const std::shared_ptr<Sprite>& sprite, const Color& color, bool catchesTaps) {
    auto* image = go.AddComponent<Image>();
    image->SetSprite(sprite);
    if (sprite && sprite->HasBorder()) image->SetType(Image::Type::Sliced);
    image->SetColor(color);
    image->SetRaycastTarget(catchesTaps);
    return image;
}

// Without a sprite the image starts switched off, as in a freshly built slot, so no blank
// rectangle is drawn. It ignores taps so that they reach the button's background.
Image* Picture(GameObject& go, const std::shared_ptr<Sprite>& sprite) {
    auto* image = go.AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetEnabled(sprite != nullptr);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// Text may run past its rectangle horizontally unless the caller turns on best fit afterwards, as
// the slots do for name and price.
Text* Label(GameObject& go, const std::string& text, int size, const Color& color, TextAnchor alignment) {
    auto* label = go.AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetFontStyle(Text::FontStyle::Bold);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    label->SetRaycastTarget(false);
    return label;
}

// The background passed in must have been created with catchesTaps set, because the pictures and
// labels on top of it let taps through.
engine::Button* TapTarget(GameObject& go, Image* background) {
    auto* button = go.AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    return button;
}

void BuildShopButton(GameObject& uiRoot, const Look& look) {
    GameObject* go = Child(uiRoot, "GameShopButton");
    ControlLayout::Place(*go->AddComponent<RectTransform>(), Control::Shop);
    auto* group = go->AddComponent<engine::CanvasGroup>();
    go->AddComponent<ControlManager>()->control = Control::Shop;
    Util::SetVisibleAndClickable(group, false);  // the area check shows it
    engine::Button* button = TapTarget(*go, Background(*go, look.button, Util::ApplyAlpha(kAccent, 0.9f), true));
    GameObject* icon = Child(*go, "Icon");
    Stretch(*icon, {0.2f, 0.32f}, {0.8f, 0.92f});
    Picture(*icon, PictureLoader::Load(icons::kShop));
    GameObject* caption = Child(*go, "Caption");
    Stretch(*caption, {0, 0}, {1, 0.34f});
    Label(*caption, "SHOP", 12, Colors::white, TextAnchor::MiddleCenter);
    auto* shopButton = go->AddComponent<GameShopButton>();
    // The listener holds a Ref and tests it before use, so a tap arriving after the shop button is
    // gone does nothing. The other listeners here follow the same pattern.
    engine::Ref<GameShopButton> target(shopButton);
    button->onClick.AddListener([target] {
        if (target) target->OpenShop();
    });
}

void BuildTopBar(GameObject& layout, GameShopScreensManager& shop, const Look& look) {
    GameObject* bar = Child(layout, "TopBar");
    // Both anchors lie on the layout's top edge, so the offsets alone give the height: the bar
    // spans the full width and reaches 46 units down.
    Stretch(*bar, {0, 1}, {1, 1}, {0, -kTopBarHeight}, {0, 0});
    Background(*bar, nullptr, kBarColor, true);

    GameObject* back = Child(*bar, "Back");
    // The centre lies at 8 + 42 = 50, which leaves the left edge of the 84 wide button at the
    // margin of 8.
    Pin(*back, {0, 0.5f}, {kMargin + 42, 0}, {84, 34});
    engine::Button* backButton = TapTarget(*back, Background(*back, look.button, kButtonColor, true));
    GameObject* backIcon = Child(*back, "Icon");
    Pin(*backIcon, {0, 0.5f}, {18, 0}, {22, 22});
    Picture(*backIcon, PictureLoader::Load(icons::kBack));
    GameObject* backCaption = Child(*back, "Caption");
    Stretch(*backCaption, {0, 0}, {1, 1}, {30, 0}, {-6, 0});
    Label(*backCaption, "BACK", 13, Colors::white, TextAnchor::MiddleLeft);
    engine::Ref<GameShopScreensManager> target(&shop);
    backButton->onClick.AddListener([target] {
        if (target) target->HandleBackButton();
    });

    GameObject* title = Child(*bar, "Title");
    Stretch(*title, {0, 0}, {1, 1});
    Label(*title, "WEAPON SHOP", 18, Colors::white, TextAnchor::MiddleCenter);

    GameObject* coins = Child(*bar, "Coins");
    // Anchored to the right edge: the centre at -8 - 64 = -72 puts the right edge of the 128 wide
    // panel 8 units inside the bar.
    Pin(*coins, {1, 0.5f}, {-kMargin - 64, 0}, {128, 34});
    Background(*coins, look.panel, kSlotColor, false);
    GameObject* coin = Child(*coins, "Coin");
    Pin(*coin, {0, 0.5f}, {18, 0}, {22, 22});
    Picture(*coin, PictureLoader::Load(icons::kCoin));
    GameObject* amount = Child(*coins, "Amount");
    Stretch(*amount, {0, 0}, {1, 1}, {34, 0}, {-8, 0});
    // The amount is only a starting text; the manager receives the label so that it can write the
    // real balance.
    shop.coinsText.Reset(Label(*amount, "$0", 18, Colors::yellow, TextAnchor::MiddleLeft));
}

void BuildTabs(GameObject& layout, GameShopScreensManager& shop, const Look& look) {
    GameObject* tabs = Child(layout, "Tabs");
    // The column runs from x = 8 to 92 and ends 54 units below the layout's top, which is the
    // bar's 46 plus the margin.
    Stretch(*tabs, {0, 0}, {0, 1}, {kMargin, kMargin}, {kMargin + kTabWidth, -kTopBarHeight - kMargin});
    // Each of the six tabs takes a sixth of the column. Tab 0 spans 5/6 to 1 because anchors count
    // from the bottom. Trimming 2.5 units at both ends of a tab leaves the gap of 5 between
    // neighbours.
    const float share = 1.f / static_cast<float>(kCategories.size());
    engine::Ref<GameShopScreensManager> target(&shop);
    for (int i = 0; i < static_cast<int>(kCategories.size()); ++i) {
        GameObject* tab = Child(*tabs, kCategories[i].caption);
        // Top to bottom in category order.
        Stretch(*tab, {0, 1 - share * (i + 1)}, {1, 1 - share * i}, {0, kTabGap / 2}, {0, -kTabGap / 2});
        Image* background = Background(*tab, look.button, shop.tabColor, true);
        // Tabs are appended in category order, so an index into categoryTabs is also the category
        // number. The stored image is the background, the part the manager tints.
        shop.categoryTabs.emplace_back(background);
        // The index is captured by value, since the loop variable has moved on by the time a tab
        // is tapped.
        TapTarget(*tab, background)->onClick.AddListener([target, i] {
            if (target) target->ShowWeapons(i);
        });
        GameObject* icon = Child(*tab, "Icon");
        Stretch(*icon, {0.12f, 0.38f}, {0.88f, 0.95f});
        Picture(*icon, PictureLoader::Load(std::string(icons::kWeaponsFolder) + kCategories[i].iconWeapon));
        GameObject* caption = Child(*tab, "Caption");
        Stretch(*caption, {0, 0.02f}, {1, 0.4f});
        Label(*caption, kCategories[i].caption, 12, Colors::white, TextAnchor::MiddleCenter);
    }
}

// Children in the order the slot reads them: picture, name, price, and the buy label as child 4.
GameObject* BuildSlot(GameObject& grid, int index, const Look& look) {
    GameObject* slot = Child(grid, ("Slot" + std::to_string(index + 1)).c_str());
    // Slots fill row by row from the top left. Index 4 gives column 1, row 1, so it spans 1/3 to
    // 2/3 across and 0 to 1/2 up. The values are floats because integer division would truncate
    // these fractions to zero.
    const float column = static_cast<float>(index % kGridColumns), row = static_cast<float>(index / kGridColumns);
    Stretch(*slot, {column / kGridColumns, 1 - (row + 1) / kGridRows}, {(column + 1) / kGridColumns, 1 - row / kGridRows},
            {kSlotGap / 2, kSlotGap / 2}, {-kSlotGap / 2, -kSlotGap / 2});
    TapTarget(*slot, Background(*slot, look.panel, kSlotColor, true));

    // This must stay the first image below the slot, because GameShopSlot takes the first one it
    // finds as the item's picture. The bar also carries an image and so has to follow it.
    GameObject* picture = Child(*slot, "Picture");
    Stretch(*picture, {0.08f, 0.3f}, {0.92f, 0.94f});
    Picture(*picture, nullptr);
    GameObject* bar = Child(*slot, "Bar");
    Stretch(*bar, {0, 0}, {1, 0.26f}, {4, 4}, {-4, 0});
    Background(*bar, look.panel, kSlotBarColor, false);
    GameObject* name = Child(*slot, "Name");
    Stretch(*name, {0, 0}, {0.62f, 0.26f}, {8, 0}, {0, 0});
    // Long names shrink rather than run into the price.
    Label(*name, "", 13, Colors::white, TextAnchor::MiddleLeft)->SetBestFit(true, 12, 13);
    GameObject* price = Child(*slot, "Price");
    Stretch(*price, {0.55f, 0}, {1, 0.26f}, {0, 0}, {-8, 0});
    Label(*price, "", 14, Colors::yellow, TextAnchor::MiddleRight)->SetBestFit(true, 12, 14);

    // Picture, Bar, Name and Price are children 0 to 3, which makes this number 4, the value of
    // kBuyLabelChild. Its caption is the third text in the slot, so it doesn't disturb the lookup
    // of name and price.
    GameObject* buy = Child(*slot, "Buy");
    Pin(*buy, {0.5f, 0.36f}, {0, 0}, {104, 24});
    Background(*buy, look.button, kBuyColor, false);
    GameObject* buyCaption = Child(*buy, "Caption");
    Stretch(*buyCaption, {0, 0}, {1, 1});
    Label(*buyCaption, "TAP TO BUY", 12, Colors::white, TextAnchor::MiddleCenter);
    buy->SetActive(false);

    // Added after the children, since its Awake looks them up and keeps what it finds.
    slot->AddComponent<GameShopSlot>();
    return slot;
}

void BuildShopScreen(GameObject& uiRoot, const Look& look) {
    GameObject* root = Child(uiRoot, "GameShop");
    // Woken once complete, so that the manager's creation sees its filled fields.
    root->SetActive(false);
    Stretch(*root, {0, 0}, {1, 1});
    root->AddComponent<engine::CanvasGroup>();
    auto* shop = root->AddComponent<GameShopScreensManager>();

    GameObject* layout = Child(*root, "Layout");
    Stretch(*layout, {0, 0}, {1, 1});
    Background(*layout, nullptr, kBackdrop, true);  // the match behind takes no taps
    shop->shopLayout.Reset(layout);
    BuildTopBar(*layout, *shop, look);
    BuildTabs(*layout, *shop, look);

    GameObject* grid = Child(*layout, "Grid");
    // The grid is widened by half a slot gap on every side to cancel the inset of the outer slots.
    // Its left edge is 16 + 84 - 5 = 95, so the first slot starts at 100, one margin of 8 past the
    // tabs.
    Stretch(*grid, {0, 0}, {1, 1}, {kMargin * 2 + kTabWidth - kSlotGap / 2, kMargin - kSlotGap / 2},
            {-kMargin + kSlotGap / 2, -kTopBarHeight - kMargin + kSlotGap / 2});
    // gridItems receives the slots in index order, so a position in it matches the place on
    // screen, row by row.
    for (int i = 0; i < kGridColumns * kGridRows; ++i)
        shop->gridItems.emplace_back(BuildSlot(*grid, i, look)->GetComponent<GameShopSlot>());

    shop->defaultSprite = PictureLoader::Load(icons::kEmptySlot);
    shop->FillCategoriesFromCatalogue();
    root->SetActive(true);
}

}  // namespace

void BuildGameShopButton(GameObject& uiRoot) {
    // Declared first, so the batch is still open while the whole tree is being built and closes
    // last.
    engine::Engine::AwakeBatch batch;
    BuildShopButton(uiRoot, Look{});
}

void BuildGameShop(GameObject& uiRoot) {
    engine::Engine::AwakeBatch batch;
    Look look;
    BuildShopButton(uiRoot, look);
    BuildShopScreen(uiRoot, look);
}

void RegisterShopTemplates(engine::Resources&) {
    // Nothing is added at this point: the registered function puts the checker on a body when it
    // is called with one.
    PlayerBodyExtensions::Register("GameShopAreaChecker",
                                   [](GameObject& body) { body.AddComponent<GameShopAreaChecker>(); });
}

}  // namespace kestrel

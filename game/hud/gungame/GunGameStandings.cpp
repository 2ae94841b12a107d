/*
 * Builds the gun-game standings in code: a template for one row, and the panel whose layout group
 * stacks the rows. RegisterGunGameStandings stores the row builder under the key that
 * GunGamePlayersTop instantiates by default, so it has to run before the panel asks for its first
 * row. The panel starts without rows; GunGamePlayersTop adds them when it refreshes and fills them
 * through PlayerTopItem::Setup.
 */
#include "game/hud/gungame/GunGameStandings.h"

#include <memory>

#include "content/gen/icons/IconNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "game/catalogue/Colors.h"
#include "game/catalogue/PictureLoader.h"
#include "game/hud/gungame/GunGamePlayersTop.h"
#include "game/hud/gungame/PlayerTopItem.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Compact enough for twelve rows under the top edge of a phone held sideways, large enough to
// read at arm's length (canvas units of the 667 x 375 reference).
constexpr float kRowWidth = kGunGameStandingsWidth;
constexpr float kRowHeight = 15;
constexpr float kRowSpacing = 1;
constexpr int kMaxRows = 12;
constexpr int kFontSize = 12;
// Top-left: the pause button and the kill feed take the right-hand side, the move stick the
// bottom-left corner.
constexpr float kMargin = kGunGameStandingsMargin;

// The row pictures, loaded once per registration: a missing picture is one resource error, not
// one per row and refresh.
struct RowPictures {
    // Set before the loads rather than after a success, so a picture that failed is not requested
    // again for the next row.
    bool loaded = false;
    std::shared_ptr<engine::Sprite> blueTeamBack, redTeamBack, leaderMark, playerMark;

    void LoadOnce() {
        if (loaded) return;
        loaded = true;
        blueTeamBack = PictureLoader::Load(content::icons::kTeamBackCt);
        redTeamBack = PictureLoader::Load(content::icons::kTeamBackT);
        leaderMark = PictureLoader::Load(content::icons::kLeaderMark);
        playerMark = PictureLoader::Load(content::icons::kPlayerMark);
    }
};

// Reuses the object's RectTransform if it has one, so it works both on fresh objects and on a
// template root that already carries one.
RectTransform* Place(GameObject& go, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size) {
    auto* rect = go.GetComponent<RectTransform>();
    if (!rect) rect = go.AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

engine::Text* Label(GameObject& row, const char* name, float fromX, float toX, engine::TextAnchor alignment) {
    GameObject* go = GameObject::Create(name, row.GetTransform());
    // The anchors span a fraction of the row's width and its full height, and the zero size delta
    // adds nothing to that. The nickname, from 0.19 to 0.76 of 132 units, gets about 75.
    Place(*go, {fromX, 0}, {toX, 1}, {0, 0}, {0, 0});
    auto* text = go->AddComponent<engine::Text>();
    text->SetFontSize(kFontSize);
    text->SetColor(Colors::white);
    text->SetAlignment(alignment);
    text->SetRaycastTarget(false);
    return text;
}

// A square mark at the row's end; a plain dot in `fallback` while its picture is missing.
GameObject* Mark(GameObject& row, const char* name, float rightInset,
                 const std::shared_ptr<engine::Sprite>& picture, const engine::Color& fallback) {
    GameObject* go = GameObject::Create(name, row.GetTransform());
    // The x position is -22.5 for an inset of 15 and -7.5 for an inset of 0, so the two 12-unit
    // marks sit side by side with 3 units between them.
    Place(*go, {1, 0.5f}, {1, 0.5f}, {-rightInset - kRowHeight / 2, 0}, {kRowHeight - 3, kRowHeight - 3});
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(picture);
    image->SetPreserveAspect(true);
    image->SetColor(picture ? Colors::white : fallback);
    image->SetRaycastTarget(false);
    // Stays hidden until PlayerTopItem::Setup decides whether this row's player gets the mark.
    go->SetActive(false);
    return go;
}

void BuildPlayerTopItem(GameObject& root, RowPictures& pictures) {
    // The first row built triggers the loading, not the registration; later rows find the pictures
    // ready.
    pictures.LoadOnce();
    Place(root, {0, 1}, {0, 1}, {0, 0}, {kRowWidth, kRowHeight});
    auto* size = root.AddComponent<engine::LayoutElement>();
    size->SetPreferredHeight(kRowHeight);
    size->SetMinHeight(kRowHeight);
    auto* back = root.AddComponent<engine::Image>();
    back->SetRaycastTarget(false);

    auto* item = root.AddComponent<PlayerTopItem>();
    // These references are what PlayerTopItem::Setup writes through. It skips an unset one, so a
    // part left out here would stay blank without an error.
    item->playerTeamBack.Reset(back);
    item->blueTeamBack = pictures.blueTeamBack;
    item->redTeamBack = pictures.redTeamBack;
    item->level.Reset(Label(root, "Level", 0, 0.17f, engine::TextAnchor::MiddleCenter));
    item->nickname.Reset(Label(root, "Nickname", 0.19f, 0.76f, engine::TextAnchor::MiddleLeft));
    item->topPlayerMark.Reset(Mark(root, "TopPlayerMark", kRowHeight, pictures.leaderMark, Colors::yellow));
    item->playerMark.Reset(Mark(root, "PlayerMark", 0, pictures.playerMark, Colors::white));
}

}  // namespace

void RegisterGunGameStandings(engine::Resources& resources) {
    // The builder captures this pointer by value, so the pictures live as long as the registered
    // template and are shared by its rows.
    auto pictures = std::make_shared<RowPictures>();
    resources.RegisterTemplate(GunGamePlayersTop::kRowTemplate,
                               [pictures](GameObject& root) { BuildPlayerTopItem(root, *pictures); });
}

void BuildGunGamePlayersTop(GameObject& uiRoot) {
    GameObject* panel = GameObject::Create("PlayersTop", uiRoot.GetTransform());
    // Twelve rows of 15 and eleven gaps of 1 make 191 units.
    float height = kMaxRows * kRowHeight + (kMaxRows - 1) * kRowSpacing;
    RectTransform* rect = Place(*panel, {0, 1}, {0, 1}, {0, 0}, {kRowWidth, height});
    // The pivot moves to the panel's top-left corner, so the position set next places that corner
    // 6 units in from the parent's left and top edges.
    rect->SetPivot({0, 1});
    rect->SetAnchoredPosition({kMargin, -kMargin});
    auto* layout = panel->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(kRowSpacing);
    layout->SetChildAlignment(engine::TextAnchor::UpperLeft);
    // Keeps rows at their own height when there are fewer than twelve, instead of stretching them
    // over the panel.
    layout->SetChildForceExpandHeight(false);
    panel->AddComponent<GunGamePlayersTop>();
}

}  // namespace kestrel

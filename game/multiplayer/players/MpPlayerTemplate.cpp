/*
 * Builds the one template that serves both as our own body and as everybody else's copy. Register
 * wraps the first-person builder and a shared bot look in a new builder, and BuildBody runs it for
 * each body. It builds the local half and then the remote half on the same root, recording what
 * each step added. Parts that both kinds of body need are taken out of those records, and the rest
 * goes to MpPlayerObjectManager, whose KeepHalf destroys one of the two lists.
 */
#include "game/multiplayer/players/MpPlayerTemplate.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/colliders/CapsuleCollider.h"
#include "engine/ui/WorldLabel.h"
#include "game/bots/BotNameplate.h"
#include "game/bots/BotTemplate.h"
#include "game/bots/CharacterSkinManager.h"
#include "game/combat/body/PlayerTemplate.h"
#include "game/combat/drops/DropWeaponManager.h"
#include "game/combat/health/HealthManager.h"
#include "game/combat/network/NetworkBody.h"
#include "game/combat/weapons/Inventory.h"
#include "game/multiplayer/players/AnimatorController.h"
#include "game/multiplayer/players/BodyTransformSync.h"
#include "game/multiplayer/players/MpDataSenderListener.h"
#include "game/multiplayer/players/MpPlayerObjectManager.h"
#include "game/multiplayer/players/NicknameTextManager.h"
#include "game/multiplayer/players/OtherCharacter.h"
#include "game/multiplayer/players/RoomBodyLink.h"

namespace kestrel {

using engine::Component;
using engine::GameObject;
using engine::Ref;

namespace {

// What a build step added to the root: its components and its direct children.
struct Half {
    std::vector<Ref<Component>> components;
    std::vector<Ref<GameObject>> objects;
};

// Notes the counts, runs the step and takes whatever lies past them: with 2 components before and
// 5 after, entries 2, 3 and 4 are new. This holds only while a step appends; one that removed or
// reordered parts would shift the range. Deeper objects are not listed, as they go with their
// parent.
Half Added(GameObject& root, const std::function<void()>& build) {
    const std::size_t componentsBefore = root.Components().size();
    const int childrenBefore = root.GetTransform()->ChildCount();
    build();
    Half half;
    const auto& components = root.Components();
    for (std::size_t i = componentsBefore; i < components.size(); ++i) half.components.emplace_back(components[i].get());
    for (int i = childrenBefore; i < root.GetTransform()->ChildCount(); ++i)
        half.objects.emplace_back(root.GetTransform()->GetChild(i)->GetGameObject());
    return half;
}

// Takes the entries that both halves keep out of a half's lists.
template <class T>
T* Keep(Half& half) {
    // Only the list entry is erased, the component stays on the root. The first match ends the
    // search, because erasing invalidates the iterator; null means that the half has no such
    // component.
    for (auto it = half.components.begin(); it != half.components.end(); ++it)
        if (auto* kept = dynamic_cast<T*>(it->Get())) {
            half.components.erase(it);
            return kept;
        }
    return nullptr;
}

GameObject* KeepObject(Half& half, std::string_view name) {
    for (auto it = half.objects.begin(); it != half.objects.end(); ++it)
        if (GameObject* go = it->Get(); go && go->Name() == name) {
            // As in Keep, the object itself stays under the root and merely escapes the list of
            // things to destroy.
            half.objects.erase(it);
            return go;
        }
    return nullptr;
}

void BuildRemoteHalf(GameObject& root, const BotLook& look, engine::Resources& resources) {
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(BotTemplate::kHeight);
    capsule->SetRadius(BotTemplate::kRadius);
    // Half the height up, so that the capsule stands on the root's origin and is not centred on
    // it: a height of 2 puts the centre at 1.
    capsule->SetCenter(engine::Vector3(0, BotTemplate::kHeight / 2, 0));
    ThirdPersonBody model = BotTemplate::BuildThirdPersonBody(root, look, resources, MpPlayerTemplate::kAnimatorController);
    // Moves the body before the puppet reads how far it went this frame.
    root.AddComponent<RemoteTransformFollower>();
    // The references are set here, while the parts are at hand; OtherCharacter's Awake looks up an
    // animator only when none is set.
    auto* other = root.AddComponent<OtherCharacter>();
    other->animator.Reset(model.animator);
    other->inventory.Reset(model.inventory);
    root.AddComponent<AnimatorController>();
    // Where and how large a bot's nameplate is.
    GameObject* plate = GameObject::Create("Nickname", root.GetTransform());
    plate->GetTransform()->SetLocalPosition(engine::Vector3(0, BotNameplate::kHeight, 0));
    auto* label = plate->AddComponent<engine::WorldLabel>();
    label->SetSize(BotNameplate::kLineMetres);
    label->SetEnabled(false);  // until it knows the name
    root.AddComponent<NicknameTextManager>()->nicknameText.Reset(label);
}

void BuildBody(GameObject& root, const engine::TemplateBuilder& firstPerson, const BotLook& look,
               engine::Resources& resources) {
    // These two are added outside the recorded steps, so they land in neither list and survive
    // KeepHalf on every body.
    auto* objects = root.AddComponent<MpPlayerObjectManager>();
    root.AddComponent<NetworkBody>();

    // The transform sender is added inside the step so that it counts as local and is destroyed on
    // a copy.
    Half local = Added(root, [&] {
        firstPerson(root);
        root.AddComponent<OwnTransformSender>();
    });
    // Health and weapon drops must outlive the loss of the first-person half on a copy. They are
    // taken out of its list, or added here, outside both steps, if the first-person builder
    // brought none.
    auto* health = Keep<HealthManager>(local);
    if (!health) health = root.AddComponent<HealthManager>();
    if (!Keep<DropWeaponManager>(local)) root.AddComponent<DropWeaponManager>();
    // Kept for both kinds of body, since the remote OtherCharacter is pointed at them below.
    GameObject* head = KeepObject(local, "Head");
    GameObject* botTarget = KeepObject(local, "BotTarget");

    // Runs second, so its starting counts already include the local half and only the remote parts
    // are recorded.
    Half remote = Added(root, [&] { BuildRemoteHalf(root, look, resources); });
    // Called for its side effect: the skin manager leaves the remote list, and our own body keeps
    // it too.
    Keep<CharacterSkinManager>(remote);
    if (auto* other = root.GetComponent<OtherCharacter>()) {
        other->healthManager.Reset(health);
        if (head) other->head.Reset(head->GetTransform());
        if (botTarget) other->botTarget.Reset(botTarget->GetTransform());
    }
    root.AddComponent<MpDataSenderListener>();
    root.AddComponent<RoomBodyLink>();

    // Handed over only after the Keep calls; a shared part still in a list would be destroyed on
    // one kind of body.
    objects->localPlayerComponents = std::move(local.components);
    objects->localPlayerObjects = std::move(local.objects);
    objects->otherPlayerComponents = std::move(remote.components);
    objects->otherPlayerObjects = std::move(remote.objects);
}

}  // namespace

void MpPlayerTemplate::Register(engine::Resources& resources) {
    const engine::TemplateBuilder* found = resources.FindTemplate(PlayerTemplate::kPath);
    if (!found) {
        engine::LogError(std::string("MpPlayerTemplate: no \"") + PlayerTemplate::kPath + "\" to build on");
        return;
    }
    // Copied so that the new builder owns what it calls and does not depend on the pointer into
    // the resources staying valid while another template is registered.
    engine::TemplateBuilder firstPerson = *found;
    std::shared_ptr<const BotLook> look = BotTemplate::MakeLook();
    // The look is made once and shared by all bodies, kept alive by the captured pointer. The
    // resources are captured by reference and must outlive this builder.
    resources.RegisterTemplate(kPath, [firstPerson, look, &resources](GameObject& root) {
        BuildBody(root, firstPerson, *look, resources);
    });
}

}  // namespace kestrel

/*
 * Shows the consent dialog until the policy is accepted, then stores the consent and removes the
 * dialog.
 */
#include "game/menu/shell/PolicyManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "game/profile/PrefsManager.h"
#include "game/services/Analytics.h"

namespace kestrel {

void PolicyManager::Start() {
    if (!policyLayout) return;
    policyLayout->SetActive(true);
    if (PrefsManager::IsPolicyAccepted()) engine::Destroy(policyLayout.Get());
}

// Analytics starts here because MenuManager starts it only when consent was already stored at
// scene start. Later runs take that path.
void PolicyManager::AcceptPolicy() {
    PrefsManager::SetPolicyAccepted();
    Analytics::Init();
    if (policyLayout) engine::Destroy(policyLayout.Get());
}

void PolicyManager::ShowPolicyPage() { engine::Platform::OpenUrl(std::string(kPolicyUrl)); }

}  // namespace kestrel

/*
 * Builds small object trees and checks which components and transforms the engine's queries
 * return, and in what order. Probe components let a search be made by concrete type, by interface
 * or by type name. The tests switch objects off or reparent them to show how activity and
 * hierarchy change the results.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

using namespace kestrel::engine;
using kestrel::test::EngineTest;

namespace {

struct IListener {
    virtual ~IListener() = default;
    virtual void Hear() = 0;
};

// IListener does not derive from Component, so a search by it can only match a Named through this
// second base.
struct Named : Component, IListener {
    int heard = 0;
    void Hear() override { ++heard; }
};
struct Other : Component {};

using QueriesTest = EngineTest;

TEST_F(QueriesTest, ChildrenInHierarchyOrderWithAndWithoutInactive) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->GetTransform());
    auto* a1 = GameObject::Create("a1", a->GetTransform());
    auto* b = GameObject::Create("b", root->GetTransform());
    for (auto* go : {root, a, a1, b}) go->AddComponent<Named>();
    // Only a is switched off, yet the default search loses a1 as well, because activity is
    // inherited: "root a a1 b " shrinks to "root b ".
    a->SetActive(false);

    auto names = [](const std::vector<Named*>& v) {
        std::string s;
        for (auto* n : v) s += n->Name() + " ";
        return s;
    };
    EXPECT_EQ(names(root->GetComponentsInChildren<Named>(true)), "root a a1 b ");
    EXPECT_EQ(names(root->GetComponentsInChildren<Named>()), "root b ");
    EXPECT_EQ(a1->GetComponentInParent<Named>(true)->Name(), "a1");
    EXPECT_EQ(a1->GetTransform()->Root()->Name(), "root");
    EXPECT_EQ(root->GetTransform()->Find("a/a1"), a1->GetTransform());
}

TEST_F(QueriesTest, SceneWideSearchByInterfaceAndTypeName) {
    auto* on = GameObject::Create("on");
    on->AddComponent<Named>();
    on->AddComponent<Other>();
    auto* off = GameObject::Create("off");
    off->AddComponent<Named>();
    off->SetActive(false);

    // Other is no IListener, so the two hits are the Named on each object.
    EXPECT_EQ(FindObjectsOfType<IListener>(true).size(), 2u);
    EXPECT_EQ(FindObjectsOfType<IListener>().size(), 1u);
    EXPECT_EQ(on->GetComponentByTypeName("Other"), on->GetComponent<Other>());
    EXPECT_EQ(on->GetComponent<Named>()->TypeName(), "Named");
}

TEST_F(QueriesTest, LayersSetRecursivelyAndReparentingMovesHooks) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root->GetTransform());
    root->SetLayerRecursively(7);
    EXPECT_EQ(child->Layer(), 7);

    auto* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    // No SetActive call touches child; it turns inactive purely through its new parent.
    child->GetTransform()->SetParent(hidden->GetTransform());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(root->GetTransform()->ChildCount(), 0);
}

}  // namespace

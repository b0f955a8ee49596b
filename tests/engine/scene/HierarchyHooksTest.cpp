/*
 * Checks which objects hear about a change in the hierarchy, and in which order. Watchers on
 * several objects write to one static log while the test reparents, reorders and destroys them.
 * The log is cleared before each step that is checked, since building objects and linking them
 * writes lines as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TestRuntime.h"

// Writes the hierarchy hooks it hears as "object.Hook" lines.
class HierarchyWatcher : public Engine::Component {
    ENGINE_COMPONENT(HierarchyWatcher, Engine::Component, "Test.HierarchyWatcher")

public:
    // One list for all watchers, kept for the whole program run, so a test has to clear it before
    // it compares.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }

protected:
    void OnTransformParentChanged() override { Log().push_back(name() + ".ParentChanged"); }
    void OnTransformChildrenChanged() override { Log().push_back(name() + ".ChildrenChanged"); }
};
ENGINE_DEFINE_COMPONENT(HierarchyWatcher)

namespace {

using Engine::GameObject;

Engine::Handle<GameObject> Watched(const std::string& name) {
    auto o = GameObject::Create(name);
    o->AddComponent<HierarchyWatcher>();
    return o;
}

TEST(HierarchyHooks, ReparentingReordersAndDestroysAreReportedToTheObjectsConcerned) {
    Testing::TestRuntime rt;
    auto& log = HierarchyWatcher::Log();
    auto a = Watched("a");
    auto b = Watched("b");
    auto child = Watched("child");
    auto other = Watched("other");
    log.clear();

    child->transform().SetParent(&a->transform());
    other->transform().SetParent(&a->transform());
    // The moved object reports first, then its new parent.
    EXPECT_EQ(log, (std::vector<std::string>{"child.ParentChanged", "a.ChildrenChanged",
                                             "other.ParentChanged", "a.ChildrenChanged"}));

    log.clear();
    child->transform().SetParent(&b->transform(), false);
    // Between two parents the order is the moved object, the parent it left, then the parent it
    // joined.
    EXPECT_EQ(log, (std::vector<std::string>{"child.ParentChanged", "a.ChildrenChanged",
                                             "b.ChildrenChanged"}));

    // A move in the sibling order is a change; setting the place it already has is not.
    log.clear();
    auto second = Watched("second");
    second->transform().SetParent(&b->transform());
    log.clear();
    // Under b the order is child, second, so second is already last and nothing changes. Moving it
    // to the front does reorder them, and b alone hears of it because second keeps its parent.
    second->transform().SetAsLastSibling();
    EXPECT_TRUE(log.empty());
    second->transform().SetAsFirstSibling();
    EXPECT_EQ(log, (std::vector<std::string>{"b.ChildrenChanged"}));

    log.clear();
    GameObject::Destroy(second);
    rt.Step();
    // The parent reports the loss; the destroyed object gets no ParentChanged line.
    EXPECT_EQ(log, (std::vector<std::string>{"b.ChildrenChanged"}));

    // The same parent again changes nothing.
    log.clear();
    child->transform().SetParent(&b->transform());
    EXPECT_TRUE(log.empty());
}

}  // namespace

/*
 * Checks the order in which DrawList gives renderers and cameras against a separate, plain walk of
 * the whole hierarchy. Stage builds the scene, a case changes it, and WalkCheck, hooked into the
 * render phase, stores the names from both sides in the same frame, so the test only compares
 * strings. Changes are made between frames and, through ChangeInUpdate, inside one. Further tests
 * cover two builds with a change between them and the choice of the main camera.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TestRuntime.h"

// A renderer that draws nothing and can switch to the overlay pass.
class PassRenderer : public Engine::Renderer {
    // The string is the type name by which scene data asks for this component, as kNextScene does.
    ENGINE_COMPONENT(PassRenderer, Engine::Renderer, "Testing.PassRenderer")

public:
    // A plain field, so setting it notifies nobody; a list that has this renderer in the world
    // pass learns of the switch only by asking pass() again.
    bool overlay = false;

    Pass pass() const override { return overlay ? Pass::Overlay : Pass::World; }
    Engine::Bounds bounds() const override { return {}; }
    void Draw(Engine::DrawContext& /*context*/) const override {}
};
ENGINE_DEFINE_COMPONENT(PassRenderer)

// Runs a change once, from inside a frame's update, before that frame is drawn.
class ChangeInUpdate : public Engine::Component {
    ENGINE_COMPONENT(ChangeInUpdate, Engine::Component, "Testing.ChangeInUpdate")

public:
    std::function<void()> change;

protected:
    void Update() override {
        if (change) {
            // Taken out of the field before the call, so the change may destroy this component or
            // set a new change without touching the function that is running.
            std::function<void()> once = std::move(change);
            // A moved-from std::function may hold anything, so it is emptied explicitly; otherwise
            // the change might run again in the next frame.
            change = nullptr;
            once();
        }
    }
};
ENGINE_DEFINE_COMPONENT(ChangeInUpdate)

namespace {

using Engine::GameObject;
using Engine::Handle;

// The order of a full walk of the hierarchy, as the draw list gave it before it kept lists: each
// active object's components cast one by one, the renderers sorted by their group keys.
struct Walked {
    // Raw pointers into the live scene, good only until it next changes; the callers turn them
    // into names straight away.
    std::vector<const Engine::Renderer*> world;
    std::vector<const Engine::Renderer*> overlay;
    std::vector<Engine::Camera*> cameras;
};

// Gives a renderer a key of (order, index) pairs: one for every group around it, outermost first,
// then its own. Sorting by these keys keeps the members of a group together. An object serves for
// a single Run, because its lists and its index are not reset.
class ReferenceWalk {
public:
    Walked Run(Engine::World& world) {
        // The active scene goes first and the index runs on into the persistent one, so on equal
        // orders a surviving object draws after those of the active scene.
        for (Engine::Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
            for (GameObject* root : scene->roots()) {
                Visit(*root);
            }
        }
        // Only the depth is compared; the stable sort leaves cameras of equal depth in hierarchy
        // order.
        std::stable_sort(cameras_.begin(), cameras_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        Walked out;
        for (bool overlay : {false, true}) {
            std::vector<const Item*> chosen;
            for (const Item& item : items_) {
                if (item.overlay == overlay) {
                    chosen.push_back(&item);
                }
            }
            // The first differing pair decides, so the outermost group outweighs what is inside
            // it. In Stage, tri2 with order -2 still follows cell2 with order 1, because its group
            // piece has 5. Two renderers on one object with equal orders have equal keys, and the
            // stable sort keeps their component order.
            std::stable_sort(chosen.begin(), chosen.end(), [](const Item* a, const Item* b) {
                return std::lexicographical_compare(a->key.begin(), a->key.end(), b->key.begin(),
                                                    b->key.end());
            });
            for (const Item* item : chosen) {
                (overlay ? out.overlay : out.world).push_back(item->renderer);
            }
        }
        for (const auto& [depth, camera] : cameras_) {
            out.cameras.push_back(camera);
        }
        return out;
    }

private:
    struct Item {
        const Engine::Renderer* renderer;
        // In Stage, tri1 gets (0,1) for board, (5,4) for piece and (2,5) for itself.
        std::vector<std::pair<int, int>> key;
        bool overlay;
    };

    void Visit(const GameObject& object) {
        // Leaves out the whole subtree. The skipped objects take no index, which does not matter,
        // as only the relative order of indices counts.
        if (!object.activeInHierarchy()) {
            return;
        }
        // Numbered on the way down, so a parent precedes its children and wins a tie against them.
        // Objects without a renderer take a number too.
        const int index = next_++;
        const std::size_t depth = groups_.size();
        // A pass of its own ahead of the renderers, because a group also covers a renderer that
        // stands before it in the same object's components, as on "g" in kNextScene. Only the
        // first enabled group counts.
        for (const auto& c : object.components()) {
            if (const auto* g = dynamic_cast<const Engine::SortingGroup*>(c.get());
                g && g->isActiveAndEnabled()) {
                groups_.emplace_back(g->sortingOrder, index);
                break;
            }
        }
        for (const auto& c : object.components()) {
            if (!c->isActiveAndEnabled()) {
                continue;
            }
            if (const auto* r = dynamic_cast<const Engine::Renderer*>(c.get())) {
                // The groups are copied, since groups_ shrinks again once the walk leaves this
                // object.
                Item item{r, groups_, r->pass() == Engine::Renderer::Pass::Overlay};
                item.key.emplace_back(r->sortingOrder, index);
                items_.push_back(std::move(item));
            } else if (auto* camera = dynamic_cast<Engine::Camera*>(c.get())) {
                cameras_.emplace_back(camera->depth, camera);
            }
        }
        // Children come after the object's own components and while its group is still on the
        // stack, so they inherit it.
        for (int i = 0; i < object.transform().childCount(); ++i) {
            Visit(object.transform().GetChildRaw(i)->gameObject());
        }
        // Drops the group this object may have added, so that its siblings do not end up inside
        // it.
        groups_.resize(depth);
    }

    // The groups around the object being visited, used as a stack with the outermost first.
    std::vector<std::pair<int, int>> groups_;
    std::vector<Item> items_;
    std::vector<std::pair<float, Engine::Camera*>> cameras_;
    int next_ = 0;
};

// Copies names out during the frame, since a renderer may be destroyed before the test compares.
// The order is added to show which value took part, as in "tri2#-2".
std::vector<std::string> Names(const std::vector<const Engine::Renderer*>& renderers) {
    std::vector<std::string> names;
    for (const Engine::Renderer* r : renderers) {
        names.push_back(r->name() + "#" + std::to_string(r->sortingOrder));
    }
    return names;
}

std::vector<std::string> Names(const std::vector<Engine::Camera*>& cameras) {
    std::vector<std::string> names;
    for (const Engine::Camera* c : cameras) {
        names.push_back(c->name());
    }
    return names;
}

// A small battle-like scene: a group for the board with nested groups for pieces, plain
// sprites, an overlay, two cameras, and an object that survives scene loads.
class Stage {
public:
    Stage() {
        // A parent has to stand before its children, because at() throws for a name not yet
        // stored. The order of the rows also becomes the hierarchy order that settles ties.
        for (const auto& [name, parent] :
             std::vector<std::pair<std::string, std::string>>{{"bg", ""},
                                                              {"board", ""},
                                                              {"cell1", "board"},
                                                              {"cell2", "board"},
                                                              {"piece", "board"},
                                                              {"tri1", "piece"},
                                                              {"tri2", "piece"},
                                                              {"hud", ""},
                                                              {"label", "hud"},
                                                              {"cam", ""},
                                                              {"cam2", ""},
                                                              {"keep", ""},
                                                              {"driver", ""}}) {
            Handle<GameObject> o = GameObject::Create(name);
            if (!parent.empty()) {
                o->transform().SetParent(&at(parent)->transform());
            }
            objects_[name] = o;
        }
        // With the orders below, the world pass draws bg, hud, cell1, cell2, tri2, tri1, keep.
        Sprite("bg", -10);
        Group("board", 0);
        Sprite("cell1", 1);
        Sprite("cell2", 1);
        Group("piece", 5);
        Sprite("tri1", 2);
        Sprite("tri2", -2);
        Sprite("hud", -10);  // ties with bg: hierarchy order decides
        at("label")->AddComponent<PassRenderer>()->overlay = true;
        at("cam")->SetTag("MainCamera");
        at("cam")->AddComponent<Engine::Camera>()->depth = 0;
        // A lower depth comes first, so cam2 leads the camera list although cam stands before it
        // in the hierarchy.
        at("cam2")->AddComponent<Engine::Camera>()->depth = -1;
        Sprite("keep", 1);
        // This makes keep outlast the scene load, where it must be drawn beside the new objects.
        GameObject::DontDestroyOnLoad(at("keep"));
        driver_ = at("driver")->AddComponent<ChangeInUpdate>();
    }

    Handle<GameObject> at(const std::string& name) const { return objects_.at(name); }
    // Adds a further renderer on every call, even where the object has one already; the case with
    // two renderers on cell1 relies on that.
    Handle<PassRenderer> Sprite(const std::string& name, int order) {
        auto r = at(name)->AddComponent<PassRenderer>();
        r->sortingOrder = order;
        return r;
    }
    Handle<Engine::SortingGroup> Group(const std::string& name, int order) {
        auto g = at(name)->AddComponent<Engine::SortingGroup>();
        g->sortingOrder = order;
        return g;
    }
    Handle<PassRenderer> RendererOf(const std::string& name) const {
        return at(name)->GetComponent<PassRenderer>();
    }
    Handle<Engine::SortingGroup> GroupOf(const std::string& name) const {
        return at(name)->GetComponent<Engine::SortingGroup>();
    }
    Handle<Engine::Camera> CameraOf(const std::string& name) const {
        return at(name)->GetComponent<Engine::Camera>();
    }
    ChangeInUpdate& driver() { return *driver_; }

private:
    std::map<std::string, Handle<GameObject>> objects_;
    Handle<ChangeInUpdate> driver_;
};

// In every frame, right after the render phase builds the draw list (renderers destroyed at the
// frame's end are still there then), the list's names and those of the reference walk.
class WalkCheck {
public:
    explicit WalkCheck(Engine::Runtime& runtime) : runtime_(runtime) {
        // Asked for before the handler is added, so that the service's own work in the render
        // phase comes first and Check reads a list already built for this frame.
        runtime.Service<Engine::RenderService>();
        id_ = runtime.AddPhaseHandler(Engine::FramePhase::Render, [this] { Check(); });
    }
    // The handler holds this object's address, so it must go before the object does. That needs a
    // runtime still alive, so a WalkCheck is declared after its TestRuntime; a copy would remove
    // the same handler twice.
    ~WalkCheck() { runtime_.RemovePhaseHandler(id_); }
    WalkCheck(const WalkCheck&) = delete;
    WalkCheck& operator=(const WalkCheck&) = delete;

    // Both hold three lists in the same order, world, overlay, cameras, and are overwritten in
    // every frame, so a test sees only the latest.
    std::vector<std::vector<std::string>> listed;
    std::vector<std::vector<std::string>> walked;

private:
    void Check() {
        const Engine::DrawList& list = runtime_.Service<Engine::RenderService>().drawList();
        const Walked walk = ReferenceWalk().Run(runtime_.world());
        listed = {Names(list.worldRenderers()), Names(list.overlayRenderers()),
                  Names(list.cameras())};
        walked = {Names(walk.world), Names(walk.overlay), Names(walk.cameras)};
    }

    Engine::Runtime& runtime_;
    int id_ = 0;
};

// What a scene load brings: a group with members, beside what survived.
constexpr const char* kNextScene = R"({"objects": [
  {"name": "g", "components": [{"type": "Testing.PassRenderer", "sortingOrder": 2},
                               {"type": "Engine.SortingGroup", "sortingOrder": 1}],
   "children": [{"name": "m", "components": [{"type": "Testing.PassRenderer",
                                              "sortingOrder": -4}]}]},
  {"name": "n", "components": [{"type": "Testing.PassRenderer", "sortingOrder": 1}]}]})";

TEST(DrawList, KeptListsDrawInTheOrderOfAFullWalkAfterEveryKindOfChange) {
    // Scene files name the test's renderer.
    PassRenderer::StaticType();
    struct Case {
        const char* what;
        std::function<void(Stage&)> change;
    };
    const std::vector<Case> cases = {
        {"nothing changes", [](Stage&) {}},
        {"a sorting order is set", [](Stage& s) { s.RendererOf("cell2")->sortingOrder = -20; }},
        {"a group's order is set", [](Stage& s) { s.GroupOf("piece")->sortingOrder = -1; }},
        {"a group is disabled", [](Stage& s) { s.GroupOf("board")->SetEnabled(false); }},
        {"a renderer is disabled", [](Stage& s) { s.RendererOf("tri1")->SetEnabled(false); }},
        {"a renderer is enabled again",
         [](Stage& s) {
             s.RendererOf("bg")->SetEnabled(false);
             s.RendererOf("bg")->SetEnabled(true);
             // Off and on again leaves bg at its place in the hierarchy; with order 4 it now draws
             // last, after keep with 1.
             s.RendererOf("bg")->sortingOrder = 4;
         }},
        {"an object is deactivated", [](Stage& s) { s.at("piece")->SetActive(false); }},
        {"a root is deactivated", [](Stage& s) { s.at("board")->SetActive(false); }},
        {"a renderer is reparented into a group",
         [](Stage& s) { s.at("hud")->transform().SetParent(&s.at("piece")->transform()); }},
        {"a member leaves its group for the root",
         [](Stage& s) { s.at("tri1")->transform().SetParent(nullptr); }},
        {"siblings change places", [](Stage& s) { s.at("tri2")->transform().SetAsFirstSibling(); }},
        {"roots change places", [](Stage& s) { s.at("hud")->transform().SetAsFirstSibling(); }},
        {"a renderer is destroyed", [](Stage& s) { GameObject::DestroyImmediate(s.at("cell1")); }},
        {"a renderer is destroyed at the end of the frame",
         [](Stage& s) { GameObject::Destroy(s.RendererOf("cell2")); }},
        {"a group's object is destroyed",
         [](Stage& s) { GameObject::DestroyImmediate(s.at("piece")); }},
        {"a second renderer on one object ties by component order",
         [](Stage& s) { s.Sprite("cell1", 1); }},
        {"a new object with a renderer",
         [](Stage& s) {
             auto o = GameObject::Create("late");
             o->transform().SetParent(&s.at("board")->transform());
             // Ties with cell1 and cell2 at 1 and draws after them, being the later child, but
             // before the triangles, whose group has 5.
             o->AddComponent<PassRenderer>()->sortingOrder = 1;
         }},
        {"a renderer moves to the overlay pass",
         [](Stage& s) { s.RendererOf("hud")->overlay = true; }},
        {"a second group on one object: the first enabled one counts",
         [](Stage& s) {
             s.Group("piece", -50);
             // Of the two groups the one with 5 goes, so -50 takes over and the triangles move
             // ahead of the cells, still inside board.
             s.GroupOf("piece")->SetEnabled(false);
         }},
        {"a camera's depth is set", [](Stage& s) { s.CameraOf("cam2")->depth = 3; }},
        {"a camera is disabled", [](Stage& s) { s.CameraOf("cam")->SetEnabled(false); }},
        {"cameras of equal depth keep hierarchy order",
         [](Stage& s) {
             s.CameraOf("cam2")->depth = 0;
             // Both cameras are at depth 0 now, so being the first root is what puts cam2 in
             // front.
             s.at("cam2")->transform().SetAsFirstSibling();
         }},
        {"a scene is loaded",
         [](Stage&) { Engine::Runtime::Current().scenes().LoadScene("Next"); }},
    };
    // Between frames, a change is complete before the next frame begins. Inside a frame it happens
    // in Update, after other work of that frame but before its render phase, which must show it
    // already.
    for (const bool inFrame : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (inFrame ? ", inside a frame" : ", between frames"));
            Testing::TestRuntime rt;
            rt.AddScene("Next", kNextScene);
            WalkCheck check(rt.runtime());
            Stage stage;
            // One frame before the change, so that it meets lists already filled; a first build
            // would read everything afresh and prove little.
            rt.Step();
            EXPECT_EQ(check.listed, check.walked);
            // Two empty results would be equal as well, so the stage must really have drawn
            // something.
            ASSERT_FALSE(check.walked.at(0).empty());
            if (inFrame) {
                // Captured by reference: the driver calls it in the first step below, while stage
                // and c are both alive.
                stage.driver().change = [&stage, &c] { c.change(stage); };
            } else {
                c.change(stage);
            }
            // The second frame is for what takes effect late, such as an object destroyed at the
            // end of the first, and for leftovers that only a later build would show.
            for (int frame = 0; frame < 2; ++frame) {
                rt.Step();
                EXPECT_EQ(check.listed, check.walked) << "frame " << frame;
            }
        }
    }
    {
        // The comparison with the walk would hold even if the load brought nothing, so here the
        // names themselves are spelled out.
        SCOPED_TRACE("the loaded scene is drawn");
        Testing::TestRuntime rt;
        rt.AddScene("Next", kNextScene);
        WalkCheck check(rt.runtime());
        Stage stage;
        rt.Step();
        rt.runtime().scenes().LoadScene("Next");
        rt.Step();
        // Here g and m share the group pair (1,0), and -4 comes before 2. Then n has (1,2) and
        // keep (1,3): equal orders, settled by the index, with the persistent object last.
        EXPECT_EQ(check.listed.at(0), (std::vector<std::string>{"m#-4", "g#2", "n#1", "keep#1"}));
    }
}

TEST(DrawList, ABuildAfterAChangeInTheSameFrameSeesIt) {
    // Two builds in one frame (a screenshot and the render, say) with a change between them.
    Testing::TestRuntime rt;
    Stage stage;
    // A list of the test's own, built by hand twice with no step between, so no new frame can be
    // what makes it look again.
    Engine::DrawList list;
    list.Build(rt.runtime().world());
    stage.RendererOf("tri2")->sortingOrder = 9;
    stage.at("cell1")->SetActive(false);
    list.Build(rt.runtime().world());
    const Walked walked = ReferenceWalk().Run(rt.runtime().world());
    // Expected are bg, hud, cell2, tri1, tri2, keep: cell1 is gone, and 9 puts tri2 behind tri1
    // within their group.
    EXPECT_EQ(Names(list.worldRenderers()), Names(walked.world));
}

TEST(DrawList, MainCameraFollowsTagsActivityAndHierarchyOrder) {
    Testing::TestRuntime rt;
    Stage stage;
    const auto cam = stage.CameraOf("cam");
    EXPECT_EQ(Engine::Camera::main(), cam);
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* expected;  // the main camera's object, "" for none
    };
    // The steps build on one another, so their order matters. A tag without a camera does not
    // count, and bg stays tagged but disabled from the third step on. Once cam is back it wins
    // over cam2 in spite of its higher depth, so the place in the hierarchy decides and not the
    // depth.
    const std::vector<Step> steps = {
        {"an earlier object is tagged", [&] { stage.at("bg")->SetTag("MainCamera"); }, "cam"},
        {"it gets a camera", [&] { stage.at("bg")->AddComponent<Engine::Camera>(); }, "bg"},
        {"that one is disabled", [&] { stage.CameraOf("bg")->SetEnabled(false); }, "cam"},
        {"the tagged object is deactivated", [&] { stage.at("cam")->SetActive(false); }, ""},
        {"another gets the tag", [&] { stage.at("cam2")->SetTag("MainCamera"); }, "cam2"},
        {"the first comes back", [&] { stage.at("cam")->SetActive(true); }, "cam"},
        {"it moves behind the other", [&] { stage.at("cam")->transform().SetAsLastSibling(); },
         "cam2"},
        {"the tag goes", [&] { stage.at("cam2")->SetTag("Untagged"); }, "cam"},
        {"its object is destroyed", [&] { GameObject::DestroyImmediate(stage.at("cam")); }, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const Handle<Engine::Camera> main = Engine::Camera::main();
        // An empty handle becomes an empty string, so a step that expects no camera is compared in
        // the same way as the others.
        EXPECT_EQ(main ? main->name() : std::string(), step.expected);
    }
}

}  // namespace

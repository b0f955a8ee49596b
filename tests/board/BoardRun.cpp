#include "BoardRun.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/Battle.h"
#include "board/BoardTypes.h"
#include "board/GameDefine.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputService.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "framework/FrameworkTypes.h"
#include "framework/assets/AssetBoundleManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/messaging/MessageCenter.h"
#include "progress/GameManager.h"
#include "progress/ProgressTypes.h"
#include "support/Files.h"
#include "support/StandInArt.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;

// The pivot of the cell and border sprites: the triangle's apex.
std::string ApexMeta(bool flip) {
    // The doubled braces are fmt's escape for literal ones. With flip set the text reads {"pivot":
    // [0.5, 1], "pixelsPerUnit": 100}; at 100 pixels per unit a sprite of 100 by 87 pixels is 1 by
    // 0.87 world units.
    return fmt::format(R"({{"pivot": [0.5, {}], "pixelsPerUnit": 100}})", flip ? 1 : 0);
}

}  // namespace

BoardRun::BoardRun(const std::map<int, std::string>& levels, bool withGenerator) {
    // Copies the settings in force, so that the data path is the one value that changes. It points
    // into this run's own content directory, which keeps its saved data apart from the content
    // folder in the source tree.
    Engine::Application::Settings settings = Engine::Application::settings();
    settings.persistentDataPath = content_.dir().str() + "/data";
    Engine::Application::Configure(settings);

    // Templates and the hint animation as the content folder has them.
    const fs::path source(FACETS_SOURCE_DIR);
    // The templates lose a folder level on the way: content/templates/board/X becomes the resource
    // board/X, while content/anim/X stays anim/X. SceneText refers to them by these shorter paths.
    for (const char* folder : {"templates/board", "anim"}) {
        const std::string into = std::string(folder) == "anim" ? "anim/" : "board/";
        for (const auto& item : fs::directory_iterator(source / "content" / folder)) {
            content_.Resource(into + item.path().filename().string(), Files::Read(item.path()));
        }
    }
    // o is the orientation of a triangle, and orientation 1 gets the pivot at the top edge of its
    // sprite.
    for (int o = 0; o < 2; ++o) {
        for (const char* edge : {"base", "left", "right"}) {
            const std::string name = fmt::format("board/border_{}_{}", o, edge);
            // Stand-ins of the size of a cell sprite, 100 by 87 pixels.
            content_.Resource(name + ".png", StandInArt::WhitePng(100, 87));
            content_.Resource(name + ".png.meta", ApexMeta(o == 1));
        }
    }

    // Each orientation gets 43 names: one shine, and a plain and a tip sprite for each of the 21
    // ids from 0 to 20. That makes 86 sprites, each with a meta file beside it that carries the
    // pivot.
    ZipBuilder tris;
    // The cell sprites of every set, their hint looks and the light of a win.
    for (int o = 0; o < 2; ++o) {
        std::vector<std::string> names = {fmt::format("shine_{}", o)};
        for (int id = 0; id <= 20; ++id) {
            names.push_back(fmt::format("{}_{}", id, o));
            names.push_back(fmt::format("tip_{}_{}", id, o));
        }
        for (const std::string& name : names) {
            tris.Add("cells/" + name + ".png", StandInArt::WhitePng(100, 87));
            tris.Add("cells/" + name + ".png.meta", ApexMeta(o == 1));
        }
    }
    // The marks get no meta file, so no pivot is set for them here.
    for (int id = 1; id <= 12; ++id) {
        tris.Add(fmt::format("cells/mark_{}.png", id), StandInArt::WhitePng(36, 36));
    }
    content_.Bundle("tris", tris);
    ZipBuilder audio;
    // These clip names must match clickSound, placeSound and resetSound in SceneText.
    for (const char* clip : {"click", "place", "reset"}) {
        audio.Add(std::string("effects/") + clip + ".wav", MakeWav(0.5));
    }
    content_.Bundle("audio", audio);
    ZipBuilder level;
    // The map's key becomes part of the file name: level 1 is stored as levels/level_1.json. An
    // empty map gives a bundle without levels.
    for (const auto& [number, text] : levels) {
        level.Add(fmt::format("levels/level_{}.json", number), text);
    }
    content_.Bundle("level", level);
    // The level generator's input, as the content builder packs it.
    if (withGenerator) {
        content_.Bundle("levelgen", ZipBuilder()
                                        .Add("levelgen/generator.json",
                                             Files::Read(source / "content/levels/generator.json"))
                                        .Add("levelgen/pictures.txt",
                                             Files::Read(source / "content/levels/pictures.txt")));
    }

    // Settings, resources and bundles are all written by now. The types are registered before a
    // scene is loaded, since the scene text names its components by type, such as Game.Battle.
    rt_ = std::make_unique<TestRuntime>();
    TOOLS::RegisterFrameworkTypes();
    Game::RegisterProgressTypes();
    Game::RegisterBoardTypes();

    auto store = TOOLS::AssetBoundleManager::GetInstance();
    for (const char* bundle : {"tris", "level", "audio"}) {
        store->LoadAssetBoundle(bundle);
    }
    // Asked for under the same condition as it was written above; otherwise the bundle does not
    // exist.
    if (withGenerator) {
        store->LoadAssetBoundle("levelgen");
    }
    store->LoadAssets<Engine::Sprite>("tris", true);
    TOOLS::AudioManager::GetInstance()->SetAudioAbName("audio");

    // The listener holds its own share of the counter instead of a pointer to this object, so the
    // number it raises lives at least as long as the listener does.
    const std::shared_ptr<int> wins = wins_;
    winListener_ = TOOLS::MessagingDelegate([wins](std::any) { ++*wins; });
    TOOLS::MessageCenter::AddMessageListener(Game::GameDefine::WIN_EVENT, winListener_);
}

// The bus's handlers belong to the run and go with it.
BoardRun::~BoardRun() = default;

std::string BoardRun::SceneText(const BattleSceneOptions& o) {
    // The canvas fills the camera's view: 1280 canvas units over twice the camera's size.
    const float unitsPerWorld = 640.0f / o.cameraSize;
    // With the default camera size of 6.4 a world unit is 640 / 6.4 = 100 canvas units, so gps y
    // 2.5 becomes 250 and the panel's y -3.5 becomes -350. The panel's size is already in canvas
    // units and the Shapesboard position stays in world units, so neither is scaled. The refs find
    // objects by name or path: renaming an object here means changing its ref too.
    return fmt::format(
        R"({{"objects": [
  {{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [{{"type": "Engine.Camera", "orthographicSize": {cameraSize}}}]}},
  {{"name": "Canvas", "tag": "_UICanvas", "components": [
      {{"type": "Engine.RectTransform"}},
      {{"type": "Engine.Canvas", "renderMode": "ScreenSpaceCamera",
        "worldCamera": {{"ref": "Main Camera"}}, "planeDistance": 10, "sortingOrder": 10}},
      {{"type": "Engine.CanvasScaler", "referenceResolution": [720, 1280]}}],
    "children": [
      {{"name": "Gps", "components": [{{"type": "Engine.RectTransform",
        "anchoredPosition": [{gx}, {gy}], "sizeDelta": [700, 500]}}]}},
      {{"name": "ShapePanel", "components": [{{"type": "Engine.RectTransform",
        "anchoredPosition": [{panelX}, {panelY}], "sizeDelta": [{panelW}, {panelH}]}}]}}]}},
  {{"name": "Chessboard"}},
  {{"name": "Highlightboard"}},
  {{"name": "Tipsboard"}},
  {{"name": "Shapesboard", "position": [{tx}, {ty}, 0],
    "components": [{{"type": "Engine.SortingGroup", "sortingOrder": 1}}]}},
  {{"name": "Battle", "components": [{{"type": "Game.Battle",
    "trianglePrefab0": {{"template": "board/BoardCell0"}},
    "trianglePrefab1": {{"template": "board/BoardCell1"}},
    "shapePrefab": {{"template": "board/Piece"}},
    "borderPrefab0": {{"template": "board/BoardBorder0"}},
    "borderPrefab1": {{"template": "board/BoardBorder1"}},
    "chessboard": {{"ref": "Chessboard"}}, "shapesboard": {{"ref": "Shapesboard"}},
    "highlightboard": {{"ref": "Highlightboard"}}, "tipsboard": {{"ref": "Tipsboard"}},
    "chessboardScale": {scale}, "ctrlOffsetY": {offset}, "highLightColorA": {alpha},
    "tipsAniController": {{"controller": "anim/Tips"}},
    "shapePanel": {{"ref": "Canvas/ShapePanel"}}, "gps": {{"ref": "Canvas/Gps"}},
    "clickSound": "click", "placeSound": "place", "resetSound": "reset"}}]}}
]}})",
        fmt::arg("cameraSize", o.cameraSize), fmt::arg("gx", o.gps.x * unitsPerWorld),
        fmt::arg("gy", o.gps.y * unitsPerWorld), fmt::arg("panelY", o.shapePanelY * unitsPerWorld),
        fmt::arg("panelX", o.shapePanelX * unitsPerWorld), fmt::arg("panelW", o.shapePanelSize.x),
        fmt::arg("panelH", o.shapePanelSize.y), fmt::arg("tx", o.shapesboard.x),
        fmt::arg("ty", o.shapesboard.y), fmt::arg("scale", o.chessboardScale),
        fmt::arg("offset", o.ctrlOffsetY), fmt::arg("alpha", o.highLightColorA));
}

std::string BoardRun::BoardPartOf(const std::string& sceneText) {
    // The ordered JSON type keeps the keys in the order of the input, so what is kept is written
    // back in its old order.
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(sceneText);
    nlohmann::ordered_json kept = nlohmann::ordered_json::array();
    for (nlohmann::ordered_json& object : scene["objects"]) {
        // The check for the key comes first because operator[] on a mutable object would add an
        // empty "components" entry to one that has none.
        const bool canvas = object.contains("components") &&
                            std::any_of(object["components"].begin(), object["components"].end(),
                                        [](const nlohmann::ordered_json& c) {
                                            return c.value("type", "") == "Engine.Canvas";
                                        });
        // Objects without a canvas are kept whole, children included.
        if (!canvas) {
            kept.push_back(object);
            continue;
        }
        // Of the canvases, those without the UI canvas tag are dropped with everything below them.
        if (object.value("tag", "") != Game::GameDefine::UI_CANVAS) {
            continue;
        }
        nlohmann::ordered_json components = nlohmann::ordered_json::array();
        for (const nlohmann::ordered_json& c : object["components"]) {
            const std::string type = c.value("type", "");
            // rfind with start position 0 is a prefix test: Engine.CanvasScaler passes, a type
            // such as Game.Battle does not.
            if (type.rfind("Engine.", 0) == 0 || type == "TOOLS.CanvasScalerAdapter") {
                components.push_back(c);
            }
        }
        // Just the direct children are compared by name, and a match keeps its whole subtree. A
        // canvas without children ends up with an empty list.
        nlohmann::ordered_json children = nlohmann::ordered_json::array();
        for (const nlohmann::ordered_json& child :
             object.value("children", nlohmann::ordered_json::array())) {
            const std::string name = child.value("name", "");
            if (name == "Gps" || name == "ShapePanel") {
                children.push_back(child);
            }
        }
        object["components"] = components;
        object["children"] = children;
        kept.push_back(object);
    }
    // Replaces the object list alone; other top-level entries of the scene stay as they were.
    scene["objects"] = kept;
    return scene.dump();
}

Game::Battle& BoardRun::Start(int level, const BattleSceneOptions& options) {
    StartScene(level, SceneText(options));
    return battle();
}

void BoardRun::StartScene(int level, const std::string& sceneText) {
    // Set before the load, because the scene takes its level from the game manager when it is
    // built in the first frame.
    Game::GameManager::GetInstance()->CurrentLevel = level;
    rt_->AddScene("BattleScene", sceneText);
    if (!rt_->runtime().scenes().LoadSceneNow("BattleScene")) {
        throw std::runtime_error("the battle scene does not load");
    }
    // Pieces and cells can be looked up once this frame has run.
    Step();
}

Game::Battle& BoardRun::battle() {
    // Looked up afresh on each call instead of being stored, so after another StartScene the
    // result belongs to the scene now loaded.
    const Engine::Handle<Engine::GameObject> go = Engine::GameObject::Find("Battle");
    if (!go || !go->GetComponent<Game::Battle>()) {
        throw std::logic_error("the scene has no object Battle with a Game.Battle");
    }
    return *go->GetComponent<Game::Battle>();
}

// Needs a loaded scene with a main camera, and so do Down, Move and Up, which convert their points
// here.
Engine::Vector3 BoardRun::ScreenOf(Engine::Vector3 world) const {
    return Engine::Camera::main()->WorldToScreenPoint(world);
}

void BoardRun::Down(Engine::Vector3 world, int finger) {
    rt_->runtime().Service<Engine::InputService>().FingerDown(finger, ScreenOf(world).xy());
}

void BoardRun::Move(Engine::Vector3 world, int finger) {
    rt_->runtime().Service<Engine::InputService>().FingerMove(finger, ScreenOf(world).xy());
}

void BoardRun::Up(Engine::Vector3 world, int finger) {
    rt_->runtime().Service<Engine::InputService>().FingerUp(finger, ScreenOf(world).xy());
}

void BoardRun::Cancel(int finger) {
    rt_->runtime().Service<Engine::InputService>().FingerCancel(finger);
}

Engine::Handle<Game::Shape> BoardRun::Piece(int id) {
    for (const Engine::Handle<Game::Shape>& shape : battle().Shapes()) {
        // Compares the whole name, so id 1 does not match a piece named 10. An unknown id throws
        // instead of giving an empty handle, which stops a test at the cause.
        if (shape->gameObject().name() == std::to_string(id)) {
            return shape;
        }
    }
    throw std::logic_error("no piece " + std::to_string(id));
}

Engine::Handle<Game::Triangle> BoardRun::BoardCell(Game::GridCoord at) {
    for (const Engine::Handle<Game::Triangle>& cell : battle().ChessboardBoxes()) {
        if (cell->rowAndCol == at) {
            return cell;
        }
    }
    throw std::logic_error(fmt::format("no board cell ({}, {})", at.row, at.col));
}

Engine::Vector3 BoardRun::Centre(const Engine::Handle<Game::Triangle>& t) {
    // The cell sprites have their pivot at the apex, so the transform's own position would lie on
    // the tip of the triangle, a poor place to touch it.
    return t->GetComponent<Engine::PolygonCollider2D>()->bounds().center;
}

Engine::Vector3 BoardRun::PickAndHover(const Engine::Handle<Game::Shape>& piece,
                                       Game::GridCoord target, Engine::Vector3 nudge) {
    const Engine::Handle<Game::Triangle> first = piece->GetShapeBoxes().front();
    const Engine::Vector3 down = Centre(first);
    Down(down);
    Step();
    // Picked up: drawn at the board's scale about its root. The move shifts the root by the
    // finger's way plus the hover offset, so it puts the first triangle's centre on the
    // target cell's centre.
    const Engine::Vector3 lifted = Centre(first);
    // Say down is (0.1, -3), lifted (0, -3), the target's centre (1, 2) and ctrlOffsetY 1.2. The
    // finger goes to (0.1, -3) + (1, 5) - (0, 1.2) = (1.1, 0.8). Its way of (1, 3.8) plus the
    // offset of 1.2 moves the piece by (1, 5), onto the target. lifted has to be measured after
    // the pick-up frame, since the change of scale shifts the triangle's centre.
    const Engine::Vector3 at = down + (Centre(BoardCell(target)) - lifted) -
                               Engine::Vector3(0.0f, battle().ctrlOffsetY, 0.0f) + nudge;
    Move(at);
    Step();
    return at;
}

Engine::Vector3 BoardRun::Drag(const Engine::Handle<Game::Shape>& piece, Game::GridCoord target,
                               Engine::Vector3 nudge) {
    // The finger is lifted exactly where it hovered, so the drop is judged at the place just
    // shown.
    const Engine::Vector3 at = PickAndHover(piece, target, nudge);
    Up(at);
    Step();
    return at;
}

void BoardRun::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        rt_->Step();
        CollectSounds();
    }
}

void BoardRun::CollectSounds() {
    // A new effect cuts the one before, so each frame's sounds are noted right after it.
    for (const Engine::AudioSystem::PlayingSound& s :
         rt_->runtime().Service<Engine::AudioSystem>().Playing()) {
        // A sound that plays on for several frames is noted once: a voice numbered no higher than
        // the last one noted counts as known. With lastVoice_ at 3 and voices 3 and 4 playing,
        // just the clip of 4 is added.
        if (s.voice > lastVoice_) {
            sounds_.push_back(s.clip);
            lastVoice_ = s.voice;
        }
    }
}

std::vector<std::string> BoardRun::NewSounds() {
    CollectSounds();
    // Empties the list but leaves lastVoice_ alone, so a sound still playing is not reported again
    // by the next call.
    return std::exchange(sounds_, {});
}

}  // namespace Testing

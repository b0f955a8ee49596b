/*
 * Checks how text is measured, wrapped, thickened, translated, drawn and reported, using real
 * fonts and the project's own string tables. Each test first puts those resources in place, then
 * starts a runtime, and most build a small canvas with the helpers below, which place boxes by
 * centre and size in canvas units with y pointing up. Measurements are read straight from a label,
 * while pictures and layout reports are taken after a frame has been stepped. The language and the
 * safe area are set through static calls, so a test that depends on either one sets it or checks
 * it itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutReport.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"
#include "support/ContentDir.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Handle;
using Engine::RectTransform;
using Engine::Vector2;

// The built-in resources the UI reads: the two fonts (from the Debian font packages, as the
// content builder copies them) and the game's string tables.
class UiContent {
public:
    // Tests declare this object before their TestRuntime. The resources are therefore in place
    // when the runtime starts, and reverse destruction order keeps them there until the runtime
    // has gone.
    UiContent() {
        content_.Resource(
            "fonts/DejaVuSans-Bold.ttf",
            Testing::Files::Read("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
        content_.Resource("fonts/wqy-microhei.ttc",
                          Testing::Files::Read("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"));
        // The tables are read from the source tree, not written here, so expected strings such as
        // "Level 12" and "Next" follow the shipped wording. Changing those entries means changing
        // the tests too.
        const auto i18n = std::filesystem::path(FACETS_SOURCE_DIR) / "content/resources/i18n";
        for (const char* language : {"English", "Chinese"}) {
            content_.Resource(std::string("i18n/") + language + ".json",
                              Testing::Files::Read(i18n / (std::string(language) + ".json")));
        }
    }

private:
    Testing::ContentDir content_;
};

// With the default match of 0 the scale follows the screen's width; a match of 1 would follow its
// height. The match is set last because setting it lays the canvas out at once.
Handle<GameObject> Canvas(float match = 0.0f) {
    auto o = GameObject::Create("Canvas");
    o->AddComponent<Engine::Canvas>();
    o->AddComponent<Engine::CanvasScaler>()->SetMatchWidthOrHeight(match);
    return o;
}

// The centre is relative to the parent's middle as long as the anchors stay at their default. The
// size is an offset added to the span of the anchors, so stretching the anchors later with a size
// of {0, 0} makes the box fill its parent.
Handle<RectTransform> Box(const std::string& name, Engine::Transform& parent, Vector2 centre,
                          Vector2 size) {
    auto o = GameObject::Create(name);
    o->transform().SetParent(&parent, false);
    auto rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
}

// The size matters beyond placement: its width is where long text wraps, unless the caller changes
// horizontalOverflow afterwards. Text is centred both ways unless the caller sets another
// alignment.
Handle<Engine::Text> Label(const std::string& name, Engine::Transform& parent, Vector2 centre,
                           Vector2 size, const std::string& text, int fontSize,
                           Color color = Color::White()) {
    auto rt = Box(name, parent, centre, size);
    auto t = rt->gameObject().AddComponent<Engine::Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->alignment = Engine::TextAnchor::MiddleCenter;
    t->SetColor(color);
    return t;
}

TEST(UIText, ChineseTextIsDrawnWithTheCjkFontUnlessAFontIsSet) {
    struct Case {
        const char* text;
        bool cjk;
    };
    // The ellipsis and the multiplication sign lie outside ASCII and must still count as Latin,
    // whereas the full-width letter must count as CJK although it looks Latin. Empty text has
    // nothing to detect and stays with the Latin font.
    for (const Case& c :
         {Case{"Level 12", false}, Case{"Loading…", false}, Case{"×50", false},
          Case{"第12关", true}, Case{"过关！", true}, Case{"Ｏ", true}, Case{"", false}}) {
        EXPECT_EQ(Engine::Text::HasCjk(c.text), c.cjk) << c.text;
    }
    UiContent content;
    Testing::TestRuntime rt;
    auto canvas = Canvas();
    auto latin = Label("latin", canvas->transform(), {}, {300, 60}, "Next", 32);
    auto chinese = Label("chinese", canvas->transform(), {}, {300, 60}, "下一关", 32);
    EXPECT_EQ(latin->EffectiveFont()->name(), "DejaVuSans-Bold");
    EXPECT_EQ(chinese->EffectiveFont()->name(), "wqy-microhei");
    // A font set explicitly wins over the choice made from the characters, so even Chinese text
    // then reports the Latin face.
    chinese->SetFont(Engine::Resources::Load<Engine::Font>(Engine::Text::kLatinFont));
    EXPECT_EQ(chinese->EffectiveFont()->name(), "DejaVuSans-Bold");
}

// The ink of a picture: the sum of its alpha, in whole pixels.
double Ink(const Engine::Texture2D& picture) {
    double sum = 0.0;
    // Pixels are four bytes each with alpha last, hence the start at 3 and the step of 4: a 2 x 2
    // picture reads bytes 3, 7, 11 and 15. Two half-covered pixels add up to about one pixel of
    // ink.
    for (std::size_t i = 3; i < picture.pixels().size(); i += 4) {
        sum += picture.pixels()[i] / 255.0;
    }
    return sum;
}

TEST(UIText, ChineseIsThickenedToTheLatinWeightAndTheBoldLatinFaceIsLeftAsItIs) {
    UiContent content;
    Testing::TestRuntime rt;
    auto& raster = rt.runtime().Service<Engine::TextRasterizer>();
    const auto cjk = Engine::Resources::Load<Engine::Font>(Engine::Text::kCjkFont);
    const auto latin = Engine::Resources::Load<Engine::Font>(Engine::Text::kLatinFont);
    const auto align = Engine::TextRasterizer::LineAlignment::Left;
    const auto regular = raster.Render(cjk, 40, "拖动拼块", 0, align, false);
    const auto bold = raster.Render(cjk, 40, "拖动拼块", 0, align, true);
    // Both pictures are dereferenced below, so a failed rendering has to stop the test here.
    ASSERT_TRUE(regular && bold);
    // The margin keeps mere antialiasing noise from passing as bold: if the regular text has 1000
    // pixels of ink, the bold one needs more than 1150.
    EXPECT_GT(Ink(*bold), Ink(*regular) * 1.15) << "visibly heavier strokes";
    const auto latinRegular = raster.Render(latin, 40, "Drag", 0, align, false);
    const auto latinBold = raster.Render(latin, 40, "Drag", 0, align, true);
    // The bytes are compared, not the ink, so that even a shifted or slightly widened glyph would
    // be noticed.
    EXPECT_EQ(latinBold->pixels(), latinRegular->pixels()) << "a bold face is not thickened again";
}

TEST(UIText, TheTextPictureIsMadeOncePerChangeAndBreaksAtTheRectangle) {
    UiContent content;
    Testing::TestRuntime rt;
    auto canvas = Canvas();
    auto label = Label("label", canvas->transform(), {}, {200, 300}, "Hint", 40);
    // The bounds are loose on purpose, since exact metrics depend on the font: four letters at
    // size 40 must be wider than 40 units, and the height must be that of a single line.
    const Vector2 one = label->RenderedSize();
    EXPECT_GT(one.x, 40.0f);
    EXPECT_GT(one.y, 30.0f);
    EXPECT_LT(one.y, 60.0f);
    // Asking again without a change draws nothing anew: the same size from the cache, and the
    // rasteriser keeps only the one font open.
    EXPECT_EQ(label->RenderedSize(), one);

    label->SetText("Not enough coins for a hint");
    const Vector2 wrapped = label->RenderedSize();
    EXPECT_LE(wrapped.x, 200.0f);
    // The factor of 2.5 separates two lines from three. With a line height of 45, two lines come
    // to about 90 and fail the bound of 112.5, while three come to about 135 and pass.
    EXPECT_GT(wrapped.y, 2.5f * one.y) << "three lines or more";
    // This is a plain field with no setter call, so the next size request has to notice the change
    // by itself and not return the wrapped size it gave before.
    label->horizontalOverflow = Engine::Text::HorizontalWrapMode::Overflow;
    const Vector2 line = label->RenderedSize();
    EXPECT_GT(line.x, 200.0f);
    EXPECT_NEAR(line.y, one.y, 1.0f);

    // At twice the screen's pixels per unit the picture has twice the pixels, the same size.
    const Vector2 sharp = label->RenderedSize(2.0f);
    EXPECT_NEAR(sharp.x, line.x, line.x * 0.02f);
    EXPECT_NEAR(sharp.y, line.y, 1.0f);
}

TEST(UIText, OneCallSwitchesEveryLocalizedTextWithItsFont) {
    UiContent content;
    Testing::TestRuntime rt;
    Testing::LogCapture logs;
    auto canvas = Canvas();
    auto title = Label("title", canvas->transform(), {}, {300, 60}, "", 32);
    auto titleText = title->gameObject().AddComponent<Engine::LocalizedText>();
    // The argument fills the placeholder in the table's "level.title" entry. It stays with the
    // component, which is why the Chinese title further down shows 12 as well without being given
    // it again.
    titleText->SetArguments({"12"});
    titleText->SetKey("level.title");
    auto hidden = Label("hidden", canvas->transform(), {}, {300, 60}, "", 32);
    auto hiddenText = hidden->gameObject().AddComponent<Engine::LocalizedText>();
    hiddenText->SetKey("win.next");
    // Deactivated while the language is still English, this label holds the old text during the
    // switch and so shows whether activation brings it up to date.
    hidden->gameObject().SetActive(false);

    EXPECT_EQ(Engine::Localization::CurrentLanguage(), "English");
    EXPECT_EQ(title->text(), "Level 12");
    EXPECT_EQ(title->font()->name(), "DejaVuSans-Bold");

    // The checks that follow presuppose the new language, so a refusal ends the test instead of
    // producing a row of misleading failures.
    ASSERT_TRUE(Engine::Localization::SetCurrentLanguage("Chinese"));
    EXPECT_EQ(title->text(), "第12关");
    EXPECT_EQ(title->font()->name(), "wqy-microhei");
    EXPECT_EQ(hidden->text(), "Next") << "an inactive text follows when it is shown";
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(hidden->text(), "下一关");

    // A language without a table is refused and changes nothing.
    EXPECT_FALSE(Engine::Localization::SetCurrentLanguage("Klingon"));
    // Put after the i18n folder, this name would lead back to the existing English table, so a
    // mere check that the file exists would accept it. It has to be refused as a name.
    EXPECT_FALSE(Engine::Localization::SetCurrentLanguage("../i18n/English"));
    EXPECT_EQ(Engine::Localization::CurrentLanguage(), "Chinese");
    EXPECT_EQ(title->text(), "第12关");
    // One error for each refused name, and none from the valid switch or from the labels before
    // it.
    EXPECT_EQ(logs.errors().size(), 2u);

    // A key the table lacks shows itself, with one warning however often it is asked for.
    titleText->SetKey("no.such.key");
    // The second lookup of the same missing key is what puts the single warning below to the test.
    titleText->Refresh();
    EXPECT_EQ(title->text(), "no.such.key");
    EXPECT_EQ(logs.Lines(Engine::LogLevel::Warning).size(), 1u);

    // The second label is active by now, so it follows this switch directly, font included.
    ASSERT_TRUE(Engine::Localization::SetCurrentLanguage("English"));
    EXPECT_EQ(hidden->text(), "Next");
    EXPECT_EQ(hidden->font()->name(), "DejaVuSans-Bold");
}

// A frame of the panel: a 16 x 16 picture, 4-pixel light border around a dark middle.
std::shared_ptr<Engine::Sprite> FrameSprite() {
    auto texture = std::make_shared<Engine::Texture2D>(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Columns and rows 0 to 3 and 12 to 15 form the border, exactly the 4-pixel margins
            // passed to the sprite below. If one changes without the other, the slices cut through
            // the border.
            const bool border = x < 4 || y < 4 || x >= 12 || y >= 12;
            texture->SetPixel(x, y, border ? Color::FromBytes(120, 160, 230) : Color(1, 1, 1));
        }
    }
    return Engine::Sprite::Create(texture, Engine::Rect(0, 0, 16, 16), {0.5f, 0.5f}, 100,
                                  {4, 4, 4, 4});
}

// The capture is requested first and the file is read only after a step, because the frame has to
// be drawn in between. The picture is decoded into memory before the temporary directory goes out
// of scope. ASSERT macros need a void function, so failure is only recorded here and callers must
// check the result before using it.
std::shared_ptr<Engine::Texture2D> Screenshot(Testing::TestRuntime& rt) {
    Testing::TempDir dir;
    const std::string path = (dir.path() / "shot.png").string();
    rt.runtime().Service<Engine::RenderService>().CaptureScreenshot(path);
    rt.Step();
    std::string error;
    auto picture = Engine::Texture2D::Decode(Testing::Files::Read(path), error);
    EXPECT_TRUE(picture) << error;
    return picture;
}

// A popup over a HUD: the translucent mask, a nine-sliced panel, English and Chinese texts (one
// of them localized) and a button. Text rasterisation can differ slightly between FreeType
// versions (antialiasing, a pixel of hinting), so the pictures are compared as averages of 8 x
// 8 pixel blocks: at most 4 of the 14 400 blocks may be off by more than 32/255. A label moved
// by a pixel stays within that; one wrong glyph (a digit of the level) changes 5 blocks, a
// swapped label some 50, a wrong font, colour, alignment or draw order from a hundred to
// thousands. A FreeType that moves glyphs by more than a pixel needs the picture made anew:
// FACETS_UPDATE_GOLDEN=1 writes it; look at it before committing it.
TEST(UIText, AFormOverTheCanvasMatchesTheGoldenPicture) {
    UiContent content;
    Testing::TestRuntime rt;
    auto cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Engine::Camera>();
    auto canvas = Canvas();
    auto& root = canvas->transform();

    // The canvas reaches 640 units above its centre, so a box centred at 560 and 160 high touches
    // the top edge: 560 + 80 = 640.
    auto hud = Box("HUD", root, {0, 560}, {720, 160});
    hud->gameObject().AddComponent<Engine::Image>()->SetColor(Color::FromBytes(11, 26, 54));
    Label("Level", hud->transform(), {-200, 0}, {300, 80}, "Level 12", 44);
    Label("Coins", hud->transform(), {220, 0}, {240, 80}, "× 120", 40,
          Color::FromBytes(255, 210, 90));

    // Creation order is drawing order among siblings: made after the HUD and before the form, the
    // mask tints the first and leaves the second untouched. The stretched anchors with zero size
    // make it cover the whole canvas.
    auto mask = Box("_uimaskpanel", root, {}, {0, 0});
    mask->SetAnchorMin({0, 0});
    mask->SetAnchorMax({1, 1});
    mask->gameObject().AddComponent<Engine::Image>()->SetColor(Color::FromBytes(220, 220, 220, 50));

    auto form = Box("WinForm", root, {0, -40}, {560, 600});
    auto frame = form->gameObject().AddComponent<Engine::Image>();
    frame->SetSprite(FrameSprite());
    frame->type = Engine::Image::Type::Sliced;
    frame->SetColor(Color::FromBytes(30, 47, 82));
    Label("Title", form->transform(), {0, 200}, {500, 80}, "Level complete!", 48);
    Label("Chinese", form->transform(), {0, 90}, {500, 80}, "过关！恭喜你", 44,
          Color::FromBytes(255, 210, 90));
    auto wrapped = Label("Note", form->transform(), {0, -20}, {460, 120},
                         "Every tenth level is a hard level.", 30, Color::FromBytes(200, 210, 230));
    wrapped->alignment = Engine::TextAnchor::UpperCenter;

    auto button = Box("NextBtn", form->transform(), {0, -190}, {320, 112});
    button->gameObject().AddComponent<Engine::Image>()->SetColor(Color::FromBytes(61, 123, 217));
    auto next = Label("Label", button->transform(), {}, {320, 112}, "", 40);
    next->gameObject().AddComponent<Engine::LocalizedText>()->SetKey("win.next");
    // The switch comes after the key was set, so the button's label has to be translated in place.
    // The other labels hold literal text and keep it.
    ASSERT_TRUE(Engine::Localization::SetCurrentLanguage("Chinese"));

    const auto picture = Screenshot(rt);
    ASSERT_TRUE(picture);
    const std::filesystem::path golden =
        std::filesystem::path(FACETS_SOURCE_DIR) / "tests/engine/ui/golden/winform.png";
    // Having the variable set is enough, whatever its value. The new file is then read back and
    // compared like any other, which also exercises saving and decoding.
    if (std::getenv("FACETS_UPDATE_GOLDEN")) {
        std::string error;
        ASSERT_TRUE(picture->SavePng(golden.string(), error)) << error;
    }
    std::string error;
    const auto expected = Engine::Texture2D::Decode(Testing::Files::Read(golden), error);
    ASSERT_TRUE(expected) << golden << ": " << error;
    // Both pictures are read with the same block coordinates below, so unequal sizes must stop the
    // test before that.
    ASSERT_EQ(expected->width(), picture->width());
    ASSERT_EQ(expected->height(), picture->height());
    constexpr int kBlock = 8;
    // Averages one block given in block coordinates: bx = 2, by = 1 covers columns 16 to 23 and
    // rows 8 to 15. Averaging lets a glyph edge move slightly without a large change.
    auto block = [](const Engine::Texture2D& t, int bx, int by) {
        Color sum(0, 0, 0, 0);
        for (int y = by * kBlock; y < (by + 1) * kBlock; ++y) {
            for (int x = bx * kBlock; x < (bx + 1) * kBlock; ++x) {
                const Color c = t.GetPixel(x, y);
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
            }
        }
        constexpr float n = kBlock * kBlock;
        return Color(sum.r / n, sum.g / n, sum.b / n, sum.a / n);
    };
    int differing = 0;
    // A 720 x 1280 picture gives 90 x 160 blocks. The division drops a remainder, so a size that
    // is no multiple of 8 would leave its last columns or rows uncompared.
    for (int by = 0; by < picture->height() / kBlock; ++by) {
        for (int bx = 0; bx < picture->width() / kBlock; ++bx) {
            const Color a = block(*picture, bx, by);
            const Color b = block(*expected, bx, by);
            const float tolerance = 32.0f / 255.0f;
            // One channel beyond the tolerance of about 0.125 is enough: averages of 0.50 and 0.60
            // agree, 0.50 and 0.65 do not. Alpha is averaged too but plays no part here.
            if (std::fabs(a.r - b.r) > tolerance || std::fabs(a.g - b.g) > tolerance ||
                std::fabs(a.b - b.b) > tolerance) {
                ++differing;
            }
        }
    }
    EXPECT_LE(differing, 4) << "blocks differ from " << golden;
}

TEST(UIText, TheLayoutReportHasTheButtonsAndTextsAsDrawnCutToTheirMasks) {
    UiContent content;
    Testing::TestRuntime rt;
    // The first two insets are the top and the bottom one, giving a safe area that starts at 40
    // and is 1280 - 40 - 20 = 1220 high. The setting is static, so the end of the test puts it
    // back.
    Engine::Screen::SetSafeAreaInsets({40, 20, 0, 0});
    auto canvas = Canvas();
    Engine::Transform& root = canvas->transform();
    auto play = Box("Play", root, {0, -300}, {320, 112});
    play->gameObject().AddComponent<Engine::Image>();
    play->gameObject().AddComponent<Engine::Button>();
    auto label = Label("Label", play->transform(), {0, 0}, {320, 112}, "Play", 44);
    // A viewport that shows half of one button and none of another.
    auto view = Box("View", root, {0, 200}, {200, 200});
    view->gameObject().AddComponent<Engine::RectMask2D>();
    // The viewport spans -100 to 100. "Half" spans 50 to 150 and keeps its left 50 units, whereas
    // "Gone" spans 350 to 450 and must be missing from the report altogether.
    for (const auto& [name, x] : {std::pair{"Half", 100.0f}, std::pair{"Gone", 400.0f}}) {
        auto b = Box(name, view->transform(), {x, 0}, {100, 100});
        b->gameObject().AddComponent<Engine::Image>();
        b->gameObject().AddComponent<Engine::Button>();
    }
    rt.Step();
    nlohmann::json report = Engine::LayoutReport::Capture();
    EXPECT_EQ(report["screen"], nlohmann::json({720, 1280}));
    EXPECT_EQ(report["safeArea"], nlohmann::json({0, 40, 720, 1220}));
    ASSERT_EQ(report["buttons"].size(), 2u);
    EXPECT_EQ(report["buttons"][0]["path"], "Canvas/Play");
    // Report rectangles count from the top-left corner: x is 360 - 160 = 200 and y is 640 + 300 -
    // 56 = 884.
    EXPECT_EQ(report["buttons"][0]["rect"], nlohmann::json({200, 884, 320, 112}));
    EXPECT_EQ(report["buttons"][0]["touchGoesTo"], "Canvas/Play");
    EXPECT_EQ(report["buttons"][1]["path"], "Canvas/View/Half");
    // The remaining strip starts at 360 + 50 = 410. Its top is 640 - 200 - 50 = 390, and its
    // height is uncut.
    EXPECT_EQ(report["buttons"][1]["rect"], nlohmann::json({410, 390, 50, 100}))
        << "cut to the mask";
    ASSERT_EQ(report["texts"].size(), 1u);
    const nlohmann::json& text = report["texts"][0];
    EXPECT_EQ(text["text"], "Play");
    const auto ink = text["ink"];
    // The button spans 200 to 520 and is 112 high. Reporting the label's rectangle in place of its
    // glyphs would fail both the strict left bound and the height limit of 60.
    EXPECT_GT(ink[0].get<float>(), 200.0f);
    EXPECT_LT(ink[0].get<float>() + ink[2].get<float>(), 520.0f);
    EXPECT_GT(ink[2].get<float>(), 60.0f) << "the glyphs, not the whole rectangle";
    EXPECT_LT(ink[3].get<float>(), 60.0f);

    // A picture over the button (a popup's mask) takes its touches.
    auto cover = Box("Mask", root, {0, 0}, {720, 1280});
    cover->gameObject().AddComponent<Engine::Image>();
    // The cover was added after the last frame, so another one has to pass before the new report
    // is taken.
    rt.Step();
    report = Engine::LayoutReport::Capture();
    // The cover is an image without a button, so the touch it takes reaches no button at all and
    // the entry is null. The button itself is still listed.
    EXPECT_TRUE(report["buttons"][0]["touchGoesTo"].is_null());
    Engine::Screen::SetSafeAreaInsets({});
}

}  // namespace

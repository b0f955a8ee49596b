/*
 * Shows a row of page dots on a canvas and checks which pages it stands for, which dot is marked,
 * and how the dots are sized and placed. A helper remembers the last page and count it showed,
 * works out the first page of the visible window from them and turns the row into a string such as
 * "0 [1] 2". The tests compare that string or read the dots' rectangles directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestRuntime.h"
#include "widgets/PageDots.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using TOOLS::PageDots;

class DotsRun {
public:
    DotsRun() {
        auto canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
        auto row = GameObject::Create("Dots");
        row->transform().SetParent(&canvas->transform(), false);
        row->AddComponent<Engine::RectTransform>()->SetSizeDelta({400, 30});
        dots = row->AddComponent<PageDots>();
        dots->maxDots = 5;
    }

    // The pages the row shows, the marked one in brackets: "0 [1] 2".
    std::string Row() const {
        // A dot counts as marked by its colour alone, and each dot is also checked against
        // MarkedPage(), so a wrong mark fails here even before the strings are compared.
        std::string out;
        // With 5 dots the window starts two pages before the current one and is held within the
        // range: page 17 of 34 starts at 15, and page 33 starts at 29, not 31.
        const int first = PageDots::FirstShown(current, count, dots->maxDots);
        for (int i = 0; i < dots->ShownCount(); ++i) {
            const int page = first + i;
            const auto image = dots->Dots()[static_cast<std::size_t>(i)];
            const bool marked = image->color() == dots->currentColor;
            EXPECT_EQ(marked, page == dots->MarkedPage());
            out += (out.empty() ? "" : " ") +
                   (marked ? "[" + std::to_string(page) + "]" : std::to_string(page));
        }
        return out;
    }
    // Row() needs the same page and count to find the window, so tests go through this and not
    // through dots->Show().
    void Show(int page, int pages) {
        current = page;
        count = pages;
        dots->Show(page, pages);
    }

    Testing::TestRuntime rt;
    Handle<PageDots> dots;
    int current = 0;
    int count = 0;
};

TEST(PageDots, ADotAPageTheOneShownMarkedAndAWindowAroundItWhenThereAreMore) {
    struct Case {
        int page;
        int pages;
        const char* row;
    };
    const Case cases[] = {
        {0, 1, ""},  // one page needs no dots
        {0, 3, "[0] 1 2"},
        {2, 3, "0 1 [2]"},
        {0, 34, "[0] 1 2 3 4"},
        {17, 34, "15 16 [17] 18 19"},
        {33, 34, "29 30 31 32 [33]"},
        {1, 5, "0 [1] 2 3 4"},
    };
    // One row serves all cases, so it must also grow from no dots to 3 and then to 5.
    DotsRun run;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " of " + std::to_string(c.pages));
        run.Show(c.page, c.pages);
        EXPECT_EQ(run.Row(), c.row);
    }
}

TEST(PageDots, TheRowIsCentredWithTheMarkedDotLarger) {
    DotsRun run;
    run.dots->dotSize = 10;
    run.dots->currentSize = 20;
    run.dots->spacing = 5;
    run.Show(1, 3);
    std::vector<float> xs;
    std::vector<float> sizes;
    for (const auto& dot : run.dots->Dots()) {
        const auto rt = dot->GetComponent<Engine::RectTransform>();
        xs.push_back(rt->anchoredPosition().x);
        sizes.push_back(rt->sizeDelta().x);
    }
    // 10 + 5 + 20 + 5 + 10 = 50 wide, from -25 to 25.
    EXPECT_EQ(sizes, (std::vector<float>{10, 20, 10}));
    // From the left edge at -25: the first centre is -25 + 5 = -20, the marked dot starts at -10
    // and has its centre at 0, and the last starts at 15 and has its centre at 20.
    EXPECT_EQ(xs, (std::vector<float>{-20, 0, 20}));
    // Fewer pages later: the dots that are not needed go.
    run.Show(0, 2);
    EXPECT_EQ(run.dots->ShownCount(), 2);
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Template.h"
#include "engine/host/EngineTypes.h"
#include "support/Files.h"
#include "support/HeapMeter.h"
#include "support/LogCapture.h"

namespace {

// A bundle of 1.5 KB whose one template nests its children 50,000 deep (750 KB unpacked): read
// without bounds it took gigabytes and overflowed the loader's stack.
TEST(TemplateBounds, ATinyBundleOfADeeplyNestedTemplateIsRefusedWithOneLine) {
    Engine::RegisterEngineTypes();
    Testing::LogCapture log;
    const std::string bytes =
        Testing::Files::Source("tests/engine/assets/fixtures/deep-template.bundle");
    ASSERT_LT(bytes.size(), 2048u);
    const auto bundle = Engine::AssetBundle::LoadFromMemory(bytes, "deep");
    ASSERT_TRUE(bundle);
    std::size_t peak = 0;
    {
        Testing::HeapMeter meter;
        EXPECT_FALSE(bundle->LoadAsset<Engine::Template>("deep"));
        peak = meter.PeakBytes();
    }
    EXPECT_EQ(log.errors(),
              std::vector<std::string>{"Asset bundle deep: entry deep.prefab.json cannot be "
                                       "decoded: it is nested more than 160 levels deep"});
    if (Testing::HeapMeter::Available()) {
        EXPECT_LT(peak, 16u * 1024 * 1024) << "bytes held at most while reading";
    }
}

}  // namespace

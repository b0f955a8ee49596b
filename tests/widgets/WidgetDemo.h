#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ContentDir.h"
#include "support/TestRuntime.h"
#include "widgets/CustomScrollItem.h"

namespace Testing {

// A list item that logs every refresh as "name:index".
class CountingScrollItem : public TOOLS::CustomScrollItem {
    ENGINE_COMPONENT(CountingScrollItem, TOOLS::CustomScrollItem, "Test.CountingScrollItem")

public:
    static std::vector<std::string>& Log();
    void RefreshItem(int index) override;
    int shown = -1;
};

// A demo scene of the content folder (its templates among the built-in resources, with a few
// test templates beside them under "test/"), changed by the test before it is loaded.
class WidgetDemo {
public:
    WidgetDemo(const std::string& scene, const std::function<void(nlohmann::json&)>& change = {});
    ~WidgetDemo();

    TestRuntime& rt() { return *rt_; }
    // Presses, moves and releases finger 0 at screen points, one frame each.
    void Down(float x, float y);
    void Move(float x, float y);
    void Up(float x, float y);

    // The first component entry of that type in a scene file.
    static nlohmann::json& ComponentOf(nlohmann::json& scene, const std::string& type);
    static nlohmann::json& NodeOf(nlohmann::json& scene, const std::string& name);

private:
    ContentDir content_;
    std::unique_ptr<TestRuntime> rt_;
};

}  // namespace Testing

/*
 * Translates named layout presets into anchor and pivot coordinates on a RectTransform. SetAnchors
 * and SetPivot use the enum value as an index into a constant table and pass the entry to the
 * rectangle's setters, while SetAnchoredPosition forwards its two numbers directly.
 */
#include "framework/adaptation/RectTransformExtend.h"

#include <array>

#include "engine/ui/RectTransform.h"

namespace TOOLS {

void RectTransformExtend::SetAnchors(Engine::RectTransform& rt, AnchorsType tp) {
    struct Preset {
        Engine::Vector2 min;
        Engine::Vector2 max;
    };
    // Rows must stay in the order of AnchorsType, because the lookup is by position. In each pair
    // x runs from left to right and y from bottom to top. left_stretch is index 3: min (0, 0) and
    // max (0, 1) span the full height at the left edge.
    static constexpr std::array<Preset, 16> presets = {{
        {{0, 1}, {0, 1}},              // left_top
        {{0, 0.5f}, {0, 0.5f}},        // left_middle
        {{0, 0}, {0, 0}},              // left_bottom
        {{0, 0}, {0, 1}},              // left_stretch
        {{0.5f, 1}, {0.5f, 1}},        // center_top
        {{0.5f, 0.5f}, {0.5f, 0.5f}},  // center_middle
        {{0.5f, 0}, {0.5f, 0}},        // center_bottom
        {{0.5f, 0}, {0.5f, 1}},        // center_stretch
        {{1, 1}, {1, 1}},              // right_top
        {{1, 0.5f}, {1, 0.5f}},        // right_middle
        {{1, 0}, {1, 0}},              // right_bottom
        {{1, 0}, {1, 1}},              // right_stretch
        {{0, 1}, {1, 1}},              // stretch_top
        {{0, 0.5f}, {1, 0.5f}},        // stretch_middle
        {{0, 0}, {1, 0}},              // stretch_bottom
        {{0, 0}, {1, 1}},              // stretch_stretch
    }};
    const auto index = static_cast<std::size_t>(tp);
    // A negative enum value becomes a huge unsigned index, so this one test rejects both ends.
    if (index >= presets.size()) {
        return;
    }
    rt.SetAnchorMin(presets[index].min);
    rt.SetAnchorMax(presets[index].max);
}

void RectTransformExtend::SetPivot(Engine::RectTransform& rt, PivotType tp) {
    // The order must match PivotType; center is index 4, giving (0.5, 0.5).
    static constexpr std::array<Engine::Vector2, 9> pivots = {{
        {0, 1},        // left_top
        {0, 0.5f},     // left_center
        {0, 0},        // left_bottom
        {0.5f, 1},     // center_top
        {0.5f, 0.5f},  // center
        {0.5f, 0},     // center_bottom
        {1, 1},        // right_top
        {1, 0.5f},     // right_center
        {1, 0},        // right_bottom
    }};
    const auto index = static_cast<std::size_t>(tp);
    if (index >= pivots.size()) {
        return;
    }
    rt.SetPivot(pivots[index]);
}

void RectTransformExtend::SetAnchoredPosition(Engine::RectTransform& rt, float x, float y) {
    rt.SetAnchoredPosition({x, y});
}

}  // namespace TOOLS

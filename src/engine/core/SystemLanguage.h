/*
 * Tells three languages apart, Chinese by its script, and lumps the rest together.
 */
#pragma once

namespace Engine {

enum class SystemLanguage { ChineseSimplified, ChineseTraditional, English, Other };

}  // namespace Engine

/*
 * Registers one empty test that passes without checking any behaviour.
 */
#include <gtest/gtest.h>
TEST(CallbackUpdaterThreads, Placeholder) {}

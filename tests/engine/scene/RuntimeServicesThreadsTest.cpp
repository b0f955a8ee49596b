#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/scene/Runtime.h"

namespace {

using Engine::Runtime;
using Engine::RuntimeService;

struct Slot : RuntimeService {
    explicit Slot(Runtime&) {}
    std::atomic<int> reads{0};
};

template <int N>
struct Other : RuntimeService {
    explicit Other(Runtime&) {}
};

// What a Worker's thread found when it looked itself up as its service was going.
std::atomic<int> lastLookup{-1};

// A service with a thread of its own that looks the services up once more as it is stopped.
struct Worker : RuntimeService {
    explicit Worker(Runtime& runtime)
        : thread([this, &runtime] {
              stop.wait(false);
              lastLookup = runtime.FindService<Worker>() ? 1 : 0;
          }) {}
    ~Worker() override {
        stop = true;
        stop.notify_one();
        thread.join();
    }
    std::atomic<bool> stop{false};
    std::thread thread;
};

TEST(RuntimeServices, OtherThreadsFindAServiceWhileTheMainThreadMakesMore) {
    Runtime runtime;
    runtime.Service<Slot>();
    std::atomic<bool> done{false};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!done) {
                if (Slot* slot = Runtime::Current().FindService<Slot>()) {
                    ++slot->reads;
                }
                // Looking up one that exists is fine anywhere.
                ++Runtime::Current().Service<Slot>().reads;
            }
        });
    }
    runtime.Service<Other<1>>();
    runtime.Service<Other<2>>();
    runtime.Service<Other<3>>();
    while (runtime.Service<Slot>().reads < 1000) {
        runtime.Step(1.0 / 60.0);
    }
    done = true;
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_NE(runtime.FindService<Other<3>>(), nullptr);
}

TEST(RuntimeServices, OnlyTheMainThreadMakesOne) {
    Runtime runtime;
    bool threw = false;
    std::thread([&] {
        try {
            Runtime::Current().Service<Other<4>>();
        } catch (const std::logic_error&) {
            threw = true;
        }
    }).join();
    EXPECT_TRUE(threw);
    EXPECT_EQ(runtime.FindService<Other<4>>(), nullptr);
}

TEST(RuntimeServices, AServiceThatWaitsForItsThreadAsTheRunEndsIsNoLongerFound) {
    {
        Runtime runtime;
        runtime.Service<Worker>();
    }
    // No deadlock, and the registry had already let the service go.
    EXPECT_EQ(lastLookup, 0);
}

}  // namespace

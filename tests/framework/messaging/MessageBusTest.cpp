/*
 * Exercises two message paths that share tag names: handlers registered with MessageCenter and run
 * by SendMessage, and handlers held by MessageNode components and reached by HandleMessage.
 * Listeners append their name, and a bool payload if there is one, to one transcript, so a single
 * vector comparison checks who ran, how often and in what order. The fixture gives each test its
 * own runtime and transcript and derives tags from the test's name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "framework/messaging/MessageCenter.h"
#include "framework/messaging/MessageNode.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using TOOLS::MessageCenter;
using TOOLS::MessageNode;
using TOOLS::MessagingDelegate;

// A handler owner that notes what it heard in a shared transcript.
struct Listener {
    std::string name;
    std::vector<std::string>* transcript;
    // The pointer form of any_cast gives null for another type instead of throwing. A send without
    // data therefore notes just the name: "a" means no bool came, "a:false" that a false one did.
    void On(std::any data) {
        std::string text = name;
        if (const bool* b = std::any_cast<bool>(&data)) {
            text += *b ? ":true" : ":false";
        }
        transcript->push_back(text);
    }
    // Each call builds a new delegate on this object's address, so the Listener must stay where it
    // is while registered. Removing with a second call works because delegates compare by object
    // and method.
    MessagingDelegate Delegate() { return MessagingDelegate::Bind(this, &Listener::On); }
};

class MessageBus : public ::testing::Test {
protected:
    // Tags named after the test, for readable messages.
    std::string Tag(const std::string& suffix) {
        // gtest has a current test only while one runs, so this is for test bodies. In the first
        // test Tag("t") gives "GlobalHandlersRunInOrderAndAsOftenAsAdded.t".
        return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." +
               suffix;
    }
    // Each node sits on an object of its own, so a test can disable or destroy one without
    // touching the others.
    Handle<MessageNode> Node(const std::string& name) {
        return GameObject::Create(name)->AddComponent<MessageNode>();
    }

    // Members are built in this order and torn down in reverse, so the runtime and the transcript
    // outlive the Listeners that write to it.
    Testing::TestRuntime rt;
    std::vector<std::string> heard;
    Listener a{"a", &heard};
    Listener b{"b", &heard};
};

TEST_F(MessageBus, GlobalHandlersRunInOrderAndAsOftenAsAdded) {
    const std::string tag = Tag("t");
    MessageCenter::AddMessageListener(tag, a.Delegate());
    MessageCenter::AddMessageListener(tag, b.Delegate());
    MessageCenter::AddMessageListener(tag, a.Delegate());
    MessageCenter::SendMessage(tag, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:true", "b:true", "a:true"}));

    heard.clear();
    // A separately made delegate of the same method and object is the same handler; removal
    // takes its last occurrence.
    MessageCenter::RemoveMessageListener(tag, MessagingDelegate::Bind(&a, &Listener::On));
    MessageCenter::SendMessage(tag);
    // Taking out the first "a" of a, b, a instead of the last would leave "b", "a".
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MessageBus, RemovingTheOnlyHandlerLeavesTheTagSilent) {
    const std::string tag = Tag("t");
    MessageCenter::AddMessageListener(tag, a.Delegate());
    MessageCenter::RemoveMessageListener(tag, a.Delegate());
    // Removing a handler that is not in the list, or one for a tag that was not added, must change
    // nothing.
    MessageCenter::RemoveMessageListener(tag, b.Delegate());
    MessageCenter::RemoveMessageListener(Tag("never"), b.Delegate());
    // An emptied tag stays known: HasTag remains true while HandlerCount drops to 0.
    EXPECT_TRUE(MessageCenter::HasTag(tag));
    EXPECT_EQ(MessageCenter::HandlerCount(tag), 0u);
    MessageCenter::SendMessage(tag);
    MessageCenter::SendMessage(Tag("unknown"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(MessageBus, TheTwoPathsNeverReachEachOthersHandlers) {
    const std::string tag = Tag("t");
    MessageCenter::AddMessageListener(tag, a.Delegate());
    Node("n")->AddMessageListener(tag, b.Delegate());
    MessageCenter::SendMessage(tag);
    EXPECT_EQ(heard, std::vector<std::string>{"a"});
    heard.clear();
    MessageCenter::HandleMessage(tag);
    EXPECT_EQ(heard, std::vector<std::string>{"b"});
}

TEST_F(MessageBus, NodesAreReachedInTheOrderTheyWereLastEnabled) {
    const std::string tag = Tag("t");
    Listener c{"c", &heard};
    auto n1 = Node("n1");
    auto n2 = Node("n2");
    auto n3 = Node("n3");
    n1->AddMessageListener(tag, a.Delegate());
    n2->AddMessageListener(tag, b.Delegate());
    n3->AddMessageListener(tag, c.Delegate());

    n2->SetEnabled(false);
    MessageCenter::HandleMessage(tag, false);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:false", "c:false"}));

    heard.clear();
    // Enabling puts a node at the end of the walk: n1, n3 becomes n1, n3, n2 here, and then n3,
    // n2, n1 once n1's object has been off and on. Switching the object counts like switching the
    // component.
    n2->SetEnabled(true);
    n1->gameObject().SetActive(false);
    n1->gameObject().SetActive(true);
    MessageCenter::HandleMessage(tag);
    EXPECT_EQ(heard, (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(MessageBus, NodeHandlersSurviveDisablingAndCanBeCleared) {
    const std::string tag = Tag("t");
    auto n = Node("n");
    n->SetEnabled(false);
    // A disabled node still accepts handlers; being off just keeps it out of the walk until it
    // returns.
    n->AddMessageListener(tag, a.Delegate());
    MessageCenter::HandleMessage(tag);
    EXPECT_TRUE(heard.empty());
    n->SetEnabled(true);
    MessageCenter::HandleMessage(tag);
    EXPECT_EQ(heard, std::vector<std::string>{"a"});

    heard.clear();
    n->RemoveMessageListener(tag);
    MessageCenter::HandleMessage(tag);
    n->AddMessageListener(tag, b.Delegate());
    n->ClearAllListener();
    MessageCenter::HandleMessage(tag);
    EXPECT_TRUE(heard.empty());
}

TEST_F(MessageBus, AHandlerRemovingItselfLetsTheDispatchFinishUnchanged) {
    const std::string tag = Tag("t");
    MessagingDelegate self;
    // The variable is declared first because the lambda captures it by reference; by the time a
    // message runs the lambda, it holds the finished delegate.
    self = MessagingDelegate([&](std::any) {
        heard.push_back("self");
        MessageCenter::RemoveMessageListener(tag, self);
    });
    MessageCenter::AddMessageListener(tag, self);
    MessageCenter::AddMessageListener(tag, b.Delegate());
    MessageCenter::SendMessage(tag);
    MessageCenter::SendMessage(tag);
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "b", "b"}));
}

TEST_F(MessageBus, AnEarlierNodeCanAddAHandlerThatALaterNodeRunsInTheSameWalk) {
    const std::string tag = Tag("t");
    auto first = Node("first");
    auto later = Node("later");
    first->AddMessageListener(tag, MessagingDelegate([&](std::any) {
                                  heard.push_back("first");
                                  later->AddMessageListener(tag, b.Delegate());
                              }));
    // The later node's handlers are looked up when the walk gets there, not when the message is
    // sent.
    MessageCenter::HandleMessage(tag);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "b"}));
}

TEST_F(MessageBus, AllNodesShareTheDataOfOneMessage) {
    const std::string tag = Tag("t");
    auto shared = std::make_shared<int>(0);
    for (const char* name : {"x", "y", "z"}) {
        // The shared_ptr in the payload leads every node to the same int, so three increments take
        // it from 0 to 3. A payload of another type would make this any_cast throw.
        Node(name)->AddMessageListener(tag, MessagingDelegate([](std::any data) {
                                           ++*std::any_cast<std::shared_ptr<int>>(data);
                                       }));
    }
    MessageCenter::HandleMessage(tag, shared);
    EXPECT_EQ(*shared, 3);
}

TEST_F(MessageBus, ANodeDisabledOrDestroyedDuringTheWalkIsPassedOverSafely) {
    const std::string tag = Tag("t");
    auto first = Node("first");
    auto second = Node("second");
    auto third = Node("third");
    first->AddMessageListener(
        tag, MessagingDelegate([&](std::any) {
            heard.push_back("first");
            second->SetEnabled(false);
            GameObject::DestroyImmediate(Engine::MakeHandle(&third->gameObject()));
        }));
    second->AddMessageListener(tag, a.Delegate());
    third->AddMessageListener(tag, b.Delegate());
    MessageCenter::HandleMessage(tag);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    // Just the first node still counts: the second is disabled and the third is gone.
    EXPECT_EQ(MessageCenter::NodeCount(), 1u);
}

}  // namespace

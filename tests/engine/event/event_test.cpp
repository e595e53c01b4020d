// Multicast events and designer event lists.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/event/EventList.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

// Two ways of calling listeners are checked by what the listeners record. An Event holds callbacks
// added from code under an owner, while an EventList first runs stored calls, which name a target
// object, a component type and an operation, and then its handlers. Stored calls are looked up by
// the names registered for Greeter, so failures show up in the log and not as compile errors. Here
// Other records the negated value, which tells in the trace which method ran.
struct Listener {
    std::vector<int> got;
    void On(int v) { got.push_back(v); }
    void Other(int v) { got.push_back(-v); }
};

TEST(EventTest, DuplicatesRemovalOfTheLastAdditionAndOrder) {
    engine::Event<int> event;
    Listener a, b;
    event.Add(&a, &Listener::On);
    event.Add(&b, &Listener::On);
    // The same pair is added twice on purpose: it is kept twice, so one raise calls On twice for a
    // and the result is 1, 1, -1.
    event.Add(&a, &Listener::On);
    event.Add(&a, &Listener::Other);
    event.Raise(1);
    EXPECT_EQ(a.got, (std::vector<int>{1, 1, -1}));
    EXPECT_EQ(b.got, (std::vector<int>{1}));

    event.Remove(&a, &Listener::On);  // the last addition of (a, On)
    // Four additions less one leave three, and a still has one On and its Other.
    EXPECT_EQ(event.count(), 3u);
    a.got.clear();
    b.got.clear();
    event.Raise(2);
    EXPECT_EQ(a.got, (std::vector<int>{2, -2}));
    EXPECT_EQ(b.got, (std::vector<int>{2}));

    event.Remove(&b, &Listener::Other);  // never added: nothing changes
    EXPECT_EQ(event.count(), 3u);
}

TEST(EventTest, RaisingWalksASnapshot) {
    engine::Event<> event;
    int late = 0, first = 0;
    // This callback changes the event while it is being raised: it adds another callback and
    // removes itself. The first raise still calls only what was there when it began; the second
    // finds only the late one.
    event.Add(&first, [&] {
        ++first;
        event.Add(&late, [&] { ++late; });
        event.Remove(&first);
    });
    event.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 0);  // added during the raise: next time
    event.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 1);
}

// Every operation leaves a text in heard, so a test can read which calls arrived, in what order
// and with which argument. With failing set, Hello throws before it records anything.
struct Greeter : engine::Component {
    std::vector<std::string> heard;
    bool failing = false;
    void Hello() {
        if (failing) throw std::runtime_error("greeter broken");
        heard.push_back("hello");
    }
    void Say(std::string text) { heard.push_back(text); }
    void Count(int n) { heard.push_back(std::to_string(n)); }
    // Ten times the value, cut to a whole number, gives a short exact text: 3.0 becomes "30".
    void Scale(float f) { heard.push_back(std::to_string(static_cast<int>(f * 10))); }
};
// This runs during static initialization, before the tests start. The strings must match those in
// the stored calls exactly, since nothing else ties the two together.
const auto greeterType = engine::reflect::Register<Greeter>("Test::Greeter")
                             .Operation("Hello", &Greeter::Hello)
                             .Operation("Say", &Greeter::Say)
                             .Operation("Count", &Greeter::Count)
                             .Operation("Scale", &Greeter::Scale);

class EventListTest : public testing_support::EngineTest {};

TEST_F(EventListTest, StoredCallsRunInOrderThenHandlersAndHandlersCanBeCleared) {
    auto& object = scene().CreateObject("Target");
    auto& greeter = object.AddComponent<Greeter>();
    engine::EventList<> list;
    list.calls.push_back({object, "Test::Greeter", "Hello", {}});
    list.calls.push_back({object, "Test::Greeter", "Say", std::string("hi")});
    list.calls.push_back({object, "Test::Greeter", "Scale", 3});  // an int constant widens to float
    int handled = 0;
    list.AddHandler(this, [&] { ++handled; });
    list.Invoke();
    EXPECT_EQ(greeter.heard, (std::vector<std::string>{"hello", "hi", "30"}));
    EXPECT_EQ(handled, 1);

    // Only handlers go; the three stored calls stay. The second Invoke therefore brings heard from
    // 3 entries to 6 while handled stays at 1.
    list.RemoveAllHandlers();
    list.Invoke();
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(greeter.heard.size(), 6u);
}

TEST_F(EventListTest, TheEventArgumentCanBePassedOn) {
    auto& object = scene().CreateObject("Target");
    auto& greeter = object.AddComponent<Greeter>();
    engine::EventList<int> list;
    engine::StoredCall call{object, "Test::Greeter", "Count", {}};
    // The stored constant is left empty; with this flag the operation gets the value given to
    // Invoke, here 7.
    call.passEventArgument = true;
    list.calls.push_back(call);
    list.Invoke(7);
    EXPECT_EQ(greeter.heard, (std::vector<std::string>{"7"}));
}

TEST_F(EventListTest, BrokenCallsAreLoggedAndSkipped) {
    auto& object = scene().CreateObject("Target");
    auto& greeter = object.AddComponent<Greeter>();
    auto& gone = scene().CreateObject("Gone");
    engine::EventList<> list;
    list.calls.push_back({gone, "Test::Greeter", "Hello", {}});
    list.calls.push_back({object, "Test::Nobody", "Hello", {}});
    list.calls.push_back({object, "Test::Greeter", "Hello", {}});
    // The target is destroyed after the call was stored, so the list must notice it at Invoke. Of
    // the three calls only the last can run, which gives one entry.
    engine::DestroyNow(gone);
    list.Invoke();
    EXPECT_EQ(greeter.heard.size(), 1u);
    EXPECT_TRUE(logs.Contains("its target object is missing or destroyed"));
    EXPECT_TRUE(logs.Contains("unknown component type Test::Nobody"));

    // The assignment replaces the whole list. An int does widen to float, but it is not turned
    // into a string, so the first call is refused before Say runs.
    list.calls = {{object, "Test::Greeter", "Say", 5}, {object, "Test::Greeter", "Nothing", {}}};
    list.Invoke();
    EXPECT_TRUE(logs.Contains("Event call Test::Greeter.Say on 'Target': it takes string, not int"));
    EXPECT_TRUE(logs.Contains("Event call on 'Target': Test::Greeter has no operation Nothing"));
}

TEST_F(EventListTest, AThrowingCallIsLoggedWithItsOwnTargetAndTheNextCallsStillRun) {
    auto& first = scene().CreateObject("First");
    first.AddComponent<Greeter>().failing = true;
    auto& second = scene().CreateObject("Second");
    auto& greeter = second.AddComponent<Greeter>();
    engine::EventList<> list;
    list.calls.push_back({first, "Test::Greeter", "Hello", {}});
    list.calls.push_back({second, "Test::Greeter", "Hello", {}});
    int handled = 0;
    list.AddHandler(this, [&] { ++handled; });
    list.Invoke();
    // The second round shows that a throw neither ends the round nor spoils the list: the second
    // target hears two greetings and the handler runs twice.
    list.Invoke();
    EXPECT_EQ(greeter.heard, (std::vector<std::string>{"hello", "hello"}));
    EXPECT_EQ(handled, 2);
    EXPECT_TRUE(logs.Contains("Event call Test::Greeter.Hello on 'First' failed: greeter broken"));
    EXPECT_FALSE(logs.Contains("on 'Second' failed"));
}

TEST_F(EventListTest, HandlersOfDestroyedComponentsAreSkipped) {
    engine::Event<int> event;
    auto& object = scene().CreateObject("Listener");
    // Events bind to the method pointer directly, so this component needs no registered type or
    // operation names.
    struct Sink : engine::Component {
        int last = 0;
        void On(int v) { last = v; }
    };
    auto& sink = object.AddComponent<Sink>();
    event.Add(&sink, &Sink::On);
    event.Raise(3);
    EXPECT_EQ(sink.last, 3);
    engine::DestroyNow(object);
    RunFrames(1);    // frees it
    event.Raise(4);  // must not touch freed memory (the sanitizer build checks)
    // The entry of the destroyed component is passed over but not taken out, so the count stays at
    // 1.
    EXPECT_EQ(event.count(), 1u);
}

}  // namespace

/*
 * Hand-built SDL events go into SdlInput, and the tests check what engine::Input reports
 * afterwards. Key, mouse and touch events wait in the input until SampleFrame applies them, so a
 * test feeds, samples and then asks. A new window size and the wish to quit can be read straight
 * after Feed. The builder functions start from a zeroed event and set just the fields the tests
 * rely on.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "frontend/desktop/SdlInput.h"

namespace {

using frontend::desktop::SdlInput;

// A non-zero `repeat` marks the key-down events SDL sends again while a key stays pressed.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// Positions are window pixels counted from the top left, as SDL reports them. `which` names the
// mouse; SDL_TOUCH_MOUSEID there marks an event SDL made from a touch.
SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Unlike the mouse, SDL gives a finger's position as a fraction of the window from 0 to 1, still
// with y pointing down.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// SDL carries the new width and height in data1 and data2 of a size change; losing the focus needs
// neither, so they stay 0.
SDL_Event Window(Uint8 what, int width = 0, int height = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = width;
    event.window.data2 = height;
    return event;
}

// Two keys share the name "Escape": the Escape key and the back key of Android devices, so the
// game handles both with one check.
TEST(SdlInput, KeysGetTheNamesTheGameUses) {
    const std::pair<SDL_Keycode, const char*> names[] = {{SDLK_a, "A"},
                                                         {SDLK_SPACE, "Space"},
                                                         {SDLK_LEFT, "Left"},
                                                         {SDLK_ESCAPE, "Escape"},
                                                         {SDLK_RETURN, "Return"},
                                                         {SDLK_AC_BACK, "Escape"},
                                                         {SDLK_LSHIFT, "Left Shift"},
                                                         {SDLK_1, "1"}};
    for (const auto& [key, name] : names)
        EXPECT_EQ(frontend::desktop::KeyName(key), name);
}

// Went-down and went-up hold for the frame that samples the change, held for as long as the key is
// down. The repeat therefore has to leave the key held without a second went-down.
TEST(SdlInput, KeysAreHeldFromDownToUpAndRepeatsAreIgnored) {
    engine::Input input;
    SdlInput feed({800, 600});
    feed.Feed(Key(SDL_KEYDOWN, SDLK_w), input);
    input.SampleFrame();
    EXPECT_TRUE(input.KeyWentDown("W"));
    feed.Feed(Key(SDL_KEYDOWN, SDLK_w, 1), input);
    input.SampleFrame();
    EXPECT_TRUE(input.KeyHeld("W"));
    EXPECT_FALSE(input.KeyWentDown("W")) << "a repeat is no new press";
    feed.Feed(Key(SDL_KEYUP, SDLK_w), input);
    input.SampleFrame();
    EXPECT_TRUE(input.KeyWentUp("W"));
    feed.Feed(Key(SDL_KEYDOWN, SDLK_AC_BACK), input);
    input.SampleFrame();
    EXPECT_TRUE(input.backPressed());
}

// SDL counts y from the top and the engine from the bottom, so in a window 600 high y = 50 becomes
// 600 - 50 = 550, and 60 becomes 540.
TEST(SdlInput, TheMouseIsThePointerWithYPointingUp) {
    engine::Input input;
    SdlInput feed({800, 600});
    feed.Feed(Button(SDL_MOUSEBUTTONDOWN, 100, 50), input);
    input.SampleFrame();
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(100, 550));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 120;
    motion.motion.y = 60;
    feed.Feed(motion, input);
    input.SampleFrame();
    EXPECT_EQ(input.pointerPosition(), glm::vec2(120, 540));
    EXPECT_TRUE(input.pointerHeld());
    // The right button (a key of its own) and the mouse events SDL makes up from touches are not the pointer.
    SDL_Event right = Button(SDL_MOUSEBUTTONUP, 120, 60);
    right.button.button = SDL_BUTTON_RIGHT;
    feed.Feed(right, input);
    feed.Feed(Button(SDL_MOUSEBUTTONUP, 120, 60, SDL_TOUCH_MOUSEID), input);
    // The one waiting event is the right button's key release. The release made from a touch was
    // dropped; had it been let through, the count would be 2 and the pointer would go up too
    // early.
    EXPECT_EQ(input.pending(), 1u);
    feed.Feed(Button(SDL_MOUSEBUTTONUP, 120, 60), input);
    input.SampleFrame();
    EXPECT_TRUE(input.pointerWentUp());
}

// SDL's finger ids can be large numbers, so the feed hands out its own from 0 in the order the
// fingers go down. Fractions are scaled by the window and y is flipped: (0.25, 0.2) in 1000 x 500
// gives x = 250 and y = (1 - 0.2) * 500 = 400.
TEST(SdlInput, FingersBecomeTouchesWithSmallIdsInPixels) {
    engine::Input input;
    SdlInput feed({1000, 500});
    feed.Feed(Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.2f), input);
    feed.Feed(Finger(SDL_FINGERDOWN, 42, 0.75f, 0.8f), input);
    input.SampleFrame();
    ASSERT_EQ(input.touchCount(), 2u);
    EXPECT_EQ(input.touches()[0].id, 0);
    EXPECT_EQ(input.touches()[0].position, glm::vec2(250, 400));
    EXPECT_EQ(input.touches()[1].id, 1);
    feed.Feed(Finger(SDL_FINGERUP, 987654321, 0.25f, 0.2f), input);
    input.SampleFrame();
    // One frame takes in the release and another passes before the next finger lands. Finger 42 is
    // still down and keeps id 1, so 0 is the id that is free.
    input.SampleFrame();
    feed.Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), input);
    input.SampleFrame();
    ASSERT_NE(input.FindTouch(0), nullptr) << "a freed id is used again";
    EXPECT_EQ(input.FindTouch(0)->position, glm::vec2(500, 250));
    // A finger never seen going down moves nothing.
    feed.Feed(Finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f), input);
    EXPECT_EQ(input.pending(), 0u);
}

TEST(SdlInput, TheWindowSetsTheScreenSizeLetsGoOnLostFocusAndAsksToQuit) {
    engine::Input input;
    SdlInput feed({800, 600});
    feed.Feed(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768), input);
    EXPECT_EQ(input.screenSize(), glm::vec2(1024, 768));
    EXPECT_EQ(feed.screenSize(), glm::vec2(1024, 768));
    feed.Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 10), input);
    EXPECT_EQ(input.pointerPosition(), glm::vec2(0)) << "not applied before the frame samples it";
    input.SampleFrame();
    // 768 - 10 = 758; with the old height of 600 it would have been 590.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 758)) << "flipped in the new size";
    feed.Feed(Key(SDL_KEYDOWN, SDLK_SPACE), input);
    input.SampleFrame();
    // Space and the mouse button are both down here, and no release is fed for either. Losing the
    // focus has to let go of them, or they would stay held while the window is away.
    feed.Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST), input);
    input.SampleFrame();
    EXPECT_FALSE(input.KeyHeld("Space"));
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_FALSE(feed.quitAsked());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    feed.Feed(quit, input);
    EXPECT_TRUE(feed.quitAsked());
}

}  // namespace

namespace {

// The right button must reach the game as a key and leave the pointer alone, so pressing it is
// checked on both.
TEST(SdlInput, TheRightButtonIsAHeldKeyAndEachWheelNotchATap) {
    engine::Input input;
    SdlInput sdl({800, 600});
    SDL_Event right = Button(SDL_MOUSEBUTTONDOWN, 10, 10);
    right.button.button = SDL_BUTTON_RIGHT;
    sdl.Feed(right, input);
    input.SampleFrame();
    EXPECT_TRUE(input.KeyHeld(engine::Input::kRightButtonKey));
    EXPECT_FALSE(input.pointerHeld());
    right.type = SDL_MOUSEBUTTONUP;
    sdl.Feed(right, input);
    input.SampleFrame();
    EXPECT_FALSE(input.KeyHeld(engine::Input::kRightButtonKey));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // A y of 2 is two notches in one event. With the flipped notch fed below, three taps upwards
    // are owed.
    wheel.wheel.y = 2;
    sdl.Feed(wheel, input);
    wheel.wheel.y = -1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // a flipped notch down is a notch up
    sdl.Feed(wheel, input);
    int up = 0;
    // A key can go down at most once a frame, so three notches need three separate frames with a
    // release between them. Eight frames leave room for that, and the down key must stay quiet in
    // all of them.
    for (int frame = 0; frame < 8; ++frame) {
        input.SampleFrame();
        up += input.KeyWentDown(engine::Input::kWheelUpKey);
        EXPECT_FALSE(input.KeyWentDown(engine::Input::kWheelDownKey));
    }
    EXPECT_EQ(up, 3);
}

}  // namespace

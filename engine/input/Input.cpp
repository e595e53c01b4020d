/*
 * Turns key, mouse and touch events fed at any time into a state that holds still for a whole
 * frame. The feeding methods only queue events, after showing them to the listener. SampleFrame
 * clears the edges of the last frame and applies the queue in order until an event would hide a
 * change made in the same sample; that event and those behind it wait for the next call. Keys,
 * touches and one pointer are kept apart, but a finger may drive the pointer in place of the
 * mouse.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

template <typename T>
bool Contains(const std::vector<T>& values, const T& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}
}  // namespace

// --- Reading

const Input::KeyState* Input::FindKey(std::string_view key) const {
    // Names are lowered here and when fed, so "Space" and "space" are the same key.
    const std::string lower = Lower(key);
    for (const KeyState& state : m_keys)
        if (state.name == lower) return &state;
    return nullptr;
}

bool Input::KeyWentDown(std::string_view key) const {
    const KeyState* state = FindKey(key);
    return state && state->wentDown;
}

bool Input::KeyHeld(std::string_view key) const {
    const KeyState* state = FindKey(key);
    return state && state->held;
}

bool Input::KeyWentUp(std::string_view key) const {
    const KeyState* state = FindKey(key);
    return state && state->wentUp;
}

const Touch* Input::FindTouch(int id) const {
    for (const Touch& touch : m_touches)
        if (touch.id == id) return &touch;
    return nullptr;
}

Touch* Input::FindTouchMutable(int id) {
    return const_cast<Touch*>(FindTouch(id));
}

void Input::SetScreenSize(glm::vec2 pixels) {
    // A zero or negative size is ignored and the last good one stays.
    if (pixels.x > 0 && pixels.y > 0) m_screenSize = pixels;
}

// --- Feeding

void Input::Queue(Fed fed) {
    // The listener must come first: the move below empties the event's key.
    if (m_listener) m_listener(fed);
    m_queue.push_back(std::move(fed));
}

// Both events are queued together, but the release of a free key pressed this way waits one
// sample, so the key reads as held for one frame.
void Input::PressKey(std::string_view key) {
    HoldKey(key);
    ReleaseKey(key);
}

void Input::HoldKey(std::string_view key) {
    Queue({Kind::KeyDown, Lower(key), 0, {}});
}

void Input::ReleaseKey(std::string_view key) {
    Queue({Kind::KeyUp, Lower(key), 0, {}});
}

void Input::PointerDown(float x, float y) {
    Queue({Kind::PointerDown, {}, kMousePointerId, {x, y}});
}

void Input::PointerMove(float x, float y) {
    Queue({Kind::PointerMove, {}, kMousePointerId, {x, y}});
}

void Input::PointerUp(float x, float y) {
    Queue({Kind::PointerUp, {}, kMousePointerId, {x, y}});
}

void Input::TouchDown(int id, float x, float y) {
    // A refused id never gets a touch entry, so later moves and ups for it find nothing and do
    // nothing.
    if (id < 0) return;
    Queue({Kind::TouchDown, {}, id, {x, y}});
}

void Input::TouchMove(int id, float x, float y) {
    Queue({Kind::TouchMove, {}, id, {x, y}});
}

void Input::TouchUp(int id, float x, float y) {
    Queue({Kind::TouchUp, {}, id, {x, y}});
}

void Input::TouchCancel(int id) {
    Queue({Kind::TouchCancel, {}, id, {}});
}

void Input::ReleaseAll() {
    Queue({Kind::ReleaseAll, {}, 0, {}});
}

// --- Sampling

void Input::EndFrameEdges() {
    for (KeyState& key : m_keys)
        key.wentDown = key.wentUp = false;
    // After this only held keys are listed; a key not in the list reads as free with no edges.
    std::erase_if(m_keys, [](const KeyState& key) { return !key.held; });

    // Ended touches stay readable for the frame they ended in. Removing them here also frees their
    // ids for a new touch.
    std::erase_if(m_touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
    });
    for (Touch& touch : m_touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = glm::vec2(0.0f);
    }

    m_pointerWentDown = m_pointerWentUp = false;
    // Letting go is put off until here so that the frame of the lift still shows the pointer's
    // release and its position.
    if (m_pointerTouchLifted) {
        // A finger that drove the pointer has lifted: the pointer is gone until something touches again.
        m_pointerTouchLifted = false;
        m_pointerSource = PointerSource::None;
        m_pointerTouch = kMousePointerId;
    }
    m_pointerLastFrame = m_pointerPosition;
}

void Input::SampleFrame() {
    EndFrameEdges();
    m_changed.keys.clear();
    m_changed.touches.clear();
    m_changed.pointer = false;

    std::size_t applied = 0;
    // Stops at the first refused event, even if later ones concern other keys, to keep the order
    // fed. With "a" down, "a" up, "b" down queued and both keys free, the first sample applies
    // only "a" down and the second applies the other two.
    while (applied < m_queue.size() && Apply(m_queue[applied], m_changed))
        ++applied;
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(applied));

    m_pointerDelta = m_pointerPosition - m_pointerLastFrame;
}

bool Input::Apply(const Fed& fed, Changed& changed) {
    switch (fed.kind) {
        case Kind::KeyDown:
            return ApplyKey(fed.key, true, changed);
        case Kind::KeyUp:
            return ApplyKey(fed.key, false, changed);
        // Returning true counts as applied, so such a mouse event is dropped rather than kept for
        // later.
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
            // The mouse leaves the pointer alone while a finger drives it.
            if (m_pointerSource == PointerSource::Touch) return true;
            return ApplyPointer(fed.kind, fed.position, PointerSource::Mouse, changed);
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel:
            return ApplyTouch(fed, changed);
        case Kind::ReleaseAll:
            // Waits for a sample with no key, touch or button change yet, so a press queued just
            // before it is seen for one frame before being released.
            if (!changed.keys.empty() || !changed.touches.empty() || changed.pointer) return false;
            ApplyReleaseAll();
            return true;
    }
    return true;
}

bool Input::ApplyKey(const std::string& key, bool down, Changed& changed) {
    auto it = std::find_if(m_keys.begin(), m_keys.end(), [&](const KeyState& k) { return k.name == key; });
    const bool held = it != m_keys.end() && it->held;
    if (held == down) return true;  // nothing changes: a second down of a held key, an up of a free key
    // A key that went down in this sample goes up in the next one. One that went up may go down again at
    // once: a new tap right after a tap lands in the frame it was given, the key having gone up and down.
    const bool changedHere = Contains(changed.keys, key);
    // For a held key fed up, down, up, the first two apply now, giving both edges with the key
    // held, and the last up waits.
    if (changedHere && !down) return false;
    if (!changedHere) changed.keys.push_back(key);
    if (it == m_keys.end()) {
        m_keys.push_back({key, false, false, false});
        // Adding to the vector may move its storage, so the iterator is taken again.
        it = m_keys.end() - 1;
    }
    it->held = down;
    (down ? it->wentDown : it->wentUp) = true;
    return true;
}

bool Input::ApplyPointer(Kind kind, glm::vec2 position, PointerSource source, Changed& changed) {
    if (kind == Kind::PointerMove) {
        if (m_pointerSource == PointerSource::None) {
            m_pointerSource = source;
            m_pointerLastFrame = position;  // a pointer seen for the first time has not moved
        }
        m_pointerPosition = position;
        return true;
    }
    const bool down = kind == Kind::PointerDown;
    // A repeated down or up changes no button state and only moves the pointer.
    if (m_pointerHeld == down) {
        m_pointerPosition = position;
        return true;
    }
    // One button change per sample. Unlike a key, a pointer that went up here cannot go down again
    // until the next sample.
    if (changed.pointer) return false;
    changed.pointer = true;
    if (m_pointerSource == PointerSource::None) m_pointerLastFrame = position;
    m_pointerSource = source;
    m_pointerPosition = position;
    m_pointerHeld = down;
    (down ? m_pointerWentDown : m_pointerWentUp) = true;
    return true;
}

bool Input::ApplyTouch(const Fed& fed, Changed& changed) {
    Touch* touch = FindTouchMutable(fed.id);
    const bool drivesPointer = m_pointerSource == PointerSource::Touch && m_pointerTouch == fed.id;
    switch (fed.kind) {
        case Kind::TouchDown: {
            // A second down of a finger still on the screen is taken as a move, so an id never has
            // two entries.
            if (touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Cancelled) {
                Fed move = fed;
                move.kind = Kind::TouchMove;
                return ApplyTouch(move, changed);
            }
            if (touch || Contains(changed.touches, fed.id)) return false;  // ended in this sample
            changed.touches.push_back(fed.id);
            m_touches.push_back({fed.id, fed.position, glm::vec2(0.0f), TouchPhase::Began});
            // A finger takes the pointer only when it is free and unchanged in this sample;
            // further fingers stay plain touches. These tests also mean that ApplyPointer cannot
            // refuse the down.
            if (!m_pointerHeld && !changed.pointer) {
                ApplyPointer(Kind::PointerDown, fed.position, PointerSource::Touch, changed);
                m_pointerTouch = fed.id;
            }
            return true;
        }
        case Kind::TouchMove:
            if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Cancelled)
                return true;
            // Moves add up within a frame: from x 10 to 14 and then 20 gives 4 + 6 = 10.
            touch->delta += fed.position - touch->position;
            touch->position = fed.position;
            // Began is kept even if the finger moves in the same sample, or readers would miss the
            // start.
            if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
            if (drivesPointer) m_pointerPosition = fed.position;
            return true;
        case Kind::TouchUp:
        case Kind::TouchCancel: {
            if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Cancelled)
                return true;
            // Began in this sample, or its pointer already changed: it ends in the next one.
            if (Contains(changed.touches, fed.id) || (drivesPointer && changed.pointer)) return false;
            // The refusals above come before any write, so an event put off leaves the state as it
            // was and can be applied again later.
            changed.touches.push_back(fed.id);
            const bool cancel = fed.kind == Kind::TouchCancel;
            // A cancel is fed without a position, so the touch keeps its last known one.
            if (!cancel) {
                touch->delta += fed.position - touch->position;
                touch->position = fed.position;
            }
            touch->phase = cancel ? TouchPhase::Cancelled : TouchPhase::Ended;
            if (drivesPointer) {
                ApplyPointer(Kind::PointerUp, touch->position, PointerSource::Touch, changed);
                m_pointerTouchLifted = true;
            }
            return true;
        }
        default:
            return true;
    }
}

// Sets the state directly instead of going through the queue rules; SampleFrame has already
// cleared the old edges, so the ones set here belong to this frame.
void Input::ApplyReleaseAll() {
    for (KeyState& key : m_keys)
        if (key.held) {
            key.held = false;
            key.wentUp = true;
        }
    for (Touch& touch : m_touches)
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Cancelled)
            touch.phase = TouchPhase::Cancelled;
    if (m_pointerHeld) {
        m_pointerHeld = false;
        m_pointerWentUp = true;
    }
    // A finger's hold on the pointer ends at the next sample, while a mouse pointer stays where it
    // is, merely released.
    if (m_pointerSource == PointerSource::Touch) m_pointerTouchLifted = true;
}

}  // namespace engine

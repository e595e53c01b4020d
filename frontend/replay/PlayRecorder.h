#pragma once
// Records a play as a scenario script that replays it headless: the seed, the wall clock at the start and
// the screen size first, then every input change at the frame it was fed (keys, the pointer and touches,
// positions in reference units), `frames N` between them, and every second of game time a `clock +1s` and
// an `expect digest` of the state, with a last digest at the end. The recorded run keeps its wall clock
// on those whole seconds and must run frames of the game's fixed length (HeadlessGame::frameTime), so the
// replay reaches the same states; the digests say where a replay parts from the play.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"
#include "engine/loop/FramePhases.h"
#include "frontend/headless/HeadlessGame.h"

namespace frontend {

class PlayRecorder {
public:
    // Opens `file` for writing (std::runtime_error naming it when it cannot be) and sets the game's start
    // to the recording's wall clock and `screen`. Make it before the game starts. `windowServices`: the
    // game runs the window's platform services, which the replay then installs too.
    PlayRecorder(const std::string& file, HeadlessGame& game, glm::vec2 screen, bool windowServices = false);
    // Ends the recording (End) if it was not ended.
    ~PlayRecorder();
    PlayRecorder(const PlayRecorder&) = delete;
    PlayRecorder& operator=(const PlayRecorder&) = delete;

    // Starts listening to the running game. [Limit: after the game started, before its first frame]
    void Begin();
    // Writes the frames not yet written and the last digest, and stops listening.
    void End();

private:
    void OnChange(const engine::Input::Change& change);
    void OnFrameStart();
    void OnFrameEnd();
    // Writes `frames N` for the frames run since the last line.
    void WriteFrames();
    void WriteDigest();
    std::string Position(glm::vec2 pixels) const;

    std::string m_file;
    std::ofstream m_out;
    HeadlessGame& m_game;
    glm::vec2 m_screen;
    bool m_windowServices;
    std::chrono::system_clock::time_point m_start;
    std::int64_t m_unwritten = 0;
    std::int64_t m_frames = 0;
    bool m_listening = false;
    bool m_ended = false;
    engine::FrameHookHandle m_frameStart;
    engine::FrameHookHandle m_frameEnd;
};

}  // namespace frontend

/*
 * Writes a play as a scenario script while it runs. The constructor opens the file and sets the
 * start hook; Begin needs the running engine, writes the header and attaches the listener and
 * frame hooks. From then on frames are only counted, and the count is written as one "frames" line
 * before any other command, which keeps commands in the order of the play. End writes what is left
 * and detaches.
 */
#include "frontend/replay/PlayRecorder.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <stdexcept>

#include "engine/loop/Engine.h"
#include "frontend/replay/GameState.h"
#include "frontend/replay/ReferenceUnits.h"

namespace frontend {

namespace {

// A word as scripts read it: in quotes when it holds a blank, a quote, a backslash or a #.
std::string Word(const std::string& text) {
    // Empty text fails this test too and comes out as a pair of quotes, so the word is not lost. A
    // text like a"b becomes "a\"b".
    if (!text.empty() && text.find_first_of(" \t\"\\#") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

PlayRecorder::PlayRecorder(const std::string& file, HeadlessGame& game, glm::vec2 screen, bool windowServices)
    : m_file(file),
      m_out(file, std::ios::trunc),
      m_game(game),
      m_screen(screen),
      m_windowServices(windowServices) {
    if (!m_out) throw std::runtime_error(fmt::format("cannot write the recording {}", file));
    // Cut to whole seconds because the script's clock line holds no fractions; otherwise play and
    // replay would start at different times.
    m_start = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // The engine gets the same time and screen size that Begin writes to the header, so the replay
    // starts from equal values.
    m_game.SetStartHook([this](engine::Engine& engine) {
        engine.app().SetNow(m_start);
        engine.input().SetScreenSize(m_screen);
    });
}

PlayRecorder::~PlayRecorder() {
    End();
}

void PlayRecorder::Begin() {
    engine::Engine& engine = m_game.engine();
    m_out << fmt::format(
        "# A play of Vorthanix recorded at {} frames per second. Replay it headless with\n"
        "#   vorthanix script --check-replay --fps {} FILE\n"
        "# Every `expect digest` pins the state the play had there; edit freely.\n",
        m_game.options().fps, m_game.options().fps);
    if (!m_game.options().firstScene.empty() && m_game.options().firstScene != kFirstScene)
        m_out << "first-scene " << Word(m_game.options().firstScene) << '\n';
    if (m_windowServices) m_out << "services window\n";
    m_out << "seed " << m_game.options().seed << '\n'
          << fmt::format("clock {:%Y-%m-%dT%H:%M:%SZ}\n", m_start) << "screen " << m_screen.x << ' '
          << m_screen.y << '\n';
    engine.input().SetChangeListener([this](const engine::Input::Change& change) { OnChange(change); });
    m_frameStart = engine.AddFrameHook(engine::FramePhase::Input, [this] { OnFrameStart(); });
    m_frameEnd = engine.AddFrameHook(engine::FramePhase::EndOfFrame, [this] { OnFrameEnd(); });
    m_listening = true;
}

void PlayRecorder::End() {
    // Does nothing before Begin or on a second call, so the destructor can follow an explicit End.
    if (m_ended || !m_listening) return;
    m_ended = true;
    WriteFrames();
    // The digest and the listener both need the engine, so they are left out once the game has
    // stopped.
    if (m_game.running()) {
        WriteDigest();
        m_game.engine().input().SetChangeListener({});
    }
    m_frameStart.Reset();
    m_frameEnd.Reset();
    m_out.flush();
}

std::string PlayRecorder::Position(glm::vec2 pixels) const {
    const double scale = PixelsPerReferenceUnit(m_screen);
    // Nine digits bring a position back to the same pixel at replay, whatever the scale.
    return fmt::format("{:.9g} {:.9g}", pixels.x / scale, pixels.y / scale);
}

void PlayRecorder::OnChange(const engine::Input::Change& change) {
    using Kind = engine::Input::ChangeKind;
    // The frames played so far come first: a key pressed after 12 uncounted frames gives "frames
    // 12", then the key line.
    WriteFrames();
    switch (change.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            m_out << "key " << Word(change.key) << (change.kind == Kind::KeyDown ? " down\n" : " up\n");
            break;
        case Kind::PointerDown:
            m_out << "pointer down " << Position(change.position) << '\n';
            break;
        case Kind::PointerMove:
            m_out << "pointer move " << Position(change.position) << '\n';
            break;
        case Kind::PointerUp:
            m_out << "pointer up " << Position(change.position) << '\n';
            break;
        case Kind::TouchDown:
            m_out << "touch down " << change.id << ' ' << Position(change.position) << '\n';
            break;
        case Kind::TouchMove:
            m_out << "touch move " << change.id << ' ' << Position(change.position) << '\n';
            break;
        case Kind::TouchUp:
            m_out << "touch up " << change.id << ' ' << Position(change.position) << '\n';
            break;
        case Kind::TouchCancel:
            m_out << "touch cancel " << change.id << '\n';
            break;
        case Kind::ReleaseAll:
            m_out << "release-all\n";
            break;
    }
}

void PlayRecorder::OnFrameStart() {
    const glm::vec2 screen = m_game.engine().input().screenSize();
    if (screen == m_screen) return;
    // The window changed size before this frame: the frames before it ran on the old size.
    WriteFrames();
    // Position scales by this size, so pointer and touch lines after the new "screen" line are
    // measured against it.
    m_screen = screen;
    m_out << "screen " << screen.x << ' ' << screen.y << '\n';
}

void PlayRecorder::OnFrameEnd() {
    ++m_unwritten;
    ++m_frames;
    // m_frames counts the whole recording, m_unwritten only the frames since the last "frames"
    // line. At 60 frames per second this goes on at frames 60, 120 and so on.
    if (m_frames % m_game.options().fps != 0) return;
    // A second of game time: the wall clock moves on a second, in the play and in its replay.
    WriteFrames();
    // The digest must come before the clock step, as it pins the state under the old time.
    WriteDigest();
    m_out << "clock +1s\n";
    // Counted from the start, not from the real clock: frame 120 at 60 per second sets m_start
    // plus 2 seconds, the sum of two "+1s" lines.
    m_game.engine().app().SetNow(m_start + std::chrono::seconds(m_frames / m_game.options().fps));
    // Flushed each second, so that a play that ends abruptly still leaves most of its script.
    m_out.flush();
}

void PlayRecorder::WriteFrames() {
    if (m_unwritten == 0) return;
    m_out << "frames " << m_unwritten << '\n';
    m_unwritten = 0;
}

void PlayRecorder::WriteDigest() {
    m_out << "expect digest " << engine::content::DigestText(GameState(m_game).Digest()) << '\n';
}

}  // namespace frontend

/*
 * Walks the objects of one canvas and collects readable descriptions of layout faults in two
 * stages. Walk judges each widget by itself, against the screen, its own rectangle and the colour
 * behind its text, and notes where interactive widgets and text ink lie. Finish then compares
 * those notes pairwise, so it has to run after the whole tree has been walked. Rectangles are in
 * screen pixels, while font sizes are in canvas units until CheckRun multiplies them by the canvas
 * scale.
 */
#include "engine/ui/LayoutCheck.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/input/Input.h"
#include "engine/object/ComponentsOf.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetDraw.h"

namespace engine {

namespace {

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted by how
// bright the eye finds it. Channels are expected in 0 to 1; black gives 0 and white gives 1. Alpha
// is ignored, so translucent colours must go through Over first.
float Luminance(const Color& color) {
    const auto linear = [](float c) {
        return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

// Ordinary alpha blending onto a surface taken as opaque: the alpha of `below` is not read and the
// result has alpha 1. White at alpha 0.5 over black gives 0.5 in each channel.
Color Over(const Color& top, const Color& below) {
    const auto mix = [&](float a, float b) { return a * top.a + b * (1.0f - top.a); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1.0f};
}

// The WCAG contrast ratio, the same whichever colour comes first. The 0.05 keeps the divisor above
// zero for black: white on black gives 1.05 / 0.05 = 21, and equal colours give 1.
float Contrast(const Color& a, const Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Starts at the parent, so an object is not below itself; callers that need that case test it
// separately.
bool IsBelow(const SceneObject& object, const SceneObject& above) {
    for (const SceneObject* at = object.parent(); at; at = at->parent())
        if (at == &above) return true;
    return false;
}

// The shared part must exceed the tolerance on both axes. Rectangles that merely touch share 0 px
// on one axis, and separate ones get a negative value, so neither counts.
bool Overlap(const Rect& a, const Rect& b, float tolerance) {
    return std::min(a.max().x, b.max().x) - std::max(a.min.x, b.min.x) > tolerance &&
           std::min(a.max().y, b.max().y) - std::max(a.min.y, b.min.y) > tolerance;
}

std::string Describe(const Rect& rect) {
    return fmt::format("{:.0f} x {:.0f} px at ({:.0f}, {:.0f})", rect.size.x, rect.size.y, rect.min.x,
                       rect.min.y);
}

// A plain image drawn under a widget: its own, else the nearest one above it whose rectangle holds it.
// Named pictures are shapes that may not cover the text, so they do not count.
const Image* BackgroundOf(const SceneObject& object, const Rect& rect) {
    // Only the centre of `rect` has to lie in an ancestor's image, so a text reaching past the
    // edge of its panel still counts as drawn on it. An image that is disabled, fully transparent
    // or without a ScreenRect is passed over and the search goes on upwards.
    for (const SceneObject* at = &object; at; at = at->parent()) {
        const Image* image = at->GetComponent<Image>();
        const ScreenRect* placed = at->GetComponent<ScreenRect>();
        if (!image || !image->enabled() || !image->picture.empty() || image->color.a <= 0 || !placed)
            continue;
        const Rect under = placed->screenRect();
        if (under.Contains(rect.center())) return image;
    }
    return nullptr;
}

// The part of `rect` that lines `width` x `height` cover, as the text is drawn: aligned across, centred up.
Rect InkOf(TextAlignment alignment, const Rect& rect, float width, float height) {
    float left = rect.min.x;
    if (alignment == TextAlignment::Center) left = rect.center().x - width * 0.5f;
    if (alignment == TextAlignment::Right) left = rect.max().x - width;
    return {{left, rect.center().y - height * 0.5f}, {width, height}};
}

// Splits at spaces and line breaks; the words of each line in order.
std::vector<std::vector<std::string_view>> Words(std::string_view text) {
    // Starts with one line, so an empty text still counts as one line high. The views point into
    // `text`, which has to outlive the result.
    std::vector<std::vector<std::string_view>> lines(1);
    std::size_t start = 0;
    // Runs one step past the end so that the last word is closed like the others. "a b\nc" gives
    // {a, b} and {c}.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ' && text[i] != '\n') continue;
        // Skips the empty stretch between two separators, so repeated spaces add no words. A
        // second line break in a row still adds an empty line, which takes up height.
        if (i > start) lines.back().push_back(text.substr(start, i - start));
        if (i < text.size() && text[i] == '\n') lines.emplace_back();
        start = i + 1;
    }
    return lines;
}

// Holds the state of one check. The metrics and rules are kept by reference and must outlive it,
// and the screen size is read once, so all widgets are judged against the same screen.
class Checker {
public:
    Checker(const TextMetrics& metrics, const LayoutRules& rules, float scale)
        : m_metrics(metrics), m_rules(rules), m_scale(scale), m_screen(Input::CurrentScreenSize()) {}

    void Walk(const SceneObject& object, bool top) {
        // The canvas's own object skips these tests, so a hidden page can be checked. Below it, an
        // inactive object or a disabled nested canvas ends the walk for its whole branch.
        if (!top) {
            if (!object.activeSelf()) return;
            if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
        }
        // The canvas's own rectangle is not judged as a widget. An object without a ScreenRect is
        // not judged either, but its children are still visited.
        if (const ScreenRect* placed = object.GetComponent<ScreenRect>(); placed && !top)
            Widget(object, *placed);
        for (const auto& child : object.children())
            Walk(*child, false);
    }

    std::vector<LayoutProblem> Finish() {
        // Starting j after i looks at each pair once and never pairs a widget with itself. The
        // problem is reported on the widget met later in the walk.
        for (std::size_t i = 0; i < m_interactive.size(); ++i)
            for (std::size_t j = i + 1; j < m_interactive.size(); ++j) {
                const auto& [a, ra] = m_interactive[i];
                const auto& [b, rb] = m_interactive[j];
                // A widget inside another, such as a button within a larger clickable row, is
                // meant to overlap it, so pairs on one branch of the tree are skipped.
                if (IsBelow(*a, *b) || IsBelow(*b, *a) || !Overlap(ra, rb, m_rules.tolerance)) continue;
                Report(*b, fmt::format("overlaps the interactive widget {} ({} over {})", a->path(),
                                       Describe(rb), Describe(ra)));
            }
        // A label of one widget hidden under another, as a caption under a browse arrow.
        for (const auto& [text, textRect] : m_texts)
            for (const auto& [widget, rect] : m_interactive)
                if (text != widget && !IsBelow(*text, *widget) && !IsBelow(*widget, *text) &&
                    Overlap(textRect, rect, m_rules.tolerance))
                    Report(*text, fmt::format("is covered by the interactive widget {}", widget->path()));
        // Hands the list over and leaves the member moved from, so Finish is meant to be called
        // once per Checker.
        return std::move(m_problems);
    }

private:
    void Widget(const SceneObject& object, const ScreenRect& placed) {
        const Rect rect = placed.screenRect();
        // Only a widget with an enabled graphic is reported for leaving the screen; a bare
        // rectangle that just groups others may reach beyond it.
        bool drawn = false;
        for (const Graphic* graphic : ComponentsOf<Graphic>(object))
            drawn = drawn || graphic->enabled();
        if (drawn && Outside(rect))
            Report(object, fmt::format("lies outside the {:.0f} x {:.0f} screen: {}", m_screen.x, m_screen.y,
                                       Describe(rect)));
        const Selectable* selectable = object.GetComponent<Selectable>();
        // Disabled or non-interactable widgets take no part in the overlap tests of Finish.
        // Whether the widget has a graphic of its own does not matter here.
        if (selectable && selectable->enabled() && selectable->interactable)
            m_interactive.emplace_back(&object, rect);
        if (const Text* text = object.GetComponent<Text>(); text && text->enabled() && !text->text.empty())
            CheckText(object, *text, rect);
        if (const Dropdown* dropdown = object.GetComponent<Dropdown>(); dropdown && dropdown->enabled())
            CheckDropdown(object, *dropdown, rect);
    }

    void TextPlaced(const SceneObject& object, const Rect& rect) { m_texts.emplace_back(&object, rect); }

    // A text as it is drawn: its words, its height in canvas units, how it lines up, and its colour.
    struct TextRun {
        // A view only: the characters belong to m_plain or to the dropdown's options and must stay
        // unchanged while CheckRun works.
        std::string_view words;
        float fontSize;
        TextAlignment alignment;
        Color color;
    };

    void CheckText(const SceneObject& object, const Text& text, const Rect& rect) {
        const Image* background = BackgroundOf(object, rect);
        // A rich text is measured as read, without its tags (its bold runs come out a little wider).
        m_plain = text.richText ? PlainText(text.text) : text.text;
        // With no plain image behind the text there is no known colour to compare with, so an
        // empty optional is passed and CheckRun leaves out the contrast test.
        CheckRun(object, {m_plain, text.fontSize, text.alignment, text.color}, rect,
                 background ? std::optional(background->color) : std::nullopt,
                 background ? background->sceneObject().path() : std::string());
    }

    // The dropdown's painted choice on its own image, and each of its options in the rows it unfolds.
    void CheckDropdown(const SceneObject& object, const Dropdown& dropdown, const Rect& rect) {
        const Color text = widget_colors::kOptionText;
        if (dropdown.paintsValue()) {
            const Image* own = object.GetComponent<Image>();
            // Only the dropdown's own image counts as background here; unlike CheckText, it does
            // not look further up the tree.
            CheckRun(object,
                     {dropdown.options[dropdown.value()], dropdown.fontSize, TextAlignment::Center, text},
                     rect, own && own->enabled() ? std::optional(own->color) : std::nullopt, object.path());
        }
        // Each option is tested where its row would unfold, whether or not the list is open now.
        for (int i = 0; i < static_cast<int>(dropdown.options.size()); ++i) {
            const Rect row = dropdown.OptionRect(i);
            if (Outside(row))
                Report(object, fmt::format("option \"{}\" lies outside the {:.0f} x {:.0f} screen: {}",
                                           dropdown.options[i], m_screen.x, m_screen.y, Describe(row)));
            CheckRun(object, {dropdown.options[i], dropdown.fontSize, TextAlignment::Center, text}, row,
                     dropdown.OptionRowColor(i), object.path() + " (option row)", false);
        }
    }

    // `placed`: whether the text's ink counts for widgets laid over it (options unfold over everything).
    void CheckRun(const SceneObject& object, const TextRun& run, const Rect& rect,
                  std::optional<Color> background, const std::string& backgroundName, bool placed = true) {
        // Canvas units to screen pixels: size 20 at a scale of 0.6 is 12 px and falls under a
        // limit of 14. The 0.01 below keeps rounding from failing a text that is exactly at the
        // limit.
        const float pixels = run.fontSize * m_scale;
        const std::string quoted = fmt::format("text \"{}\"", run.words);
        if (pixels + 0.01f < m_rules.smallestText)
            Report(object, fmt::format("{} is {:.1f} px high, under {:.0f} px", quoted, pixels,
                                       m_rules.smallestText));
        int lines = 0;
        float widest = 0;
        const float space = m_metrics.Width(" ", pixels);
        // Repeats word wrapping to learn how many lines the text needs and how wide the widest is.
        // `line` is the width used so far on the current line.
        for (const auto& words : Words(run.words)) {
            ++lines;
            float line = 0;
            for (std::string_view word : words) {
                const float width = m_metrics.Width(word, pixels);
                if (width > rect.size.x + m_rules.tolerance) {
                    Report(object, fmt::format("{} breaks inside the word \"{}\" ({:.0f} px in {:.0f} px)",
                                               quoted, word, width, rect.size.x));
                    // The line count means nothing once a word has to be broken, so the ink,
                    // height and contrast tests are left out for this run.
                    return;
                }
                // In a 100 px rectangle with a 5 px space, words of 60 and 50 need 115, so the
                // second starts a new line and `widest` becomes 60. The `line > 0` test keeps a
                // first word that is over the width but within the tolerance from leaving an empty
                // line before it.
                if (line > 0 && line + space + width > rect.size.x) {
                    ++lines;
                    widest = std::max(widest, line);
                    line = width;
                } else {
                    line += (line > 0 ? space : 0) + width;
                }
            }
            // The last line of each paragraph has not been compared yet, since the loop above only
            // does so when it wraps.
            widest = std::max(widest, line);
        }
        const float height = static_cast<float>(lines) * m_metrics.LineHeight(pixels);
        if (placed) TextPlaced(object, InkOf(run.alignment, rect, widest, height));
        if (height > rect.size.y + m_rules.tolerance)
            Report(object, fmt::format("{} is clipped: {} line(s) of {:.0f} x {:.0f} px in {}", quoted, lines,
                                       widest, height, Describe(rect)));
        if (background) {
            // A translucent background is judged as if it lay on black, then the text is blended
            // onto the result. White at alpha 0.5 becomes mid grey, against which white text
            // reaches about 4:1 and passes a limit of 3.
            const Color behind = Over(*background, Color{0, 0, 0, 1});
            const float contrast = Contrast(Over(run.color, behind), behind);
            if (contrast < m_rules.leastContrast)
                Report(object, fmt::format("{} has a contrast of {:.1f}:1 against {}, under {:.1f}:1", quoted,
                                           contrast, backgroundName, m_rules.leastContrast));
        }
    }

    bool Outside(const Rect& rect) const {
        // The screen runs from (0, 0) to m_screen. With a tolerance of 1, an edge at -1 still
        // passes and one at -1.5 does not.
        return rect.min.x < -m_rules.tolerance || rect.min.y < -m_rules.tolerance ||
               rect.max().x > m_screen.x + m_rules.tolerance || rect.max().y > m_screen.y + m_rules.tolerance;
    }

    void Report(const SceneObject& object, std::string what) {
        m_problems.push_back({object.path(), std::move(what)});
    }

    const TextMetrics& m_metrics;
    const LayoutRules& m_rules;
    float m_scale;
    glm::vec2 m_screen;
    // Filled in tree order during the walk; Finish relies on that order to choose which widget of
    // a pair to report.
    std::vector<std::pair<const SceneObject*, Rect>> m_interactive;
    // Where texts leave ink: their lines within their rectangles.
    std::vector<std::pair<const SceneObject*, Rect>> m_texts;
    // The words of the text being checked.
    std::string m_plain;
    // In the order found: problems of single widgets first, then overlaps, then covered texts.
    std::vector<LayoutProblem> m_problems;
};

}  // namespace

// Passing true for `top` exempts the canvas's own object from the active and enabled tests.
std::vector<LayoutProblem> CheckCanvasLayout(const Canvas& canvas, const TextMetrics& metrics,
                                             const LayoutRules& rules) {
    Checker checker(metrics, rules, canvas.scaleFactor());
    checker.Walk(canvas.sceneObject(), true);
    return checker.Finish();
}

}  // namespace engine

#pragma once
// Texts with simple markup, for descriptions written by level designers: "<b>Slow Factor:</b> 30%" draws
// "Slow Factor:" in bold. <b>…</b> and <i>…</i> may nest; anything else in angle brackets, and a closing
// tag with nothing open, is ordinary text.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RichTextRun {
    std::string_view text;
    bool bold = false;
    bool italic = false;
};

// The runs of `text` in order, tags left out; empty runs are dropped. The views point into `text`.
std::vector<RichTextRun> ParseRichText(std::string_view text);
// `text` without its tags: what a reader sees.
std::string PlainText(std::string_view text);

}  // namespace engine

// Rich-text markup: bold and italic runs, and text that only looks like a tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace {

std::string Describe(std::string_view text) {
    std::string out;
    for (const engine::RichTextRun& run : engine::ParseRichText(text))
        out += std::string(run.bold ? "B" : "") + (run.italic ? "I" : "") + "[" + std::string(run.text) + "]";
    return out;
}

TEST(RichText, TagsSplitTheTextIntoStyledRunsAndAnythingElseStaysText) {
    struct Case {
        std::string text, runs, plain;
    };
    for (const Case& c : std::vector<Case>{
             {"<b>Slow Factor:</b> 30%", "B[Slow Factor:][ 30%]", "Slow Factor: 30%"},
             {"plain", "[plain]", "plain"},
             {"<b>a<i>b</i></b>c", "B[a]BI[b][c]", "abc"},
             {"<b>open to the end", "B[open to the end]", "open to the end"},
             {"a </b> b", "[a </b> b]", "a </b> b"},  // nothing open: the tag is text
             {"1 < 2 <u>x</u>", "[1 < 2 <u>x</u>]", "1 < 2 <u>x</u>"},
             {"<b></b>", "", ""},
         }) {
        // Names the input in failure messages, since the checks below do not print it themselves.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Describe(c.text), c.runs);
        EXPECT_EQ(engine::PlainText(c.text), c.plain);
    }
}

}  // namespace

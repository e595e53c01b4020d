/*
 * Splits marked-up text into styled runs in one left-to-right scan that counts bold and italic
 * depth separately, so the two kinds may overlap as well as nest. PlainText joins the same runs,
 * so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

namespace engine {

namespace {
enum class Tag { None, OpenBold, CloseBold, OpenItalic, CloseItalic };

// The tag `text` starts with, and its length.
Tag TagAt(std::string_view text, std::size_t& length) {
    struct Known {
        std::string_view spelling;
        Tag tag;
    };
    static constexpr Known kTags[] = {{"<b>", Tag::OpenBold},
                                      {"</b>", Tag::CloseBold},
                                      {"<i>", Tag::OpenItalic},
                                      {"</i>", Tag::CloseItalic}};
    for (const Known& known : kTags) {
        if (text.substr(0, known.spelling.size()) == known.spelling) {
            length = known.spelling.size();
            return known.tag;
        }
    }
    return Tag::None;
}
}  // namespace

std::vector<RichTextRun> ParseRichText(std::string_view text) {
    std::vector<RichTextRun> runs;
    int bold = 0, italic = 0;
    std::size_t start = 0;
    // Ends the run with the depths as they stand, so it must be called before a tag changes them:
    // "a<b>c</b>" gives "a" plain, then "c" bold.
    auto close = [&](std::size_t end) {
        if (end > start) runs.push_back({text.substr(start, end - start), bold > 0, italic > 0});
    };
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        const Tag tag = text[i] == '<' ? TagAt(text.substr(i), length) : Tag::None;
        int* depth = tag == Tag::OpenBold || tag == Tag::CloseBold ? &bold : &italic;
        const bool opens = tag == Tag::OpenBold || tag == Tag::OpenItalic;
        // An unmatched closing tag stays in the current run, which keeps the depths from going
        // below zero. `depth` has no meaning for Tag::None, so that is tested first.
        if (tag == Tag::None || (!opens && *depth == 0)) {
            ++i;
            continue;
        }
        close(i);
        *depth += opens ? 1 : -1;
        i += length;
        start = i;
    }
    close(text.size());
    return runs;
}

std::string PlainText(std::string_view text) {
    std::string plain;
    for (const RichTextRun& run : ParseRichText(text))
        plain += run.text;
    return plain;
}

}  // namespace engine

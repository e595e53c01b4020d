// Display formats held in content: numbered places filled in order, and a broken format shown as written.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/ui/TextFormat.h"

namespace {

// A number in braces is an index into the values, counted from 0. Places may skip, repeat or
// reorder values: "{1}{0}{1}" with a and b gives "bab", and "Mint" at index 0 is left out without
// complaint.
TEST(TextFormat, NumberedPlacesTakeTheValuesInOrder) {
    const struct {
        const char* format;
        std::vector<std::string> values;
        const char* text;
    } cases[] = {
        {"<b>Slow Factor:</b> {0}", {"0.5"}, "<b>Slow Factor:</b> 0.5"},
        {"<b>Produces</b> {1} at {2} units per second",
         {"Mint", "10", "0.5"},
         "<b>Produces</b> 10 at 0.5 units per second"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"no places", {"unused"}, "no places"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::FormatText(c.format, c.values), c.text) << c.format;
}

TEST(TextFormat, ABrokenFormatIsLoggedAndShownAsWritten) {
    engine::LogCapture logs;
    // With one value only index 0 exists, so neither place can be filled and the format comes back
    // whole.
    EXPECT_EQ(engine::FormatText("<b>Produces</b> {1} at {2}", {"10"}), "<b>Produces</b> {1} at {2}");
    EXPECT_EQ(engine::FormatText("half {0", {"x"}), "half {0");
    // One message per broken format, though the first has two bad places.
    EXPECT_EQ(logs.Count("[UI] Text format \""), 2u);
}

}  // namespace

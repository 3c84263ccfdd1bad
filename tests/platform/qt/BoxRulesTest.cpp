/*
 * Tests arrangeBox and boxIcon. arrangeBox orders a message box's buttons by their id bits, fills
 * empty labels, settles the default button and turns bars in the text into line breaks. boxIcon
 * maps an icon designator string to a BoxIcon.
 */
#include "platform/qt/BoxRules.h"

#include <gtest/gtest.h>

namespace tamberlo::qt {
namespace {

using toolkit::BoxButton;
using toolkit::BoxData;

struct BoxCase {
    const char* name;
    std::vector<std::int32_t> buttons;
    std::int32_t defaultButton;
    std::vector<std::string> labels; // left to right
    std::int32_t shownDefault;
};

class BoxRulesTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxRulesTest, ButtonsInBitOrderWithTheBoxLabelsAndTheDefaultRules) {
    const BoxCase& c = GetParam();
    BoxData box;
    for (std::int32_t id : c.buttons)
        box.buttons.push_back({id, ""});
    box.defaultButton = c.defaultButton;
    BoxData shown = arrangeBox(box);
    std::vector<std::string> labels;
    for (const BoxButton& button : shown.buttons)
        labels.push_back(button.label);
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(shown.defaultButton, c.shownDefault);
}

// The labels follow ascending bit order: 1 OK, 2 Yes, 4 No, 8 Abort, 16 Retry, 32 Ignore, 64
// Cancel, 128 Help. The default is the lowest set bit of the one asked for (6 gives 2). If that
// button is not shown, the default is OK (1) when OK is shown, else 0. INT32_MIN's lowest bit is
// bit 31, so it falls to 1.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxRulesTest,
    ::testing::Values(BoxCase{"yes_no_cancel", {64, 4, 2}, 64, {"&Yes", "&No", "Cancel"}, 64},
                      BoxCase{
                          "all_eight",
                          {128, 64, 32, 16, 8, 4, 2, 1},
                          2,
                          {"OK", "&Yes", "&No", "&Abort", "&Retry", "&Ignore", "Cancel", "&Help"},
                          2},
                      BoxCase{"none_shows_ok", {}, 0, {"OK"}, 1},
                      BoxCase{"default_not_shown_falls_to_ok", {1, 128}, 4, {"OK", "&Help"}, 1},
                      BoxCase{"default_not_shown_without_ok", {2, 4}, 64, {"&Yes", "&No"}, 0},
                      BoxCase{"lowest_bit_of_default", {2, 4}, 6, {"&Yes", "&No"}, 2},
                      BoxCase{"most_negative_default", {1}, INT32_MIN, {"OK"}, 1}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST(BoxRules, BarsBecomeLineBreaksAndGivenLabelsStay) {
    BoxData box;
    // Each bar is one break, so "||" gives an empty line. A label that is given is kept.
    box.text = "one|two||three";
    box.buttons = {{1, "Fine"}};
    BoxData shown = arrangeBox(box);
    EXPECT_EQ(shown.text, "one\ntwo\n\nthree");
    EXPECT_EQ(shown.buttons.front().label, "Fine");
}

TEST(BoxRules, IconDesignators) {
    EXPECT_EQ(boxIcon(""), BoxIcon::None);
    EXPECT_EQ(boxIcon("\xFF\x01\x03\x7F"), BoxIcon::Question);
    EXPECT_EQ(boxIcon("\xFF\x01\x04\x7F"), BoxIcon::Warning);
    EXPECT_EQ(boxIcon("\xFF\x01\x02\x7F"), BoxIcon::Stop);
    EXPECT_EQ(boxIcon("\xFF\x01\x05\x7F"), BoxIcon::Information);
    EXPECT_EQ(boxIcon("123"), BoxIcon::Unknown);
    // A fifth byte makes the designator Unknown, so the whole string must match and not just its
    // start.
    EXPECT_EQ(boxIcon(std::string("\xFF\x01\x03\x7F\x00", 5)), BoxIcon::Unknown);
    EXPECT_EQ(boxIcon("\xFF\x01\x09\x7F"), BoxIcon::Unknown);
}

} // namespace
} // namespace tamberlo::qt

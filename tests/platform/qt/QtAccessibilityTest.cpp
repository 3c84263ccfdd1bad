// What a screen reader learns of the runtime's windows through Qt's accessibility interface,
// which AT-SPI exposes on Linux: names from prompts, radio buttons, links a keyboard reaches, a
// window that is a window, and news of a new result.

#include "QtTestSupport.h"
#include "platform/qt/Accessibility.h"
#include "runtime/window/Controls.h"
#include "runtime/window/Properties.h"

#include <QAccessible>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <cstring>

namespace tamberlo::testing {
namespace {

// Every control described here gets the same position and size arguments apart from y. The fixture
// overrides x for the two entries and the height for the option group afterwards.
ControlDescription described(ControlType type, std::string label, std::string text, int y) {
    return control(type, std::move(label), std::move(text), 4, y, 70, 12);
}

// The number of the region that the procedure creates at run time, well clear of the declared
// controls 1 to 8.
constexpr int siteLink = 100;

// A plain window without a close command: 1 the prompt of 2, the amount; 3 an option with the
// radio buttons 4 and 5; 6 a site's name under the link region 100; 7 the prompt of 8, a
// read-only result that the procedure fills when a radio button is chosen.
class QtAccessibilityTest : public QtWindowTest {
protected:
    void SetUp() override {
        QtWindowTest::SetUp();
        WindowDescription description = plainWindow("Access");
        description.systemMenu = false;
        description.width = 200;
        description.height = 120;
        ControlDescription option = described(ControlType::Option, "?TYPE", "Type", 20);
        option.height = 40;
        ControlDescription one = described(ControlType::Radio, "?TYPE:RADIO1", "One", 30);
        ControlDescription two = described(ControlType::Radio, "?TYPE:RADIO2", "Two", 44);
        one.value = "1";
        two.value = "2";
        option.children = {one, two};
        ControlDescription result = described(ControlType::Entry, "?RESULT", "", 90);
        result.readOnly = true;
        ControlDescription entry = described(ControlType::Entry, "?AMOUNT", "", 4);
        entry.x = result.x = 90;
        description.controls = {
            described(ControlType::Prompt, "?AMOUNT:PROMPT", "Sales &Amount:", 4),
            entry,
            option,
            described(ControlType::String, "?SITE", "www.example.test", 66),
            described(ControlType::Prompt, "?RESULT:PROMPT", "Result:", 90),
            result};
        // The bound text variables are fixed-width and space-padded, so the entries start blank.
        std::fill(std::begin(amount), std::end(amount), ' ');
        std::fill(std::begin(type), std::end(type), ' ');
        std::fill(std::begin(shown), std::end(shown), ' ');
        // Runs on the window's thread for each event, with the event code and the control it
        // concerns.
        Answer answer = [this](int code, int control) {
            if (code == EVENT::OpenWindow) {
                // The link region is made when the window opens. It copies the position and size
                // of control 6, the site's name, so it covers that text exactly. Its Text becomes
                // the accessible name, and its Tip becomes the description and tooltip checked
                // below.
                CreateControl(siteLink, static_cast<int>(ControlType::Region), 0, -1);
                SetProperty(siteLink, PROP::Imm, 1);
                for (int property : {PROP::Xpos, PROP::Ypos, PROP::Width, PROP::Height})
                    SetProperty(siteLink, property, GetProperty(6, property));
                SetProperty(siteLink, PROP::Hide, 0);
                SetProperty(siteLink, PROP::Text, "www.example.test");
                SetProperty(siteLink, PROP::Tip, "http://www.example.test/");
            }
            // Choosing a radio button accepts the option group 3, whose one-byte variable then
            // holds the button's value "1" or "2". Only that byte is copied into `shown`, leaving
            // its other three spaces, and the result entry 8 is redisplayed.
            if (code == EVENT::Accepted && control == 3) {
                std::memcpy(shown, type, 1);
                Redisplay(8);
            }
            return LoopAnswer::CarryOn;
        };
        // Binds entry 2 to `amount` (6 bytes), the option group 3 to the single byte `type`, and
        // the read-only result 8 to `shown`.
        startRecordingWindow(description, WindowKind::Plain, log, answer,
                             {{2, textVariable(amount, sizeof amount)},
                              {3, textVariable(type, 1)},
                              {8, textVariable(shown, sizeof shown)}});
        settle();
        window = windowTitled("Access");
        ASSERT_NE(window, 0u);
        activate(window);
    }

    void TearDown() override {
        // No close command of its own: the window manager's request closes it.
        if (QWidget* top = kit->screen().windowWidget(window))
            top->close();
        QtWindowTest::TearDown();
    }

    // Qt builds or reuses the accessibility interface for any QObject.
    static QAccessibleInterface* accessible(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }

    char amount[6] = {};
    char type[1] = {};
    char shown[4] = {};
    std::uint32_t window = 0;
};

TEST_F(QtAccessibilityTest, EntriesAreNamedByTheirPromptsAndTheWindowIsAWindow) {
    EXPECT_EQ(accessible(kit->screen().windowWidget(window))->role(), QAccessible::Window);
    // The name comes from the prompt control 1, paired with entry 2 through its label
    // "?AMOUNT:PROMPT". The mnemonic ampersand and the trailing colon are dropped.
    QAccessibleInterface* entry = accessible(control(window, 2));
    EXPECT_EQ(entry->role(), QAccessible::EditableText);
    EXPECT_EQ(entry->text(QAccessible::Name), QStringLiteral("Sales Amount"));
    auto labels = entry->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), control(window, 1));
    EXPECT_EQ(accessible(control(window, 8))->text(QAccessible::Name), QStringLiteral("Result"));

    // A prompt whose text changes renames what it labels.
    kit->setControlText(window, 1, "Amount of sales:");
    // The same interface object reports the new name, so the name is looked up from the prompt
    // each time rather than fixed when the window opened.
    settle();
    EXPECT_EQ(entry->text(QAccessible::Name), QStringLiteral("Amount of sales"));
}

TEST_F(QtAccessibilityTest, RadioButtonsAreExclusiveRadioButtonsThatFollowTheRuntime) {
    auto* one = qobject_cast<QRadioButton*>(control(window, 4));
    auto* two = qobject_cast<QRadioButton*>(control(window, 5));
    EXPECT_EQ(accessible(one)->role(), QAccessible::RadioButton);
    EXPECT_EQ(accessible(two)->role(), QAccessible::RadioButton);
    // Clicks at x 4, mid-height, which lands on the button's indicator rather than its text.
    QPoint mark(4, two->height() / 2);
    QTest::mouseClick(two, Qt::LeftButton, {}, mark);
    EXPECT_FALSE(two->isChecked()) << "the mark waits for the runtime";
    settle();
    EXPECT_TRUE(two->isChecked());
    EXPECT_FALSE(one->isChecked());
    // The runtime wrote the chosen button's value "2" into the group's one-byte variable.
    EXPECT_EQ(type[0], '2');
    // The runtime may also check none of them.
    kit->setControlChecked(window, 5, false);
    settle();
    EXPECT_FALSE(one->isChecked());
    EXPECT_FALSE(two->isChecked());
}

TEST_F(QtAccessibilityTest, ALinkIsNamedDescribedByItsAddressAndOpensFromTheKeyboard) {
    QWidget* region = control(window, siteLink);
    ASSERT_NE(region, nullptr);
    QAccessibleInterface* link = accessible(region);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), QStringLiteral("www.example.test"));
    EXPECT_EQ(link->text(QAccessible::Description), QStringLiteral("http://www.example.test/"));
    EXPECT_EQ(region->toolTip(), QStringLiteral("http://www.example.test/"));
    EXPECT_TRUE(link->state().focusable);

    // Tab from the last entry reaches the link; Enter and Space open it as a click does, and so
    // does a screen reader's "press".
    QTest::mouseClick(control(window, 8), Qt::LeftButton);
    settle();
    QTest::keyClick(control(window, 8), Qt::Key_Tab);
    settle();
    ASSERT_TRUE(region->hasFocus());
    // Cleared once the focus is on the link, so the log holds only what opening it produces.
    log.clear();
    QTest::keyClick(region, Qt::Key_Return);
    settle();
    QTest::keyClick(region, Qt::Key_Space);
    settle();
    ASSERT_TRUE(link->actionInterface());
    EXPECT_TRUE(
        link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    // Return, Space and the accessibility press each log the same two lines for the region, so the
    // expectation is that pair three times over: six entries, alternating.
    std::vector<std::string> opened(3 * 2);
    for (std::size_t i = 0; i < opened.size(); i += 2) {
        opened[i] = "Access 1:100";
        opened[i + 1] = "Access 10:100";
    }
    EXPECT_EQ(log.entries(), opened);
}

TEST_F(QtAccessibilityTest, ANewResultIsAnnouncedWithTheResultsName) {
    QWidget* client = kit->screen().clientWidget(window);
    // Searches the client's accessible children for a visible one with the Notification role, and
    // returns null when there is none.
    auto notification = [client]() -> QAccessibleInterface* {
        QAccessibleInterface* top = accessible(client);
        for (int i = 0; i < top->childCount(); ++i)
            if (QAccessibleInterface* child = top->child(i);
                child->role() == QAccessible::Notification && !child->state().invisible)
                return child;
        return nullptr;
    };
    EXPECT_EQ(notification(), nullptr) << "nothing is news before the user acts";
    QPoint mark(4, control(window, 4)->height() / 2);
    // Choosing radio 4 stores "1", which the procedure copies into the result and redisplays. The
    // announcement pairs the result's prompt name with that value.
    QTest::mouseClick(control(window, 4), Qt::LeftButton, {}, mark);
    settle();
    QAccessibleInterface* news = notification();
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->text(QAccessible::Name), QStringLiteral("Result: 1"));
    // Reuses `mark`, because both radio buttons are described with the same height.
    QTest::mouseClick(control(window, 5), Qt::LeftButton, {}, mark);
    settle();
    ASSERT_NE(notification(), nullptr);
    EXPECT_EQ(notification()->text(QAccessible::Name), QStringLiteral("Result: 2"));
}

TEST(QtAccessibilityNames, PromptsNameWhatTheirLabelsSay) {
    // The label must end in ":PROMPT", in either case, and what precedes it names the labelled
    // control. An empty stem, or "PROMPT" without the colon, gives an empty string.
    EXPECT_EQ(qt::labelledBy("?SALES_AMOUNT:PROMPT"), "?SALES_AMOUNT");
    EXPECT_EQ(qt::labelledBy("?x:prompt"), "?x");
    EXPECT_EQ(qt::labelledBy(":PROMPT"), "");
    EXPECT_EQ(qt::labelledBy("?PROMPT5"), "");
    // A single "&" is dropped and "&&" becomes "&". Surrounding spaces and the trailing colon are
    // trimmed, so a lone "&" leaves nothing.
    EXPECT_EQ(qt::nameFromPrompt("Sales &Amount:"), QStringLiteral("Sales Amount"));
    EXPECT_EQ(qt::nameFromPrompt(" Fish && Chips : "), QStringLiteral("Fish & Chips"));
    EXPECT_EQ(qt::nameFromPrompt("&"), QStringLiteral(""));
}

} // namespace
} // namespace tamberlo::testing

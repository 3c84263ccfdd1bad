/*
 * Drives the error reporter through the Qt toolkit: a runtime procedure raises two errors in turn,
 * and the test reads each message box as one string and clicks one of its buttons. The fixture
 * starts the reporter after the Qt window fixture is set up and shuts it down after that fixture's
 * teardown. Both raises sit in one procedure, so the second box can appear only once the first
 * Raise has returned. That is why each read is preceded by a settle.
 */
#include "framework/errors/ErrorReporter.h"
#include "framework/errors/ErrorTable.h"
#include "platform/qt/MessageBoxDialog.h"
#include "tests/platform/qt/QtTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <atomic>

// A notice and a Yes/No question of the error manager, shown by the Qt toolkit on the offscreen
// platform and answered with a click.

namespace tamberlo::testing {
namespace {

class ErrorBoxesOnQt : public QtWindowTest {
protected:
    void SetUp() override {
        QtWindowTest::SetUp();
        errors.Start(threadErrorStatuses());
    }
    void TearDown() override {
        QtWindowTest::TearDown();
        errors.Shutdown();
    }

    // The box's caption, text, icon and buttons ("label" with "*" on the default), then clicks
    // the button `press`.
    std::string readAndPress(std::int32_t press) {
        qt::MessageBoxDialog* box = kit->screen().box();
        if (!box)
            return "no box";
        std::string seen = "[" + box->windowTitle().toStdString() + "] [";
        if (auto* text = box->findChild<QLabel*>(QStringLiteral("text")))
            seen += text->text().toStdString();
        seen += "]";
        if (auto* icon = box->findChild<QLabel*>(QStringLiteral("icon")))
            seen += " icon " + std::to_string(icon->property("tamberloIcon").toInt());
        QPushButton* target = nullptr;
        // Buttons are appended in the box's own order. A `press` id that matches none of them
        // still yields the string but clicks nothing.
        for (auto& [id, push] : box->buttons()) {
            seen += " " + push->text().toStdString() + (push->isDefault() ? "*" : "");
            if (id == press)
                target = push;
        }
        if (target)
            QTest::mouseClick(target, Qt::LeftButton);
        return seen;
    }

    ErrorReporter errors;
};

TEST_F(ErrorBoxesOnQt, NoticeAndQuestion) {
    std::atomic<int> notice{-1};
    std::atomic<int> question{-1};
    StartProcedure(
        [&] {
            notice = errors.Raise(errorId::invalidKey);
            question = errors.Raise(errorId::confirmCancel);
        },
        25000);
    settle();
    EXPECT_EQ(readAndPress(ButtonOk),
              "[Invalid Key] [ key file is invalid. Key must be rebuilt.] icon " +
                  std::to_string(int(QStyle::SP_MessageBoxWarning)) + " OK*");
    settle();
    EXPECT_EQ(readAndPress(ButtonNo),
              "[Changes will be lost!] [Are you sure you want to cancel?] icon " +
                  std::to_string(int(QStyle::SP_MessageBoxQuestion)) + " &Yes* &No");
    // Polls with a zero wait so that QTest::qWaitFor keeps handling GUI events between checks, for
    // up to 20 seconds, until the raising thread has ended and both atomics hold their final
    // values.
    ASSERT_TRUE(
        QTest::qWaitFor([] { return waitUntilThreadsEnded(std::chrono::milliseconds(0)); }, 20000));
    // The notice answered with OK gives SeverityNotice, and the question answered with No gives
    // SeverityDeclined rather than an answer code.
    EXPECT_EQ(notice, SeverityNotice);
    EXPECT_EQ(question, SeverityDeclined);
}

} // namespace
} // namespace tamberlo::testing

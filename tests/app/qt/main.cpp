// The calculator on the real Qt toolkit (offscreen): the program starts as tamberlo's main
// starts it, a commission is computed by clicking into the entries, typing and pressing the
// button, and the program ends through "E&xit". Like the program's main, this test program
// puts the application and the Qt toolkit together; its main makes the application object.

#include "app/CalculatorWindow.h"
#include "app/MainFrame.h"
#include "app/Program.h"
#include "platform/os/DesktopSettings.h"
#include "platform/os/IntlSettings.h"
#include "platform/os/LocaleInfo.h"
#include "platform/os/ManualClock.h"
#include "platform/os/Shell.h"
#include "platform/os/SystemDirectory.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/Resources.h"
#include "runtime/window/Input.h"
#include "runtime/window/Inspection.h"
#include "runtime/window/Quiescence.h"
#include "runtime/window/ToolkitBinding.h"
#include "tests/support/TempDirectory.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace tamberlo::app {
namespace {

class QtCalculator : public ::testing::Test {
protected:
    void SetUp() override {
        os::setSystemDirectory(m_temp.path());
        std::ofstream(m_temp / "win.ini")
            << "[intl]\nsCurrency=$\niCurrency=0\nsThousand=,\nsDecimal=.\niCurrDigits=2\n";
        os::setRegionalIntlSettings(&m_locale);
        os::setClock(&m_clock);
        os::setShell(&m_shell);
        os::setDesktopSettings(&m_dragging);
        m_kit = std::make_unique<qt::QtToolkit>();
        setToolkit(m_kit.get());
    }

    void TearDown() override {
        if (m_program.joinable())
            m_program.join();
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return waitUntilThreadsEnded(std::chrono::milliseconds(0)); }, 20000));
        setToolkit(nullptr);
        m_kit->runPending();
        m_kit.reset();
        os::setDesktopSettings(nullptr);
        os::setShell(nullptr);
        os::setClock(nullptr);
        os::setRegionalIntlSettings(nullptr);
        os::setSystemDirectory({});
    }

    // Until the runtime waits and the screen shows all it was told.
    void settle() {
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                QCoreApplication::processEvents();
                m_kit->runPending();
                QCoreApplication::sendPostedEvents();
                return quiescent() && m_kit->idle();
            },
            20000))
            << "the program and the screen did not settle";
    }

    static std::uint32_t windowLabelled(std::string_view label) {
        for (const OpenWindowInfo& window : openWindows())
            if (window.label == label)
                return window.id;
        return 0;
    }

    QWidget* widget(int control) {
        return m_kit->screen().controlWidget(windowLabelled("MainWindow"), control);
    }
    QLineEdit* entry(int control) { return qobject_cast<QLineEdit*>(widget(control)); }

    void typeInto(int control, const char* text) {
        QLineEdit* edit = entry(control);
        ASSERT_NE(nullptr, edit) << control;
        QTest::mouseClick(edit, Qt::LeftButton);
        settle();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    void click(int control) {
        ASSERT_NE(nullptr, widget(control)) << control;
        QTest::mouseClick(widget(control), Qt::LeftButton);
        settle();
    }

    testing::TempDirectory m_temp;
    os::ProfileIntlSettings m_locale;
    os::ManualClock m_clock;
    os::RecordingShell m_shell;
    os::MemoryDesktopSettings m_dragging{true};
    std::unique_ptr<qt::QtToolkit> m_kit;
    std::thread m_program;
};

TEST_F(QtCalculator, ComputesACommissionByClickingAndTypingAndExits) {
    std::atomic<int> exitCode{-1};
    m_program = std::thread([&exitCode] { exitCode = runProgram(); });
    ASSERT_TRUE(QTest::qWaitFor([] { return windowLabelled("MainWindow") != 0; }, 20000));
    settle();
    std::uint32_t frame = windowLabelled("Main");
    ASSERT_NE(0u, frame);
    EXPECT_FALSE(*m_dragging.dragFullWindows());

    // The program's pictures are built in.
    EXPECT_FALSE(qt::loadPicture("donate.jpg").isNull());
    EXPECT_FALSE(qt::loadIcon("moneyNS.ico").isNull());

    typeInto(calculator::salesAmount, "1234.56");
    typeInto(calculator::commissionRate, "7.5");
    click(calculator::calculateButton);
    EXPECT_EQ("$92.59", entry(calculator::commission)->text().toStdString());

    click(calculator::profitCommissionRadio); // the expenses appear
    ASSERT_TRUE(widget(calculator::expenses)->isVisible());
    typeInto(calculator::expenses, "234.56");
    click(calculator::calculateButton);
    EXPECT_EQ("$75.00", entry(calculator::commission)->text().toStdString());

    QAction* exit = m_kit->screen().menuAction(frame, exitItem);
    ASSERT_NE(nullptr, exit);
    exit->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&exitCode] { return exitCode != -1; }, 20000));
    EXPECT_EQ(0, exitCode);
    EXPECT_TRUE(*m_dragging.dragFullWindows());
    EXPECT_TRUE(openWindows().empty());
}

} // namespace
} // namespace tamberlo::app

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // An offscreen test wherever it runs, also when CTest lists its cases at build time.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}

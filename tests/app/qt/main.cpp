// The calculator on the real Qt toolkit (offscreen): the program starts as tamberlo's main
// starts it, a commission is computed by clicking into the entries, typing and pressing the
// button, and the program ends through "E&xit"; refused typing, the first keystroke in a locale
// with a decimal comma, and what a screen reader finds. Like the program's main, this test
// program puts the application and the Qt toolkit together; its main makes the application
// object.

#include "app/AboutWindow.h"
#include "app/CalculatorWindow.h"
#include "app/MainFrame.h"
#include "app/Program.h"
#include "app/WebLinks.h"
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

#include <QAccessible>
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

    void start() {
        m_program = std::thread([this] { m_exitCode = runProgram(); });
        ASSERT_TRUE(QTest::qWaitFor([] { return windowLabelled("MainWindow") != 0; }, 20000));
        settle();
    }

    void exitThroughTheMenu() {
        QAction* exit = m_kit->screen().menuAction(windowLabelled("Main"), exitItem);
        ASSERT_NE(nullptr, exit);
        exit->trigger();
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_exitCode != -1; }, 20000));
        EXPECT_EQ(0, m_exitCode);
    }

    static QAccessibleInterface* accessible(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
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
    std::atomic<int> m_exitCode{-1};
};

TEST_F(QtCalculator, ComputesACommissionByClickingAndTypingAndExits) {
    start();
    std::uint32_t frame = windowLabelled("Main");
    ASSERT_NE(0u, frame);
    EXPECT_FALSE(*m_dragging.dragFullWindows());

    // The program's pictures are built in.
    EXPECT_FALSE(qt::loadPicture("donate.jpg").isNull());
    EXPECT_FALSE(qt::loadIcon("moneyNS.ico").isNull());
    // Drawn at twice the size too, for screens of two device pixels per pixel.
    EXPECT_EQ(qt::loadPicture("donate@2x.jpg").size(), qt::loadPicture("donate.jpg").size() * 2);
    EXPECT_TRUE(qt::loadIcon("moneyNS.ico").availableSizes().contains(QSize(64, 64)));

    typeInto(calculator::salesAmount, "1234.56");
    typeInto(calculator::commissionRate, "7.5");
    click(calculator::calculateButton);
    EXPECT_EQ("$92.59", entry(calculator::commission)->text().toStdString());

    click(calculator::profitCommissionRadio); // the expenses appear
    ASSERT_TRUE(widget(calculator::expenses)->isVisible());
    typeInto(calculator::expenses, "234.56");
    click(calculator::calculateButton);
    EXPECT_EQ("$75.00", entry(calculator::commission)->text().toStdString());

    exitThroughTheMenu();
    EXPECT_TRUE(*m_dragging.dragFullWindows());
    EXPECT_TRUE(openWindows().empty());
}

// Refused typing is answered before the press that left the field: the field shows its amount
// again, selected, with the focus back in it, and the press computes from what the fields show.
TEST_F(QtCalculator, ARefusedAmountComesBackSelectedAndThePressStillComputes) {
    start();
    typeInto(calculator::salesAmount, "1000");
    typeInto(calculator::commissionRate, "10");
    click(calculator::calculateButton);
    EXPECT_EQ("$100.00", entry(calculator::commission)->text().toStdString());
    typeInto(calculator::salesAmount, "2000.555");
    click(calculator::calculateButton);
    QLineEdit* sales = entry(calculator::salesAmount);
    EXPECT_EQ("1,000.00", sales->text().toStdString());
    EXPECT_EQ("1,000.00", sales->selectedText().toStdString());
    EXPECT_EQ(sales, sales->window()->focusWidget());
    EXPECT_EQ("$100.00", entry(calculator::commission)->text().toStdString());
    exitThroughTheMenu();
}

// The money pictures replace the entries' texts after the focus selected the sales amount's;
// under a decimal comma that text differs, and it must still be the one selected.
TEST_F(QtCalculator, TheFirstKeystrokeReplacesTheAmountUnderADecimalComma) {
    std::ofstream(m_temp / "win.ini")
        << "[intl]\nsCurrency=kr\niCurrency=3\nsThousand=.\nsDecimal=,\niCurrDigits=2\n";
    start();
    QLineEdit* sales = entry(calculator::salesAmount);
    EXPECT_EQ(sales, sales->window()->focusWidget());
    EXPECT_EQ("0,00", sales->selectedText().toStdString());
    QTest::keyClicks(sales, "1234,56");
    QTest::keyClick(sales, Qt::Key_Tab);
    settle();
    EXPECT_EQ("1.234,56", sales->text().toStdString());
    exitThroughTheMenu();
}

TEST_F(QtCalculator, AScreenReaderFindsNamedEntriesRadioButtonsLinksAndWindows) {
    start();
    std::pair<int, const char*> entries[] = {{calculator::salesAmount, "Sales Amount"},
                                             {calculator::commissionRate, "Commission Rate"},
                                             {calculator::expenses, "Expenses"},
                                             {calculator::commission, "Commission"}};
    for (auto [control, name] : entries)
        EXPECT_EQ(name, accessible(entry(control))->text(QAccessible::Name).toStdString());
    EXPECT_EQ(QAccessible::RadioButton, accessible(widget(5))->role());
    EXPECT_EQ(QAccessible::RadioButton, accessible(widget(6))->role());
    QAccessibleInterface* site = accessible(widget(textLinkRegion));
    EXPECT_EQ(QAccessible::Link, site->role());
    EXPECT_EQ(ProductSiteHost, site->text(QAccessible::Name).toStdString());
    EXPECT_EQ(ProductSiteAddress, site->text(QAccessible::Description).toStdString());
    QAccessibleInterface* donate = accessible(widget(pictureLinkRegion));
    EXPECT_EQ("Donate", donate->text(QAccessible::Name).toStdString());
    EXPECT_EQ(DonationAddress, donate->text(QAccessible::Description).toStdString());

    // A new commission is announced.
    typeInto(calculator::salesAmount, "1000");
    typeInto(calculator::commissionRate, "7.5");
    click(calculator::calculateButton);
    QAccessibleInterface* client =
        accessible(m_kit->screen().clientWidget(windowLabelled("MainWindow")));
    bool announced = false;
    for (int i = 0; i < client->childCount(); ++i)
        announced = announced || (client->child(i)->role() == QAccessible::Notification &&
                                  client->child(i)->text(QAccessible::Name) ==
                                      QStringLiteral("Commission: $75.00"));
    EXPECT_TRUE(announced);

    // The About window is a window, and closes when the window manager asks it to.
    m_kit->screen().menuAction(windowLabelled("Main"), aboutItem)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return windowLabelled("About") != 0; }, 20000));
    settle();
    std::uint32_t about = windowLabelled("About");
    QWidget* aboutWindow = m_kit->screen().windowWidget(about);
    EXPECT_EQ(QAccessible::Window, accessible(aboutWindow)->role());
    EXPECT_EQ(MakerSiteAddress, accessible(m_kit->screen().controlWidget(about, textLinkRegion))
                                    ->text(QAccessible::Description)
                                    .toStdString());
    aboutWindow->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return windowLabelled("About") == 0; }, 20000));
    settle();
    exitThroughTheMenu();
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

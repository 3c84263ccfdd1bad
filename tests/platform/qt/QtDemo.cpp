// The Qt toolkit's demo: the program's frame, its calculator as a maximised child window and
// its About window (DemoWindows.h), each on its own runtime thread.
//
//   tamberlo_qt_demo                    runs until the user chooses File > Exit
//   tamberlo_qt_demo --auto             drives itself: asks a message box, answers it, exits
//   tamberlo_qt_demo --screenshots DIR  the same, saving a PNG of every window into DIR and
//                                       failing (status 4) when one is missing or blank
//
// The images it shows are drawn by the demo itself into a temporary folder.

#include "DemoWindows.h"
#include "app/Commission.h"
#include "app/RegionalMoney.h"
#include "app/WebLinks.h"
#include "platform/qt/QtProgram.h"
#include "runtime/window/Controls.h"
#include "runtime/window/EventLoop.h"
#include "runtime/window/Events.h"
#include "runtime/window/ModalBox.h"
#include "runtime/window/Properties.h"
#include "runtime/window/Quiescence.h"
#include "runtime/window/Threads.h"
#include "runtime/window/ToolkitBinding.h"
#include "runtime/window/Window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace tamberlo;

namespace {

bool autoMode = false;
std::string screenshotDirectory;
std::string imagePath;
std::string iconPath;
std::atomic<bool> failed{false};
QString imageDirectory; // set before any thread starts, then only read

// --- The windows' procedures -------------------------------------------------------------

// The calculator's window with the program's own variables; the type choice shows or hides the
// expenses controls as the program does.
void childProcedure() {
    using namespace app::calculator;
    app::CommissionVariables variables;
    Window* window = DeclareWindow(demo::childWindow(imagePath), WindowKind::Child,
                                   app::calculatorVariables(variables));
    OpenWindow(window);
    app::CreateLinkRegions(demo::childLink, demo::childImage);
    auto showExpenses = [&] {
        for (int c : {expenses, expensesPrompt, expensesCurrency}) {
            if (variables.COMMISSION_TYPE == app::salesCommission)
                HideControls(c);
            else
                ShowControls(c);
        }
    };
    showExpenses();
    EventLoop(window, [&] {
        if (CurrentEvent() == EVENT::Accepted && AcceptedControl() == commissionType)
            showExpenses();
        return LoopAnswer::CarryOn;
    });
    ReleaseWindow(window);
}

void plainProcedure() {
    unsigned char note[6] = {};
    const VariableBinding uses[] = {
        {demo::plainNote, {VariableType::Decimal, note, sizeof note, 2}}};
    Window* window = DeclareWindow(demo::plainWindow(imagePath), WindowKind::Plain, uses);
    OpenWindow(window);
    app::CreateLinkRegions(demo::plainLink, demo::plainImage);
    EventLoop(window, [&] {
        if (CurrentEvent() == EVENT::Accepted && AcceptedControl() == demo::plainClose)
            PostEvent(EVENT::CloseWindow);
        if (CurrentEvent() == EVENT::Accepted && AcceptedControl() == demo::plainAsk) {
            toolkit::BoxData box;
            box.caption = "Demo question";
            box.text = "Three lines|of text|in a box";
            box.icon = "\xFF\x01\x03\x7F";
            box.buttons = {{2, ""}, {4, ""}, {64, ""}};
            box.defaultButton = 64;
            std::int32_t answer = RunModalBox(box);
            SetProperty(1, PROP::Text, "Answered " + std::to_string(answer));
        }
        return LoopAnswer::CarryOn;
    });
    ReleaseWindow(window);
}

int frameProcedure() {
    app::G_VALUTABETEGNELSE.assign("$"); // what the regional settings would give
    Window* frame = DeclareWindow(demo::frameWindow(iconPath), WindowKind::Frame);
    OpenWindow(frame);
    StartProcedure(childProcedure, 25000);
    StartProcedure(plainProcedure, 25000);
    SetProperty(0, PROP::StatusText, "Tuesday, 12 October 2010", 3);
    SetProperty(0, PROP::StatusText, "10:15:00", 4);
    EventLoop(frame, [] {
        if (CurrentEvent() == EVENT::Accepted && AcceptedControl() == demo::aboutItem)
            StartProcedure(plainProcedure, 25000);
        return LoopAnswer::CarryOn;
    });
    ReleaseWindow(frame);
    // The process may end without destructors (plain windows still open): tidy up here.
    QDir(imageDirectory).removeRecursively();
    return failed ? 4 : 0;
}

// --- Pictures the demo draws itself ------------------------------------------------------

bool makeImages() {
    QImage donate(152, 34, QImage::Format_RGB32);
    donate.fill(QColor(255, 196, 57));
    QPainter painter(&donate);
    painter.setPen(QColor(0, 48, 135));
    painter.drawRoundedRect(donate.rect().adjusted(1, 1, -2, -2), 8, 8);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(16);
    painter.setFont(font);
    painter.drawText(donate.rect(), Qt::AlignCenter, QStringLiteral("Donate"));
    painter.end();
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(QColor(30, 130, 60));
    return donate.save(QString::fromStdString(imagePath), "JPEG") &&
           icon.save(QString::fromStdString(iconPath), "PNG");
}

// --- The driver: acts as the user on the GUI thread ----------------------------------------

QWidget* topLevelTitled(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    return nullptr;
}

QDialog* messageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->objectName() == QStringLiteral("tamberloMessageBox"))
            return static_cast<QDialog*>(widget);
    return nullptr;
}

// A picture with next to no colours is blank.
bool blank(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            colours.insert(image.pixel(x, y));
            if (colours.size() > 8)
                return false;
        }
    return true;
}

void save(QWidget* widget, const char* name, bool fromScreen) {
    if (screenshotDirectory.empty())
        return;
    QString path = QString::fromStdString(screenshotDirectory) + QLatin1Char('/') +
                   QLatin1String(name) + QStringLiteral(".png");
    QPixmap shot;
    if (!widget) {
        std::fprintf(stderr, "screenshot %s: no such window\n", name);
        failed = true;
        return;
    }
    // The whole screen as the X server shows it; a window as Qt draws it into its backing
    // store (a grab of the screen would show whatever window lies on top, as no window
    // manager runs under xvfb).
    if (fromScreen)
        shot = widget->screen()->grabWindow(0);
    else
        shot = widget->grab();
    QImage saved;
    if (!shot.save(path, "PNG") || !saved.load(path) || blank(saved)) {
        std::fprintf(stderr, "screenshot %s: missing or blank\n", qPrintable(path));
        failed = true;
        return;
    }
    std::printf("saved %s (%dx%d)\n", qPrintable(path), saved.width(), saved.height());
}

// On screen and drawn, so that a grab of the screen shows it.
bool exposed(QWidget* widget) {
    return widget->windowHandle() && widget->windowHandle()->isExposed();
}

class Driver {
public:
    void start() {
        m_started = std::chrono::steady_clock::now();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
        m_timer.start(100);
    }

private:
    // Quiet for a few ticks in a row: the runtime waits and the screen has caught up.
    bool settled() {
        m_quiet = quiescent() ? m_quiet + 1 : 0;
        return m_quiet >= 4;
    }

    void step() {
        if (std::chrono::steady_clock::now() - m_started > std::chrono::seconds(60)) {
            std::fprintf(stderr, "demo driver: timed out in step %d\n", m_step);
            std::fflush(nullptr);
            std::_Exit(3);
        }
        QWidget* frame = topLevelTitled(QString::fromStdString(app::mainFrameDescription().title));
        QWidget* plain =
            topLevelTitled(QString::fromStdString(app::aboutWindowDescription().title));
        switch (m_step) {
        case 0:
            if (!settled() || !frame || !plain || !exposed(frame) || !exposed(plain))
                return;
            save(frame, "screen", true);
            save(frame, "frame", false);
            if (auto* sub = frame->findChild<QMdiSubWindow*>())
                save(sub, "child", false);
            save(plain, "plain", false);
            if (auto* ask = plain->findChild<QAbstractButton*>(QStringLiteral("?ASK")))
                ask->click();
            m_step = 1;
            return;
        case 1:
            if (!settled() || !messageBox() || !exposed(messageBox()))
                return;
            save(messageBox(), "messagebox", false);
            if (auto* no = messageBox()->findChildren<QAbstractButton*>().value(1))
                no->click();
            m_step = 2;
            return;
        case 2:
            if (!settled() || messageBox() || !frame)
                return;
            if (auto* exit = frame->findChild<QAction*>(QStringLiteral("?EXIT")))
                exit->trigger();
            m_step = 3;
            return;
        default:
            return;
        }
    }

    QTimer m_timer;
    int m_step = 0;
    int m_quiet = 0;
    std::chrono::steady_clock::time_point m_started;
};

Driver* driver = nullptr;

// Runs on the GUI thread as soon as the application object exists, before the first thread.
void startDriver() {
    if (!makeImages()) {
        std::fprintf(stderr, "cannot write the demo's images\n");
        std::fflush(nullptr);
        std::_Exit(2);
    }
    if (!autoMode)
        return;
    driver = new Driver;
    driver->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--auto") == 0) {
            autoMode = true;
        } else if (std::strcmp(argv[i], "--screenshots") == 0 && i + 1 < argc) {
            autoMode = true;
            screenshotDirectory = argv[++i];
            QDir().mkpath(QString::fromStdString(screenshotDirectory));
        }
    }
    QTemporaryDir images;
    if (!images.isValid()) {
        std::fprintf(stderr, "cannot make a folder for the demo's images\n");
        return 2;
    }
    imageDirectory = images.path();
    imagePath = (imageDirectory + QStringLiteral("/donate.jpg")).toStdString();
    iconPath = (imageDirectory + QStringLiteral("/money.png")).toStdString();
    int result = qt::runOnQt(argc, argv, programHost(), frameProcedure);
    delete driver;
    return result;
}

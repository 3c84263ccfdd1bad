/*
 * Builds the Qt widgets for a window description and fits them to the screen. Each build function
 * creates the top widget and the client that controls go into, fills in the view's widget
 * pointers, and registers the widgets with ScreenInput. ScreenInput uses the view's top for close
 * and activation, and its client for resizes. The placing functions turn the view's units into
 * pixels for a top-level window: placeInPixels and placeTopLevel use view.units, and unitsFitting
 * can replace those units with smaller ones when the room is short.
 */
#include "platform/qt/WindowWidgets.h"

#include "platform/qt/Accessibility.h"
#include "platform/qt/ControlWidgets.h"
#include "platform/qt/Resources.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace tamberlo::qt {

void buildFrame(WindowView& view, ScreenInput& input) {
    auto* main = new QMainWindow;
    main->setWindowFlags(windowFlags(view.data, Qt::Window));
    main->setWindowTitle(qtText(view.data.title));
    auto* area = new QMdiArea;
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    main->setCentralWidget(area);
    // view.main must be set before addStatusSections, which returns early without it; the sections
    // are sized with view.units, so those units must already be set.
    view.main = main;
    view.area = area;
    view.top = main;
    // Resizes are reported from the client, and for a frame that is the area's viewport, not the
    // main window.
    view.client = area->viewport();
    addStatusSections(view);
    if (view.data.background >= 0)
        area->setBackground(colourOf(view.data.background));
    input.watchChildArea(area);
    input.watch(main, view.data.id, 0);
    input.watch(area->viewport(), view.data.id, 0);
    if (!view.data.icon.empty())
        main->setWindowIcon(loadIcon(view.data.icon));
}

void buildChild(WindowView& view, QMdiArea& area, ScreenInput& input) {
    auto* sub = new QMdiSubWindow;
    auto* client = new QWidget;
    sub->setWidget(client);
    // Closing leaves the sub-window in place; ScreenInput ignores the Close event and only tells
    // the runtime.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // A child with no title and no close command shows no title bar, also when maximised (a
    // frameless sub-window puts no buttons into the frame's menu bar either).
    bool decorated = !view.data.title.empty() || view.data.systemMenu;
    // Without decoration only the frameless hint is set, so none of windowFlags' title-bar hints
    // apply.
    sub->setWindowFlags(decorated ? windowFlags(view.data, Qt::SubWindow)
                                  : Qt::SubWindow | Qt::FramelessWindowHint);
    sub->setWindowTitle(qtText(view.data.title));
    area.addSubWindow(sub);
    view.sub = sub;
    view.top = sub;
    view.client = client;
    fillBackground(client, view.data.background);
    input.watch(sub, view.data.id, 0);
    input.watch(client, view.data.id, 0);
    if (!view.data.icon.empty())
        sub->setWindowIcon(loadIcon(view.data.icon));
}

void buildPlain(WindowView& view, ScreenInput& input) {
    auto* window = new QWidget(nullptr, windowFlags(view.data, Qt::Window));
    window->setWindowTitle(qtText(view.data.title));
    fillBackground(window, view.data.background);
    markPlainWindow(window);
    view.top = window;
    view.client = window;
    input.watch(window, view.data.id, 0);
    if (!view.data.icon.empty())
        window->setWindowIcon(loadIcon(view.data.icon));
}

Qt::WindowFlags windowFlags(const toolkit::WindowData& window, Qt::WindowType type) {
    // With CustomizeWindowHint, the title bar shows only the buttons added below; without
    // systemMenu there is no close button.
    Qt::WindowFlags flags = type | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (window.systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (window.minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (window.maximizeBox)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

void fillBackground(QWidget* widget, std::int32_t rgb) {
    if (rgb < 0)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colourOf(rgb));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void addStatusSections(WindowView& frame) {
    if (frame.data.statusWidths.empty() || !frame.main)
        return;
    auto* sections = new QWidget;
    auto* layout = new QHBoxLayout(sections);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int width : frame.data.statusWidths) {
        auto* label = new QLabel;
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // std::abs(INT_MIN) overflows, so INT_MIN is treated as the widest section. Widths {100,
        // -50} give a fixed section at least 100 units wide and a stretching one (factor 1) at
        // least 50 units wide.
        int magnitude = width == INT_MIN ? INT_MAX : std::abs(width);
        layout->addWidget(label, width < 0 ? 1 : 0);
        frame.status.push_back({label, frame.units.toPixels(magnitude, 0).width(), width < 0});
        fitStatusSection(frame.status.back());
    }
    frame.main->statusBar()->addWidget(sections, 1);
    frame.main->statusBar()->setSizeGripEnabled(frame.data.resizable);
}

void fitStatusSection(StatusSection& section) {
    // Measured here: a label's size hint keeps the width it was once fixed to.
    const QLabel& label = *section.label;
    QFontMetrics metrics(label.font());
    // This follows QLabel's own default indent: a negative indent on a framed label means half the
    // width of an 'x'.
    int indent = label.indent() >= 0      ? label.indent()
                 : label.frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2
                                          : 0;
    // The text, the indent and margin on both sides, and the frame. For example, 40 px of text,
    // indent 3, margin 0 and a 2 px frame on each side give 40 + 6 + 4 = 50.
    int needed = metrics.horizontalAdvance(label.text()) + 2 * (indent + label.margin()) +
                 label.width() - label.contentsRect().width();
    int width = std::max(section.minimum, needed);
    if (section.stretches)
        section.label->setMinimumWidth(width);
    else
        section.label->setFixedWidth(width);
}

QRect placeInPixels(const WindowView& view) {
    const toolkit::Rect& rect = view.data.rect;
    // The corner is converted on its own, with a zero size, and the size is converted from the
    // width and height alone.
    return {view.units.toPixels(toolkit::Rect{rect.x, rect.y, 0, 0}).topLeft(),
            view.units.toPixels(rect.width, rect.height)};
}

QSize placeTopLevel(WindowView& view, QRect pixels) {
    QSize wanted = pixels.size();
    if (view.main) {
        // The menu bar is counted only when it has items, because an empty one takes no height.
        if (!view.main->menuBar()->actions().isEmpty())
            wanted.rheight() += view.main->menuBar()->sizeHint().height();
        if (!view.status.empty())
            wanted.rheight() += view.main->statusBar()->sizeHint().height();
    }
    QSize size = wanted.boundedTo(roomOnScreen(*view.top));
    view.shortOfRoom = size != wanted;
    if (view.data.resizable) {
        // Undoes any earlier setFixedSize so the user can resize the window again.
        view.top->setMinimumSize(0, 0);
        view.top->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        view.top->resize(size);
    } else {
        view.top->setFixedSize(size);
    }
    if (!view.data.defaultPosition)
        view.top->move(pixels.topLeft());
    return size;
}

DialogUnits unitsFitting(const WindowView& view, QSize room) {
    DialogUnits fitted = view.fontUnits;
    // 64-bit, so x + width cannot overflow an int.
    std::int64_t right = 0; // wide enough for whatever the model holds
    std::int64_t bottom = 0;
    for (const auto& [number, control] : view.controls)
        if (control.widget && control.data.parent == 0) {
            const toolkit::Rect& rect = control.data.rect;
            right = std::max(right, std::int64_t{rect.x} + rect.width);
            bottom = std::max(bottom, std::int64_t{rect.y} + rect.height);
        }
    auto fit = [](double& unit, std::int64_t extent, int pixels) {
        if (extent > 0 && extent * unit > pixels)
            unit = std::max(pixels / static_cast<double>(extent), unit / 2);
    };
    fit(fitted.horizontal, right, room.width());
    fit(fitted.vertical, bottom, room.height());
    return fitted;
}

QSize roomOnScreen(const QWidget& window) {
    // A window that has not been shown yet may have no screen, so the primary screen is used
    // instead.
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    QRect area = screen->availableGeometry();
    constexpr int border = 4;
    int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // A 1920×1040 available area with a 30 px title bar leaves 1912×1002; each side is at least 1
    // px.
    return {std::max(area.width() - 2 * border, 1),
            std::max(area.height() - title - 2 * border, 1)};
}

} // namespace tamberlo::qt

#include "platform/qt/QtScreen.h"

#include "base/AsciiCompare.h"
#include "base/StartupTrace.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/BoxRules.h"
#include "platform/qt/MessageBoxDialog.h"
#include "platform/qt/RegionWidget.h"
#include "platform/qt/Resources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace tamberlo::qt {

using toolkit::ControlKind;
using toolkit::WindowId;
using toolkit::WindowKind;

namespace {

const char* const windowProperty = "tamberloWindow";
const char* const controlProperty = "tamberloControl";

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// A prompt shows its text without the mnemonic markers; "&&" is a plain "&".
QString withoutMnemonics(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&')
                ++i;
            else
                continue;
        }
        result += text[i];
    }
    return qs(result);
}

// Colours are RGB values in the desktop's usual order: red in the low byte.
QColor colourOf(std::int32_t rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

Qt::Alignment alignmentOf(toolkit::Justification justification) {
    switch (justification) {
    case toolkit::Justification::Left:
        return Qt::AlignLeft;
    case toolkit::Justification::Right:
    case toolkit::Justification::Decimal:
        return Qt::AlignRight;
    case toolkit::Justification::Centre:
        return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

bool isMenu(ControlKind kind) {
    return kind == ControlKind::MenuBar || kind == ControlKind::Menu ||
           kind == ControlKind::MenuItem;
}

bool movesFocus(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Up ||
           key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

bool isContainer(ControlKind kind) {
    return kind == ControlKind::Option || kind == ControlKind::Group;
}

// A radio button or check box shows the state the runtime told it. Radio buttons are exclusive
// within their option box, as the user sees them (and a screen reader calls them radio
// buttons), but which one is checked is the runtime's to say: the rule is lifted meanwhile.
void showChecked(QAbstractButton* button, bool checked) {
    bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

// Decimal justification: the decimal separator stands `offset` pixels from the right edge.
void alignDecimal(QLineEdit* entry, int offset) {
    QString text = entry->text();
    qsizetype separator =
        std::max(text.lastIndexOf(QLatin1Char('.')), text.lastIndexOf(QLatin1Char(',')));
    int tail = separator < 0 ? 0 : entry->fontMetrics().horizontalAdvance(text.mid(separator));
    entry->setTextMargins(0, 0, std::max(0, offset - tail), 0);
}

} // namespace

namespace {

// Pixels from dialog units, kept within what a screen could hold whatever the model says.
int pixels(double units, double unit) {
    return static_cast<int>(std::lround(std::clamp(units * unit, -1e6, 1e6)));
}

// The most a top-level window may take so that it fits the available area of its screen with
// the window manager's frame around it (estimated from the style's title bar).
QSize roomOnScreen(const QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    QRect area = screen->availableGeometry();
    constexpr int border = 4;
    int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {std::max(area.width() - 2 * border, 1),
            std::max(area.height() - title - 2 * border, 1)};
}

} // namespace

QRect DialogUnits::toPixels(const toolkit::Rect& rect) const {
    double x = rect.x;
    double y = rect.y;
    int left = pixels(x, horizontal);
    int top = pixels(y, vertical);
    int right = pixels(x + rect.width, horizontal);
    int bottom = pixels(y + rect.height, vertical);
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

QSize DialogUnits::toPixels(int width, int height) const {
    return toPixels(toolkit::Rect{0, 0, width, height}).size();
}

toolkit::Size DialogUnits::toUnits(QSize size) const {
    return {static_cast<int>(std::lround(size.width() / horizontal)),
            static_cast<int>(std::lround(size.height() / vertical))};
}

QPoint DialogUnits::toUnits(QPoint point) const {
    return {static_cast<int>(std::floor(point.x() / horizontal)),
            static_cast<int>(std::floor(point.y() / vertical))};
}

namespace {

// While the screen carries out a call of the runtime's, the widgets' own reactions (focus moves,
// toggles, sub-window activation) are not the user's input. Restores the flag as it was, so that
// a call made from inside another keeps the outer one's state.
class ApplyingChange {
public:
    explicit ApplyingChange(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~ApplyingChange() { m_flag = m_was; }
    ApplyingChange(const ApplyingChange&) = delete;
    ApplyingChange& operator=(const ApplyingChange&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

} // namespace

QtScreen::QtScreen(FontMetricsCache& fonts, std::function<toolkit::InputSink*()> sink)
    : m_fonts(fonts), m_sink(std::move(sink)) {
    installAccessibility();
}

QtScreen::~QtScreen() {
    m_applying = true;
    m_boxes.clear();
    // Children first: their sub-windows belong to the frame's area.
    for (auto& [id, view] : m_windows)
        if (view->data.kind == WindowKind::Child && view->sub)
            delete view->sub.data();
    for (auto& [id, view] : m_windows)
        if (view->top)
            delete view->top.data();
    m_windows.clear();
}

// --- Windows ---------------------------------------------------------------------------------

void QtScreen::openWindow(const toolkit::WindowData& window,
                          const std::vector<toolkit::ControlData>& controls) {
    ApplyingChange applying(m_applying);
    closeWindow(window.id);
    auto view = std::make_unique<WindowView>();
    view->data = window;
    const FontMetrics& metrics = m_fonts.measure(window.font);
    view->fontUnits = {metrics.horizontalUnit(), metrics.verticalUnit()};
    view->units = view->fontUnits;
    WindowView& v = *view;
    m_windows[window.id] = std::move(view);
    switch (window.kind) {
    case WindowKind::Frame:
        buildFrame(v);
        break;
    case WindowKind::Child:
        buildChild(v);
        break;
    case WindowKind::Plain:
        buildPlain(v);
        break;
    }
    for (const toolkit::ControlData& control : controls)
        createControl(v, control);
    nameLabelledControls(v);
    placeWindow(v);
    if (v.data.kind == WindowKind::Child) {
        v.top->show();
        if (v.data.maximized)
            fillChildArea(v);
    } else if (v.data.maximized) {
        v.top->showMaximized();
    } else {
        v.top->show();
    }
    base::startupPhase(v.data.kind == WindowKind::Frame   ? "qt: frame shown"
                       : v.data.kind == WindowKind::Child ? "qt: child window shown"
                                                          : "qt: window shown");
}

void QtScreen::buildFrame(WindowView& view) {
    auto* main = new QMainWindow;
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (view.data.systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (view.data.minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (view.data.maximizeBox)
        flags |= Qt::WindowMaximizeButtonHint;
    main->setWindowFlags(flags);
    main->setWindowTitle(qs(view.data.title));
    auto* area = new QMdiArea;
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    main->setCentralWidget(area);
    if (!view.data.statusWidths.empty()) {
        auto* sections = new QWidget;
        auto* layout = new QHBoxLayout(sections);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        for (int width : view.data.statusWidths) {
            auto* label = new QLabel;
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            int magnitude = width == INT_MIN ? INT_MAX : std::abs(width);
            layout->addWidget(label, width < 0 ? 1 : 0);
            view.status.push_back({label, view.units.toPixels(magnitude, 0).width(), width < 0});
            fitStatusSection(view.status.back());
        }
        main->statusBar()->addWidget(sections, 1);
        main->statusBar()->setSizeGripEnabled(view.data.resizable);
    }
    view.main = main;
    view.area = area;
    view.top = main;
    view.client = area->viewport();
    if (view.data.background >= 0)
        area->setBackground(colourOf(view.data.background));
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (m_applying || !sub)
            return;
        WindowId window = 0;
        int control = 0;
        if (tagged(sub, window, control))
            reportActivation(window);
    });
    tag(main, view.data.id, 0);
    main->installEventFilter(this);
    tag(area->viewport(), view.data.id, 0);
    area->viewport()->installEventFilter(this);
    if (!view.data.icon.empty())
        main->setWindowIcon(loadIcon(view.data.icon));
}

void QtScreen::buildChild(WindowView& view) {
    WindowView* frame = find(view.data.parent);
    if (!frame || !frame->area) {
        view.data.kind = WindowKind::Plain;
        buildPlain(view);
        return;
    }
    auto* sub = new QMdiSubWindow;
    auto* client = new QWidget;
    sub->setWidget(client);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // A child with no title and no close command shows no title bar, also when maximised (a
    // frameless sub-window puts no buttons into the frame's menu bar either).
    bool decorated = !view.data.title.empty() || view.data.systemMenu;
    if (decorated) {
        Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        if (view.data.systemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (view.data.minimizeBox)
            flags |= Qt::WindowMinimizeButtonHint;
        if (view.data.maximizeBox)
            flags |= Qt::WindowMaximizeButtonHint;
        sub->setWindowFlags(flags);
    } else {
        sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    }
    sub->setWindowTitle(qs(view.data.title));
    frame->area->addSubWindow(sub);
    view.sub = sub;
    view.top = sub;
    view.client = client;
    if (view.data.background >= 0) {
        QPalette palette = client->palette();
        palette.setColor(QPalette::Window, colourOf(view.data.background));
        client->setPalette(palette);
        client->setAutoFillBackground(true);
    }
    tag(sub, view.data.id, 0);
    sub->installEventFilter(this);
    tag(client, view.data.id, 0);
    client->installEventFilter(this);
    if (!view.data.icon.empty())
        sub->setWindowIcon(loadIcon(view.data.icon));
}

void QtScreen::buildPlain(WindowView& view) {
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (view.data.systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (view.data.minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (view.data.maximizeBox)
        flags |= Qt::WindowMaximizeButtonHint;
    auto* window = new QWidget(nullptr, flags);
    window->setWindowTitle(qs(view.data.title));
    if (view.data.background >= 0) {
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, colourOf(view.data.background));
        window->setPalette(palette);
        window->setAutoFillBackground(true);
    }
    markPlainWindow(window);
    view.top = window;
    view.client = window;
    tag(window, view.data.id, 0);
    window->installEventFilter(this);
    if (!view.data.icon.empty())
        window->setWindowIcon(loadIcon(view.data.icon));
}

void QtScreen::placeWindow(WindowView& view) {
    // The size from the origin, so that rounding never makes it depend on the place.
    QRect pixels(
        view.units.toPixels(toolkit::Rect{view.data.rect.x, view.data.rect.y, 0, 0}).topLeft(),
        view.units.toPixels(view.data.rect.width, view.data.rect.height));
    switch (view.data.kind) {
    case WindowKind::Frame: {
        // The rectangle is the area child windows open in; menu and status bar come on top.
        int extra = 0;
        if (!view.main->menuBar()->actions().isEmpty())
            extra += view.main->menuBar()->sizeHint().height();
        if (!view.status.empty())
            extra += view.main->statusBar()->sizeHint().height();
        QSize wanted(pixels.width(), pixels.height() + extra);
        QSize size = wanted.boundedTo(roomOnScreen(*view.main));
        view.shortOfRoom = size != wanted;
        if (view.data.resizable) {
            view.main->setMinimumSize(0, 0);
            view.main->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            view.main->resize(size);
        } else {
            view.main->setFixedSize(size);
        }
        if (!view.data.defaultPosition)
            view.main->move(pixels.topLeft());
        return;
    }
    case WindowKind::Child:
        if (view.data.maximized) {
            fillChildArea(view);
            return;
        }
        view.client->setFixedSize(pixels.size());
        view.sub->adjustSize();
        view.sub->move(pixels.topLeft());
        return;
    case WindowKind::Plain: {
        QSize size = pixels.size().boundedTo(roomOnScreen(*view.top));
        view.shortOfRoom = size != pixels.size();
        if (view.data.resizable)
            view.top->resize(size);
        else
            view.top->setFixedSize(size);
        if (!view.data.defaultPosition)
            view.top->move(pixels.topLeft());
        fitUnits(view, size, view.shortOfRoom);
        return;
    }
    }
}

void QtScreen::fitUnits(WindowView& view, QSize room, bool shortOfRoom) {
    DialogUnits fitted = view.fontUnits;
    // A window laid out as described keeps whatever lies beyond its edge there; one the screen
    // shrank comes closer together, by half at most (pixels still map back to units).
    if (shortOfRoom) {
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
    }
    if (fitted == view.units)
        return;
    view.units = fitted;
    for (auto& [number, control] : view.controls)
        applyGeometry(view, control);
}

void QtScreen::fillChildArea(WindowView& child) {
    if (!child.sub)
        return;
    if (child.sub->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        // Filled by hand: a frameless sub-window never shows a title bar or the frame's
        // corner buttons.
        WindowView* frame = find(child.data.parent);
        if (!frame || !frame->area)
            return;
        child.client->setMinimumSize(0, 0);
        child.client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        child.sub->setGeometry(frame->area->viewport()->rect());
        fitUnits(child, child.sub->size(), frame->shortOfRoom);
    } else {
        child.client->setMinimumSize(0, 0);
        child.client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        child.sub->showMaximized();
    }
}

void QtScreen::closeWindow(WindowId window) {
    auto it = m_windows.find(window);
    if (it == m_windows.end())
        return;
    ApplyingChange applying(m_applying);
    WindowView& view = *it->second;
    if (view.data.kind == WindowKind::Frame) {
        // The runtime closes children first; any left go with the frame's area.
        for (auto child = m_windows.begin(); child != m_windows.end();) {
            if (child->second->data.kind == WindowKind::Child &&
                child->second->data.parent == window) {
                delete child->second->sub.data();
                child = m_windows.erase(child);
            } else {
                ++child;
            }
        }
        it = m_windows.find(window);
    }
    if (it->second->data.kind == WindowKind::Child && it->second->sub) {
        QMdiSubWindow* sub = it->second->sub;
        if (QMdiArea* area = sub->mdiArea())
            area->removeSubWindow(sub);
        delete sub;
    } else if (it->second->top) {
        delete it->second->top.data();
    }
    m_windows.erase(it);
    if (m_active == window)
        m_active = 0;
}

void QtScreen::setWindowTitle(WindowId window, const std::string& title) {
    if (WindowView* view = find(window); view && view->top) {
        view->data.title = title;
        view->top->setWindowTitle(qs(title));
    }
}

void QtScreen::setWindowRect(WindowId window, const toolkit::Rect& rect) {
    WindowView* view = find(window);
    if (!view || view->data.rect == rect)
        return;
    ApplyingChange applying(m_applying);
    view->data.rect = rect;
    view->data.defaultPosition = false;
    placeWindow(*view);
}

void QtScreen::setWindowMaximized(WindowId window, bool maximized) {
    WindowView* view = find(window);
    if (!view || !view->top)
        return;
    ApplyingChange applying(m_applying);
    view->data.maximized = maximized;
    if (view->data.kind == WindowKind::Child) {
        if (maximized)
            fillChildArea(*view);
        else {
            if (!view->sub->windowFlags().testFlag(Qt::FramelessWindowHint))
                view->sub->showNormal();
            placeWindow(*view);
        }
    } else if (maximized) {
        view->top->showMaximized();
    } else {
        view->top->showNormal();
    }
}

void QtScreen::setWindowEnabled(WindowId window, bool enabled) {
    if (WindowView* view = find(window); view && view->top) {
        view->enabled = enabled;
        view->top->setEnabled(enabled);
    }
}

void QtScreen::setWindowIcon(WindowId window, const std::string& icon) {
    if (WindowView* view = find(window); view && view->top) {
        view->data.icon = icon;
        view->top->setWindowIcon(loadIcon(icon));
    }
}

void QtScreen::setProgramIcon(const std::string& icon) {
    // Windows without an icon of their own show the application's; windows that were given
    // the program's icon when they opened take the new one too.
    QIcon loaded = loadIcon(icon);
    QApplication::setWindowIcon(loaded);
    for (auto& [id, view] : m_windows)
        if (view->top && (view->data.icon.empty() || view->data.icon == m_programIcon)) {
            view->data.icon = icon;
            view->top->setWindowIcon(loaded);
        }
    m_programIcon = icon;
}

void QtScreen::activateWindow(WindowId window) {
    WindowView* view = find(window);
    if (!view || !view->top)
        return;
    ApplyingChange applying(m_applying);
    m_active = window;
    if (view->data.kind == WindowKind::Child) {
        if (WindowView* frame = find(view->data.parent); frame && frame->area) {
            frame->area->setActiveSubWindow(view->sub);
            frame->main->raise();
            frame->main->activateWindow();
        }
    } else {
        view->top->raise();
        view->top->activateWindow();
    }
}

void QtScreen::setStatusText(WindowId window, int section, const std::string& text) {
    WindowView* view = find(window);
    if (!view || section < 1 || static_cast<std::size_t>(section) > view->status.size())
        return;
    StatusSection& shown = view->status[static_cast<std::size_t>(section) - 1];
    if (shown.label) {
        shown.label->setText(qs(text));
        fitStatusSection(shown);
    }
}

void QtScreen::fitStatusSection(StatusSection& section) {
    // The stated width is the least; a text wider than that in the font in use (another face,
    // a larger scale) widens its section rather than being cut off. Measured here: a label's
    // size hint keeps the width it was once fixed to.
    const QLabel& label = *section.label;
    QFontMetrics metrics(label.font());
    int indent = label.indent() >= 0      ? label.indent()
                 : label.frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2
                                          : 0;
    int needed = metrics.horizontalAdvance(label.text()) + 2 * (indent + label.margin()) +
                 label.width() - label.contentsRect().width();
    int width = std::max(section.minimum, needed);
    if (section.stretches)
        section.label->setMinimumWidth(width);
    else
        section.label->setFixedWidth(width);
}

// --- Controls --------------------------------------------------------------------------------

void QtScreen::addControl(WindowId window, const toolkit::ControlData& control) {
    if (WindowView* view = find(window)) {
        ApplyingChange applying(m_applying);
        createControl(*view, control);
        nameLabelledControls(*view);
    }
}

QWidget* QtScreen::parentFor(WindowView& view, const toolkit::ControlData& control) {
    if (control.parent != 0)
        if (auto it = view.controls.find(control.parent);
            it != view.controls.end() && isContainer(it->second.data.kind) && it->second.widget)
            return it->second.widget;
    return view.client;
}

void QtScreen::createControl(WindowView& view, const toolkit::ControlData& data) {
    if (view.controls.count(data.number))
        return;
    ControlView& control = view.controls[data.number];
    control.data = data;
    view.order.push_back(data.number);
    if (isMenu(data.kind)) {
        createMenu(view, control);
        return;
    }
    QWidget* parent = parentFor(view, data);
    WindowId id = view.data.id;
    int number = data.number;
    QWidget* widget = nullptr;
    switch (data.kind) {
    case ControlKind::Prompt: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        widget = label;
        break;
    }
    case ControlKind::String:
    case ControlKind::VariableString: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        widget = label;
        break;
    }
    case ControlKind::Image: {
        auto* label = new QLabel(parent);
        label->setScaledContents(true);
        widget = label;
        break;
    }
    case ControlKind::Entry: {
        auto* entry = new QLineEdit(parent);
        connect(entry, &QLineEdit::textEdited, this, [this, id, number] {
            if (ControlView* edited = find(id, number))
                edited->edited = true;
        });
        connect(entry, &QLineEdit::textChanged, this, [this, id, number] {
            ControlView* changed = find(id, number);
            WindowView* owner = find(id);
            if (changed && owner && changed->widget &&
                changed->data.style.justification == toolkit::Justification::Decimal)
                alignDecimal(static_cast<QLineEdit*>(changed->widget.data()),
                             owner->units.toPixels(changed->data.style.offset, 0).width());
        });
        widget = entry;
        break;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(parent);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, id, number] {
            if (toolkit::InputSink* sink = m_sink())
                sink->userPresses(id, number);
        });
        widget = button;
        break;
    }
    case ControlKind::Radio:
    case ControlKind::Check: {
        QAbstractButton* button = nullptr;
        if (data.kind == ControlKind::Radio) {
            button = new QRadioButton(parent);
        } else {
            button = new QCheckBox(parent);
        }
        connect(button, &QAbstractButton::clicked, this, [this, id, number] {
            ControlView* pressed = find(id, number);
            if (!pressed || !pressed->widget)
                return;
            // The mark follows the runtime, which sets it once it has carried out the press.
            showChecked(static_cast<QAbstractButton*>(pressed->widget.data()),
                        pressed->data.checked);
            if (toolkit::InputSink* sink = m_sink())
                sink->userPresses(id, number);
        });
        widget = button;
        break;
    }
    case ControlKind::Option:
    case ControlKind::Group:
    case ControlKind::Tab:
        widget = new QGroupBox(parent);
        break;
    case ControlKind::Region: {
        auto* region = new RegionWidget(
            parent,
            [this, id, number](toolkit::MouseAction action, QPoint at) {
                WindowView* owner = find(id);
                toolkit::InputSink* sink = m_sink();
                if (!owner || !sink || m_applying)
                    return;
                QPoint units = owner->units.toUnits(at);
                sink->userMouse(id, number, action, units.x(), units.y());
            },
            [this, id, number] {
                if (toolkit::InputSink* sink = m_sink(); sink && !m_applying)
                    sink->userPresses(id, number);
            });
        widget = region;
        break;
    }
    case ControlKind::List:
        widget = new QListWidget(parent);
        break;
    case ControlKind::Sheet: {
        auto* sheet = new QFrame(parent);
        sheet->setFrameShape(QFrame::StyledPanel);
        widget = sheet;
        break;
    }
    case ControlKind::MenuBar:
    case ControlKind::Menu:
    case ControlKind::MenuItem:
        return;
    }
    widget->setObjectName(qs(data.label));
    control.widget = widget;
    tag(widget, id, number);
    widget->installEventFilter(this);
    applyStyle(view, control);
    applyText(view, control);
    applyGeometry(view, control);
    applyState(control);
    if (data.kind == ControlKind::Region)
        widget->raise();
}

void QtScreen::createMenu(WindowView& view, ControlView& control) {
    const toolkit::ControlData& data = control.data;
    if (!view.main)
        return; // menus are the frame's
    QMenuBar* bar = view.main->menuBar();
    ControlView* parent = data.parent != 0 ? find(view.data.id, data.parent) : nullptr;
    QMenu* parentMenu = parent ? parent->menu.data() : nullptr;
    WindowId id = view.data.id;
    int number = data.number;
    switch (data.kind) {
    case ControlKind::MenuBar:
        return;
    case ControlKind::Menu: {
        QMenu* menu = parentMenu ? parentMenu->addMenu(qs(data.text)) : bar->addMenu(qs(data.text));
        menu->setObjectName(qs(data.label));
        control.menu = menu;
        control.action = menu->menuAction();
        break;
    }
    case ControlKind::MenuItem: {
        QAction* action =
            parentMenu ? parentMenu->addAction(qs(data.text)) : bar->addAction(qs(data.text));
        action->setObjectName(qs(data.label));
        connect(action, &QAction::triggered, this, [this, id, number] {
            reportTypingOfFocus();
            if (toolkit::InputSink* sink = m_sink())
                sink->userChoosesMenu(id, number);
        });
        control.action = action;
        break;
    }
    default:
        return;
    }
    control.action->setStatusTip(qs(data.style.statusMessage));
    applyState(control);
}

void QtScreen::applyGeometry(WindowView& view, ControlView& control) {
    if (!control.widget)
        return;
    QRect pixels = view.units.toPixels(control.data.rect);
    // Children of an option or group lie in its widget; their rectangles are the window's.
    if (control.data.parent != 0 && control.widget->parentWidget() != view.client)
        if (ControlView* parent = find(view.data.id, control.data.parent))
            pixels.translate(-view.units.toPixels(parent->data.rect).topLeft());
    control.widget->setGeometry(pixels);
}

void QtScreen::applyText(WindowView& view, ControlView& control) {
    const std::string& text = control.data.text;
    if (control.action) {
        control.action->setText(qs(text));
        return;
    }
    QWidget* widget = control.widget;
    if (!widget)
        return;
    switch (control.data.kind) {
    case ControlKind::Prompt:
        static_cast<QLabel*>(widget)->setText(withoutMnemonics(text));
        nameLabelledControls(view);
        return;
    case ControlKind::String:
    case ControlKind::VariableString:
        static_cast<QLabel*>(widget)->setText(qs(text));
        return;
    case ControlKind::Image:
        static_cast<QLabel*>(widget)->setPixmap(loadPicture(text));
        return;
    case ControlKind::Entry: {
        auto* entry = static_cast<QLineEdit*>(widget);
        control.edited = false;
        if (entry->text() != qs(text)) {
            entry->setText(qs(text));
            // What the program puts into the entry the user is in is selected, so that the
            // first key typed replaces it (setText alone drops the selection).
            if (entry->window()->focusWidget() == entry)
                entry->selectAll();
            // A new result is news to a screen reader, whose user is elsewhere.
            if (control.data.style.readOnly && view.userActed)
                announce(view, entry);
        }
        if (control.data.style.justification == toolkit::Justification::Decimal)
            alignDecimal(entry, view.units.toPixels(control.data.style.offset, 0).width());
        return;
    }
    case ControlKind::Button:
    case ControlKind::Radio:
    case ControlKind::Check:
        static_cast<QAbstractButton*>(widget)->setText(qs(text));
        return;
    case ControlKind::Option:
    case ControlKind::Group:
    case ControlKind::Tab:
        static_cast<QGroupBox*>(widget)->setTitle(qs(text));
        return;
    case ControlKind::Region:
        widget->setAccessibleName(qs(text));
        return;
    case ControlKind::List: {
        auto* list = static_cast<QListWidget*>(widget);
        list->clear();
        if (!text.empty())
            list->addItems(qs(text).split(QLatin1Char('|')));
        return;
    }
    default:
        return;
    }
}

void QtScreen::applyStyle(WindowView& view, ControlView& control) {
    const toolkit::ControlStyle& style = control.data.style;
    QWidget* widget = control.widget;
    if (!widget)
        return;
    m_fonts.measure(style.font);
    widget->setFont(qtFont(style.font));
    if (style.font.color >= 0) {
        QPalette palette = widget->palette();
        QColor colour = colourOf(style.font.color);
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::Text, colour);
        palette.setColor(QPalette::ButtonText, colour);
        widget->setPalette(palette);
    }
    Qt::Alignment alignment = alignmentOf(style.justification);
    switch (control.data.kind) {
    case ControlKind::Prompt:
        static_cast<QLabel*>(widget)->setAlignment(alignment | Qt::AlignTop);
        break;
    case ControlKind::String:
    case ControlKind::VariableString:
        static_cast<QLabel*>(widget)->setAlignment(alignment | Qt::AlignVCenter);
        break;
    case ControlKind::Entry: {
        auto* entry = static_cast<QLineEdit*>(widget);
        entry->setAlignment(alignment | Qt::AlignVCenter);
        // Read-only: takes the focus, selects and copies, ignores typing, deleting and pasting.
        entry->setReadOnly(style.readOnly);
        if (style.justification == toolkit::Justification::Decimal)
            alignDecimal(entry, view.units.toPixels(style.offset, 0).width());
        else
            entry->setTextMargins(0, 0, 0, 0);
        break;
    }
    case ControlKind::Button:
        static_cast<QPushButton*>(widget)->setDefault(style.defaultButton);
        break;
    case ControlKind::Option:
    case ControlKind::Group:
        static_cast<QGroupBox*>(widget)->setFlat(!style.boxed);
        break;
    case ControlKind::Region:
        static_cast<RegionWidget*>(widget)->setReportsMouse(style.mouseEvents);
        break;
    default:
        break;
    }
    widget->setToolTip(qs(style.tip));
    if (!style.cursor.empty())
        widget->setCursor(loadCursor(style.cursor));
    else if (control.data.kind == ControlKind::Entry)
        widget->setCursor(Qt::IBeamCursor); // the text pointer a line edit has of its own
    else
        widget->unsetCursor();
}

void QtScreen::applyState(ControlView& control) {
    const toolkit::ControlData& data = control.data;
    if (control.action) {
        control.action->setVisible(!data.hidden);
        control.action->setEnabled(!data.disabled);
        if (data.checked || control.action->isCheckable()) {
            control.action->setCheckable(true);
            control.action->setChecked(data.checked);
        }
        return;
    }
    if (!control.widget)
        return;
    control.widget->setVisible(!data.hidden);
    control.widget->setEnabled(!data.disabled);
    if (auto* button = qobject_cast<QAbstractButton*>(control.widget.data());
        button && (data.kind == ControlKind::Radio || data.kind == ControlKind::Check))
        showChecked(button, data.checked);
}

void QtScreen::setControlText(WindowId window, int number, const std::string& text) {
    WindowView* view = find(window);
    ControlView* control = find(window, number);
    if (!view || !control)
        return;
    ApplyingChange applying(m_applying);
    control->data.text = text;
    applyText(*view, *control);
}

void QtScreen::setControlHidden(WindowId window, int number, bool hidden) {
    if (ControlView* control = find(window, number)) {
        ApplyingChange applying(m_applying);
        control->data.hidden = hidden;
        applyState(*control);
    }
}

void QtScreen::setControlDisabled(WindowId window, int number, bool disabled) {
    if (ControlView* control = find(window, number)) {
        ApplyingChange applying(m_applying);
        control->data.disabled = disabled;
        applyState(*control);
    }
}

void QtScreen::setControlChecked(WindowId window, int number, bool checked) {
    if (ControlView* control = find(window, number)) {
        ApplyingChange applying(m_applying);
        control->data.checked = checked;
        applyState(*control);
    }
}

void QtScreen::setControlRect(WindowId window, int number, const toolkit::Rect& rect) {
    WindowView* view = find(window);
    ControlView* control = find(window, number);
    if (!view || !control)
        return;
    ApplyingChange applying(m_applying);
    control->data.rect = rect;
    applyGeometry(*view, *control);
    // Children keep their place in the window when their option or group moves.
    for (auto& [child, childView] : view->controls)
        if (childView.data.parent == number)
            applyGeometry(*view, childView);
    if (control->data.kind == ControlKind::Region && control->widget)
        control->widget->raise();
}

void QtScreen::setControlStyle(WindowId window, int number, const toolkit::ControlStyle& style) {
    WindowView* view = find(window);
    ControlView* control = find(window, number);
    if (!view || !control)
        return;
    ApplyingChange applying(m_applying);
    control->data.style = style;
    if (control->action)
        control->action->setStatusTip(qs(style.statusMessage));
    applyStyle(*view, *control);
}

void QtScreen::setFocus(WindowId window, int number) {
    ControlView* control = find(window, number);
    if (!control || !control->widget)
        return;
    ApplyingChange applying(m_applying);
    if (WindowView* view = find(window))
        view->focus = number;
    control->widget->setFocus(Qt::OtherFocusReason);
    // The entry's text is selected, unless the user has begun typing since the move.
    if (auto* entry = qobject_cast<QLineEdit*>(control->widget.data()); entry && !control->edited)
        entry->selectAll();
}

void QtScreen::nameLabelledControls(WindowView& view) {
    for (auto& [number, prompt] : view.controls) {
        std::string_view labelled = labelledBy(prompt.data.label);
        auto* label = qobject_cast<QLabel*>(prompt.widget.data());
        if (labelled.empty() || !label || prompt.data.kind != ControlKind::Prompt)
            continue;
        for (auto& [other, control] : view.controls)
            if (control.widget && base::equalsIgnoringAsciiCase(control.data.label, labelled)) {
                label->setBuddy(control.widget);
                control.widget->setAccessibleName(nameFromPrompt(prompt.data.text));
                break;
            }
    }
}

void QtScreen::announce(WindowView& view, QLineEdit* entry) {
    if (!view.client)
        return;
    if (!view.announcer)
        view.announcer = new Announcer(view.client);
    QString name = entry->accessibleName();
    view.announcer->announce(name.isEmpty() ? entry->text()
                                            : name + QStringLiteral(": ") + entry->text());
}

// --- Message boxes ---------------------------------------------------------------------------

void QtScreen::showBox(const toolkit::BoxData& data) {
    // Each box names itself in its answer, so every box on screen takes answers.
    auto box = std::make_unique<MessageBoxDialog>(arrangeBox(data),
                                                  [this, id = data.id](std::int32_t button) {
                                                      if (toolkit::InputSink* sink = m_sink())
                                                          sink->userAnswersBox(id, button);
                                                  });
    MessageBoxDialog* shown = box.get();
    m_boxes.push_back(std::move(box));
    shown->show();
    shown->raise();
    shown->activateWindow();
}

void QtScreen::closeBox(std::uint32_t id) {
    std::erase_if(
        m_boxes, [id](const std::unique_ptr<MessageBoxDialog>& box) { return box->boxId() == id; });
}

// --- The user's actions ----------------------------------------------------------------------

void QtScreen::tag(QWidget* widget, WindowId window, int control) {
    widget->setProperty(windowProperty, static_cast<qulonglong>(window));
    widget->setProperty(controlProperty, control);
}

bool QtScreen::tagged(QObject* object, WindowId& window, int& control) const {
    QVariant w = object->property(windowProperty);
    if (!w.isValid())
        return false;
    window = static_cast<WindowId>(w.toULongLong());
    control = object->property(controlProperty).toInt();
    return true;
}

void QtScreen::reportTyping(WindowId window, int number) {
    ControlView* control = find(window, number);
    if (!control || !control->edited || !control->widget)
        return;
    control->edited = false;
    auto* entry = qobject_cast<QLineEdit*>(control->widget.data());
    toolkit::InputSink* sink = m_sink();
    if (entry && sink)
        sink->userTypes(window, number, entry->text().toStdString());
}

void QtScreen::reportTypingOfFocus() {
    WindowId window = 0;
    int control = 0;
    if (QWidget* focus = QApplication::focusWidget(); focus && tagged(focus, window, control))
        reportTyping(window, control);
}

void QtScreen::reportActivation(WindowId window) {
    // Only a change the runtime does not know of yet: an activation it asked for itself is
    // not echoed back, so two windows never take turns.
    if (window == m_active)
        return;
    m_active = window;
    if (toolkit::InputSink* sink = m_sink())
        sink->userActivates(window);
}

int QtScreen::previousFocusable(WindowView& view, int from) const {
    auto at = std::find(view.order.begin(), view.order.end(), from);
    std::size_t count = view.order.size();
    std::size_t start =
        at == view.order.end() ? 0 : static_cast<std::size_t>(at - view.order.begin());
    for (std::size_t step = 1; step <= count; ++step) {
        int number = view.order[(start + count - step) % count];
        const ControlView& control = view.controls.at(number);
        QWidget* widget = control.widget;
        if (widget && widget->isVisibleTo(view.top) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus))
            return number;
    }
    return 0;
}

bool QtScreen::handleKey(WindowId window, int control, QKeyEvent* event) {
    toolkit::InputSink* sink = m_sink();
    if (!sink)
        return false;
    Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers != Qt::NoModifier)
            return false;
        reportTyping(window, control);
        sink->userKey(window, toolkit::Key::Enter);
        return true;
    case Qt::Key_Escape:
        sink->userKey(window, toolkit::Key::Escape);
        return true;
    case Qt::Key_Tab:
        if (modifiers != Qt::NoModifier)
            return false;
        reportTyping(window, control);
        sink->userKey(window, toolkit::Key::Tab);
        return true;
    case Qt::Key_Backtab: {
        reportTyping(window, control);
        WindowView* view = find(window);
        if (int previous = view ? previousFocusable(*view, control) : 0)
            sink->userFocuses(window, previous);
        return true;
    }
    default:
        return false;
    }
}

bool QtScreen::eventFilter(QObject* watched, QEvent* event) {
    WindowId window = 0;
    int control = 0;
    if (m_applying || !tagged(watched, window, control))
        return false;
    WindowView* view = find(window);
    if (!view)
        return false;
    toolkit::InputSink* sink = m_sink();
    switch (event->type()) {
    case QEvent::Close:
        if (control == 0 && (watched == view->top.data())) {
            event->ignore();
            if (sink)
                sink->userCloses(window);
            return true;
        }
        return false;
    case QEvent::WindowActivate:
        if (control == 0 && watched == view->top.data() && view->data.kind != WindowKind::Child) {
            WindowId active = window;
            if (view->area)
                if (QMdiSubWindow* sub = view->area->activeSubWindow())
                    if (WindowId child = 0; tagged(sub, child, control))
                        active = child;
            reportActivation(active);
        }
        return false;
    case QEvent::Resize:
        if (control == 0 && watched == view->client.data()) {
            // Maximised children without a title bar follow the frame's area.
            if (view->area)
                for (auto& [id, child] : m_windows)
                    if (child->data.kind == WindowKind::Child && child->data.parent == window &&
                        child->data.maximized)
                        fillChildArea(*child);
            bool reported = view->data.resizable || view->data.maximizeBox;
            if (view->data.kind == WindowKind::Child || !reported || !sink)
                return false;
            QSize size = static_cast<QResizeEvent*>(event)->size();
            if (size != view->units.toPixels(view->data.rect).size()) {
                toolkit::Size units = view->units.toUnits(size);
                sink->userResizes(window, units.width, units.height);
            }
        }
        return false;
    case QEvent::FocusIn: {
        // Also when the window becomes active and Qt puts the focus back (or, the first time,
        // on the first control): the runtime learns of every move it did not ask for itself.
        // Not a button's from a mouse press: the click that follows reports a press, which
        // moves the focus itself (a second move would undo whatever the first one caused,
        // such as the focus put back into an entry whose text was refused).
        Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason && qobject_cast<QAbstractButton*>(watched))
            return false;
        if (control != 0 && control != view->focus && reason != Qt::PopupFocusReason) {
            view->focus = control;
            // Selected now as the runtime will have it selected, so that a context menu opened
            // by the very click that brought the focus offers to copy it.
            if (auto* entry = qobject_cast<QLineEdit*>(watched))
                entry->selectAll();
            if (sink)
                sink->userFocuses(window, control);
        }
        return false;
    }
    case QEvent::FocusOut:
        if (control != 0)
            reportTyping(window, control);
        return false;
    case QEvent::MouseButtonPress:
        view->userActed = true;
        // Focus frames are for those who move with the keyboard, as in Qt's own windows.
        static_cast<QWidget*>(watched)->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        view->userActed = true;
        // The runtime moves the focus on Tab, not Qt: the style learns here that the move is
        // the keyboard's, and draws its focus frame on the control that gets the focus.
        if (movesFocus(key->key()))
            static_cast<QWidget*>(watched)->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        return handleKey(window, control, key);
    }
    default:
        return false;
    }
}

// --- Lookup ----------------------------------------------------------------------------------

QtScreen::WindowView* QtScreen::find(WindowId window) {
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : it->second.get();
}

const QtScreen::WindowView* QtScreen::find(WindowId window) const {
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : it->second.get();
}

QtScreen::ControlView* QtScreen::find(WindowId window, int control) {
    return const_cast<ControlView*>(std::as_const(*this).find(window, control));
}

const QtScreen::ControlView* QtScreen::find(WindowId window, int control) const {
    const WindowView* view = find(window);
    if (!view)
        return nullptr;
    auto it = view->controls.find(control);
    return it == view->controls.end() ? nullptr : &it->second;
}

QWidget* QtScreen::windowWidget(WindowId window) const {
    const WindowView* view = find(window);
    return view ? view->top.data() : nullptr;
}

QWidget* QtScreen::clientWidget(WindowId window) const {
    const WindowView* view = find(window);
    return view ? view->client.data() : nullptr;
}

QWidget* QtScreen::controlWidget(WindowId window, int number) const {
    const ControlView* control = find(window, number);
    return control ? control->widget.data() : nullptr;
}

QAction* QtScreen::menuAction(WindowId window, int item) const {
    const ControlView* control = find(window, item);
    return control ? control->action.data() : nullptr;
}

QMenu* QtScreen::menu(WindowId window, int number) const {
    const ControlView* control = find(window, number);
    return control ? control->menu.data() : nullptr;
}

DialogUnits QtScreen::units(WindowId window) const {
    const WindowView* view = find(window);
    return view ? view->units : DialogUnits{};
}

MessageBoxDialog* QtScreen::box() const {
    return m_boxes.empty() ? nullptr : m_boxes.back().get();
}

std::vector<MessageBoxDialog*> QtScreen::boxes() const {
    std::vector<MessageBoxDialog*> result;
    for (const auto& box : m_boxes)
        result.push_back(box.get());
    return result;
}

std::vector<WindowId> QtScreen::windows() const {
    std::vector<WindowId> result;
    for (const auto& [id, view] : m_windows)
        result.push_back(id);
    return result;
}

} // namespace tamberlo::qt

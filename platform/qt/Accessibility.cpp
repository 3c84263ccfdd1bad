/*
 * Builds what screen readers learn of the runtime's windows beyond Qt's own widgets, and names
 * entries after their prompts. installAccessibility registers interfaceFor, which Qt consults per
 * widget. It picks a region interface, a notification or a window by the widget's type or by the
 * property markPlainWindow sets. nameLabelledControls pairs each prompt with its control through
 * labelledBy and nameFromPrompt. announce speaks an entry's text through an Announcer that each
 * window makes on first use.
 */
#include "platform/qt/Accessibility.h"

#include "base/AsciiCompare.h"
#include "platform/qt/RegionWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

#include <string>

namespace tamberlo::qt {

namespace {

// A dynamic property, so any QWidget can carry it; markPlainWindow sets it and interfaceFor reads
// it.
const char* const plainWindowProperty = "tamberloPlainWindow";

// Qt keeps an object's interface once made, so the region decides its role as it is asked: a
// region that stops reporting the mouse is no link any more.
class RegionAccessible final : public QAccessibleWidget {
public:
    explicit RegionAccessible(RegionWidget* region) : QAccessibleWidget(region) {}

    QAccessible::Role role() const override {
        return region()->reportsMouse() ? QAccessible::Link : QAccessible::Client;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (region()->reportsMouse())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override {
        if (action == pressAction())
            region()->activate();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    RegionWidget* region() const { return static_cast<RegionWidget*>(widget()); }
};

// Answers only the lookup under the QWidget key, and only for regions, announcers and marked
// windows. nullptr leaves every other widget to Qt's own interfaces.
QAccessibleInterface* interfaceFor(const QString& key, QObject* object) {
    if (!object || !object->isWidgetType() || key != QLatin1String("QWidget"))
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* region = dynamic_cast<RegionWidget*>(widget))
        return new RegionAccessible(region);
    if (dynamic_cast<Announcer*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (widget->property(plainWindowProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibility() {
    // Qt keeps each factory once.
    QAccessible::installFactory(interfaceFor);
}

void markPlainWindow(QWidget* window) {
    window->setProperty(plainWindowProperty, true);
}

// Needs at least one character before the suffix: ":PROMPT" alone and "?X" both give empty, while
// "?x:prompt" gives "?x". The result views into the argument.
std::string_view labelledBy(std::string_view promptLabel) {
    constexpr std::string_view suffix = ":PROMPT";
    if (promptLabel.size() <= suffix.size() ||
        !base::equalsIgnoringAsciiCase(promptLabel.substr(promptLabel.size() - suffix.size()),
                                       suffix))
        return {};
    return promptLabel.substr(0, promptLabel.size() - suffix.size());
}

// An '&' is dropped and the character after it is kept as it is, so "&&" gives "&" and a closing
// '&' vanishes. Then every closing colon goes, with the spaces around it: "Name ::" gives "Name".
QString nameFromPrompt(std::string_view text) {
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && ++i == text.size())
            break;
        name += text[i];
    }
    QString result = QString::fromStdString(name).trimmed();
    while (result.endsWith(QLatin1Char(':')))
        result.chop(1);
    return result.trimmed();
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcer::announce(const QString& news) {
    // Showing is what a screen reader hears of a notification.
    hide();
    setAccessibleName(news);
    show();
}

// Only a Prompt whose widget is a QLabel and whose label ends in :PROMPT takes part. Only the
// first control, in the controls' order, that has a widget and the named label is paired.
void nameLabelledControls(WindowView& view) {
    for (auto& [number, prompt] : view.controls) {
        std::string_view labelled = labelledBy(prompt.data.label);
        auto* label = qobject_cast<QLabel*>(prompt.widget.data());
        if (labelled.empty() || !label || prompt.data.kind != toolkit::ControlKind::Prompt)
            continue;
        for (auto& [other, control] : view.controls)
            if (control.widget && base::equalsIgnoringAsciiCase(control.data.label, labelled)) {
                label->setBuddy(control.widget);
                control.widget->setAccessibleName(nameFromPrompt(prompt.data.text));
                break;
            }
    }
}

void announce(WindowView& view, QLineEdit* entry) {
    if (!view.client)
        return;
    if (!view.announcer)
        view.announcer = new Announcer(view.client);
    QString name = entry->accessibleName();
    view.announcer->announce(name.isEmpty() ? entry->text()
                                            : name + QStringLiteral(": ") + entry->text());
}

} // namespace tamberlo::qt

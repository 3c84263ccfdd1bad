/*
 * Builds the message box from the box data: an optional standard icon, the text as a plain label
 * or a read-only selectable field, and a centred row of buttons that each call the answer callback
 * with their id. reject() handles Escape and the close box.
 */
#include "platform/qt/MessageBoxDialog.h"

#include "platform/qt/BoxRules.h"
#include "platform/qt/ControlWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tamberlo::qt {

MessageBoxDialog::MessageBoxDialog(const toolkit::BoxData& box,
                                   std::function<void(std::int32_t)> answer)
    : m_id(box.id), m_answer(std::move(answer)) {
    setWindowTitle(qtText(box.caption));
    setObjectName(QStringLiteral("tamberloMessageBox"));
    setWindowModality(box.systemModal ? Qt::ApplicationModal : Qt::NonModal);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);

    auto* body = new QHBoxLayout;
    // SP_CustomBase stands for no icon; None and Unknown keep it, so no icon label is added.
    QStyle::StandardPixmap standard = QStyle::SP_CustomBase;
    switch (boxIcon(box.icon)) {
    case BoxIcon::Question:
        standard = QStyle::SP_MessageBoxQuestion;
        break;
    case BoxIcon::Warning:
        standard = QStyle::SP_MessageBoxWarning;
        break;
    case BoxIcon::Stop:
        standard = QStyle::SP_MessageBoxCritical;
        break;
    case BoxIcon::Information:
        standard = QStyle::SP_MessageBoxInformation;
        break;
    case BoxIcon::None:
    case BoxIcon::Unknown:
        break;
    }
    if (standard != QStyle::SP_CustomBase) {
        auto* icon = new QLabel;
        icon->setObjectName(QStringLiteral("icon"));
        icon->setPixmap(style()->standardIcon(standard).pixmap(32, 32));
        icon->setAlignment(Qt::AlignTop);
        icon->setProperty("tamberloIcon", static_cast<int>(standard));
        body->addWidget(icon, 0, Qt::AlignTop);
    }
    if (box.selectableText) {
        auto* field = new QPlainTextEdit(qtText(box.text));
        field->setObjectName(QStringLiteral("text"));
        field->setReadOnly(true);
        field->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        body->addWidget(field, 1);
    } else {
        auto* label = new QLabel(qtText(box.text));
        label->setObjectName(QStringLiteral("text"));
        // Plain text, so markup in the message is shown as typed.
        label->setTextFormat(Qt::PlainText);
        body->addWidget(label, 1);
    }

    auto* row = new QHBoxLayout;
    // The stretches on both sides centre the buttons.
    row->addStretch(1);
    for (const toolkit::BoxButton& button : box.buttons) {
        auto* push = new QPushButton(qtText(button.label));
        std::int32_t id = button.id;
        // With auto-default off, moving focus between buttons does not change which one Enter
        // presses; only the box's default button is default.
        push->setAutoDefault(false);
        push->setDefault(id == box.defaultButton);
        // A click only reports the id; the dialog stays open until its owner destroys it.
        connect(push, &QPushButton::clicked, this, [this, id] { m_answer(id); });
        m_buttons.emplace_back(id, push);
        row->addWidget(push);
    }
    row->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(row);
    // Focus goes to the default button; when no button has that id, focus is left as the layout
    // sets it.
    for (auto& [id, push] : m_buttons)
        if (id == box.defaultButton)
            push->setFocus();
}

void MessageBoxDialog::reject() {
    // QDialog::reject is not called, so the dialog never hides itself. A button with id 64 is
    // answered first, otherwise a lone button; with neither, nothing happens.
    for (auto& [id, push] : m_buttons)
        if (id == 64) {
            m_answer(id);
            return;
        }
    if (m_buttons.size() == 1)
        m_answer(m_buttons.front().first);
}

} // namespace tamberlo::qt
